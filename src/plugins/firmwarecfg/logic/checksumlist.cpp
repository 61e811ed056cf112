#include "checksumlist.h"

namespace FirmwareCfg {
namespace Internal {

namespace {

const int DigestHexLength = 64;

bool isLowerOrUpperHex(const QByteArray &text)
{
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

// The problem with one line, or empty when it reads into *pEntry.
QString lineProblem(const QByteArray &line, ChecksumList::Entry *pEntry)
{
    // sha256sum escapes names holding a backslash or a line break and marks the line with a
    // leading backslash; package files are not named so.
    if (line.startsWith('\\'))
        return QStringLiteral("names a file with an escaped name");
    const QByteArray hex = line.left(DigestHexLength);
    if (line.size() < DigestHexLength + 3 || !isLowerOrUpperHex(hex) || line.at(DigestHexLength) != ' '
        || (line.at(DigestHexLength + 1) != ' ' && line.at(DigestHexLength + 1) != '*'))
        return QStringLiteral("is not \"<64 hex digits>  <path>\"");
    const QByteArray name = line.mid(DigestHexLength + 2);
    // A carriage return left after the line's own would be taken for a line break of another
    // system when the list is read again.
    if (name.contains('\r'))
        return QStringLiteral("names a file with a carriage return in its name");
    const QString path = QString::fromUtf8(name);
    if (path.toUtf8() != name)
        return QStringLiteral("names a path that is not UTF-8");
    pEntry->digest = QByteArray::fromHex(hex);
    pEntry->path = path;
    return {};
}

} // namespace

const char ChecksumList::FileName[] = "SHA256SUMS";
const char ChecksumList::SignatureFileName[] = "SHA256SUMS.sig";

bool ChecksumList::parse(const QByteArray &text, QList<Entry> *pEntries, QString *pError)
{
    pEntries->clear();
    if (text.size() > MaxSize) {
        *pError = QStringLiteral("larger than %1 MiB").arg(MaxSize >> 20);
        return false;
    }
    QList<QByteArray> lines = text.split('\n');
    // The last line ends in a line break, which leaves an empty piece behind it.
    if (lines.constLast().isEmpty())
        lines.removeLast();
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        Entry entry;
        const QString problem = lineProblem(line, &entry);
        if (!problem.isEmpty()) {
            *pError = QStringLiteral("line %1 %2").arg(i + 1).arg(problem);
            pEntries->clear();
            return false;
        }
        pEntries->append(entry);
    }
    return true;
}

QByteArray ChecksumList::format(const QList<Entry> &entries)
{
    QByteArray text;
    for (const Entry &entry : entries)
        text += entry.digest.toHex() + "  " + entry.path.toUtf8() + '\n';
    return text;
}

} // namespace Internal
} // namespace FirmwareCfg
