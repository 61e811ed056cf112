/*
 * Gives fuzz targets a Qt environment, a scratch folder and helpers that examine input before a
 * reader gets it. libFuzzer calls LLVMFuzzerInitialize once before the first input, which puts the
 * application object and the message handler in place. Scratch files share one folder, so writing
 * the same relative path again replaces the earlier content.
 */
#include "fuzzsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include <cstdlib>

namespace FuzzSupport {

namespace {

QTemporaryDir &scratchDir()
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    return dir;
}

void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) { }

} // namespace

void initialize()
{
    // QCoreApplication keeps referring to argc and argv, so they are static and live as long as it
    // does.
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    qInstallMessageHandler(dropMessage);
}

QString scratchPath(const QString &relativePath)
{
    return scratchDir().filePath(relativePath);
}

bool hasDuplicateKey(const QByteArray &json)
{
    // The keys of every open object; an array's entry stays empty.
    std::vector<std::pair<bool, QSet<QByteArray>>> containers;
    for (int i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (c == '"') {
            int nEnd = i + 1;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // string. In an unterminated string nEnd can pass the end of the text, which the
            // bounds checks below allow for.
            while (nEnd < json.size() && json.at(nEnd) != '"')
                nEnd += json.at(nEnd) == '\\' ? 2 : 1;
            int nNext = nEnd + 1;
            while (nNext < json.size() && std::isspace(static_cast<unsigned char>(json.at(nNext))))
                ++nNext;
            // In {"a":["a"]} only the first "a" is a key: the second has an array as its innermost
            // container.
            const bool bKey = !containers.empty() && containers.back().first && nNext < json.size()
                && json.at(nNext) == ':';
            if (bKey) {
                QSet<QByteArray> &keys = containers.back().second;
                const QByteArray key = json.mid(i + 1, nEnd - i - 1);
                if (keys.contains(key))
                    return true;
                keys.insert(key);
            }
            // Continues after the closing quote, so that braces and brackets inside a string are
            // not taken for structure.
            i = nEnd;
        } else if (c == '{' || c == '[') {
            containers.emplace_back(c == '{', QSet<QByteArray>());
        } else if ((c == '}' || c == ']') && !containers.empty()) {
            containers.pop_back();
        }
    }
    return false;
}

QByteArray imageHeaderText(const QByteArray &image)
{
    if (image.size() < 4)
        return {};
    const qint32 nLength = qFromLittleEndian<qint32>(image.constData());
    // A negative length passed to mid() would mean everything to the end, so it becomes 0 and
    // gives an empty text; a length beyond the end is cut to what is there.
    return QByteArray::fromBase64(image.mid(4, std::max(nLength, 0)));
}

QString writeScratchFile(const QString &relativePath, const uint8_t *pData, size_t nSize)
{
    const QString path = scratchPath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(pData), qint64(nSize)) != qint64(nSize))
        std::abort();
    return path;
}

} // namespace FuzzSupport

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    return 0;
}
