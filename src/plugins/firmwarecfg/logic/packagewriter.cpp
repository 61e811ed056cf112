/*
 * Writes a package folder: the index, each module's description and firmware files filled with a
 * pseudo-random pattern that depends on the file name alone, so firmwareContent can produce the
 * same bytes without the disk. Index and firmware files go through QSaveFile and appear under
 * their names only once committed. The methods return false on failure and leave the reason in
 * m_errorString, except writeFirmwareFile, which hands it to its caller.
 */
#include "packagewriter.h"

#include <loadprogram/datapackage.h>
#include <loadprogram/fileinfo.h>
#include <utils/serializetoxml.h>
#include <utils/wholefile.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <QtEndian>

namespace FirmwareCfg {
namespace Internal {

namespace {

// Limits the memory used per step: a file of 100000 bytes is written as 65536 and then 34464.
const qint64 WriteChunk = 1 << 16;

// xorshift32 seeded by the FNV-1a hash of the file name: cheap, and the same on every machine.
class FirmwarePattern
{
public:
    explicit FirmwarePattern(const QString &fileName)
    {
        quint32 nHash = 2166136261u;
        for (const char c : fileName.toUtf8()) {
            nHash ^= quint8(c);
            nHash *= 16777619u;
        }
        // Xorshift never leaves the state 0, which would fill the file with zeros.
        m_nState = nHash ? nHash : 1;
    }

    // The state carries over between calls, so successive chunks join into the same bytes that one
    // large call gives.
    QByteArray next(qint64 nSize)
    {
        QByteArray bytes(int(nSize), Qt::Uninitialized);
        for (char &byte : bytes) {
            m_nState ^= m_nState << 13;
            m_nState ^= m_nState >> 17;
            m_nState ^= m_nState << 5;
            byte = char(m_nState & 0xFF);
        }
        return bytes;
    }

private:
    quint32 m_nState;
};

} // namespace

PackageWriter::PackageWriter(const QString &packageDir)
    : m_packageDir(packageDir)
{ }

bool PackageWriter::writeIndex(const QStringList &folders)
{
    if (!makeFolder(m_packageDir))
        return false;
    QSaveFile index(m_packageDir + QLatin1String("/PackageCfg.xml"));
    if (!index.open(QIODevice::WriteOnly))
        return fail(index.fileName(), index.errorString());
    QXmlStreamWriter xml(&index);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("PackageCfg"));
    for (const QString &folder : folders)
        xml.writeTextElement(QStringLiteral("string"), folder);
    xml.writeEndElement();
    xml.writeEndDocument();
    // The stream writer notes failed writes instead of reporting them per call. Cancelling leaves
    // an earlier index as it was.
    if (xml.hasError()) {
        index.cancelWriting();
        return fail(index.fileName(), index.errorString());
    }
    QString reason;
    return KQ::Utils::WholeFile::commit(index, &reason) || fail(index.fileName(), reason);
}

bool PackageWriter::writeModule(const QString &folder, const QString &descriptionName,
    const KQ::NLoad::DataPackage &package, const QList<qint64> &fileSizes)
{
    const QString modulePath = m_packageDir + QLatin1Char('/') + folder;
    if (!makeFolder(modulePath))
        return false;
    KQ::SerializeToXML serializer;
    if (!serializer.saveXml(&package, modulePath + QLatin1Char('/') + descriptionName)) {
        m_errorString = serializer.errorString();
        return false;
    }
    // Sizes pair with files by position, and the shorter list ends the loop: with three files and
    // two sizes the third file is not written.
    for (int i = 0; i < package.files().size() && i < fileSizes.size(); ++i) {
        const QString filePath = modulePath + QLatin1Char('/') + package.files().at(i)->fileName();
        // A file name may contain subfolders, so the folder is made from the full path.
        if (!makeFolder(QFileInfo(filePath).path())
            || !writeFirmwareFile(filePath, fileSizes.at(i), &m_errorString))
            return false;
    }
    return true;
}

// A size of 0 gives an empty file. On failure nothing is committed and an existing file at path
// stays.
bool PackageWriter::writeFirmwareFile(const QString &path, qint64 nSize, QString *pError)
{
    QSaveFile file(path);
    bool bWritten = file.open(QIODevice::WriteOnly);
    FirmwarePattern pattern(QFileInfo(path).fileName());
    for (qint64 nLeft = nSize; bWritten && nLeft > 0; nLeft -= WriteChunk) {
        const QByteArray chunk = pattern.next(std::min(nLeft, WriteChunk));
        bWritten = file.write(chunk) == chunk.size();
    }
    QString reason = file.errorString();
    if (bWritten && KQ::Utils::WholeFile::commit(file, &reason))
        return true;
    *pError = QStringLiteral("%1: %2").arg(path, reason);
    return false;
}

// Matches writeFirmwareFile only for the bare file name, since that one drops the folders before
// seeding.
QByteArray PackageWriter::firmwareContent(const QString &fileName, qint64 nSize)
{
    return FirmwarePattern(fileName).next(nSize);
}

// Returns false so that callers can record the reason and leave in one statement.
bool PackageWriter::fail(const QString &path, const QString &message)
{
    m_errorString = QStringLiteral("%1: %2").arg(path, message);
    return false;
}

bool PackageWriter::makeFolder(const QString &path)
{
    if (QDir().mkpath(path))
        return true;
    return fail(path, tr("cannot create the folder"));
}

// The length counts the Base64 text, not the JSON: an empty array is "[]", encoded as "W10=", so
// the head is the bytes 4, 0, 0, 0 and those four characters.
QByteArray PackageWriter::imageHead(const QJsonArray &header)
{
    const QByteArray text = QJsonDocument(header).toJson(QJsonDocument::Compact).toBase64();
    QByteArray head(4, '\0');
    qToLittleEndian<qint32>(qint32(text.size()), head.data());
    return head + text;
}

} // namespace Internal
} // namespace FirmwareCfg
