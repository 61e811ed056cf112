#pragma once

#include <QCoreApplication>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace KQ {
namespace NLoad {
class DataPackage;
}
} // namespace KQ

namespace FirmwareCfg {
namespace Internal {

/**
 * Writes a package folder: the PackageCfg.xml index, and per module a folder with its
 * description (through the host serializer) and firmware files of given sizes. The content
 * of a firmware file depends only on its name and size, so that packages made twice are equal.
 */
class PackageWriter
{
    Q_DECLARE_TR_FUNCTIONS(FirmwareCfg::Internal::PackageWriter)

public:
    explicit PackageWriter(const QString &packageDir);

    bool writeIndex(const QStringList &folders);
    // fileSizes runs in step with package's file list.
    bool writeModule(const QString &folder, const QString &descriptionName,
        const KQ::NLoad::DataPackage &package, const QList<qint64> &fileSizes);

    static bool writeFirmwareFile(const QString &path, qint64 nSize, QString *pError);
    // What writeFirmwareFile writes for a file of that name and size.
    static QByteArray firmwareContent(const QString &fileName, qint64 nSize);
    // The head of a network-upgrade image: the header length (4 bytes, little-endian) and the
    // Base64 text of the JSON header; the payload follows it.
    static QByteArray imageHead(const QJsonArray &header);

    QString errorString() const { return m_errorString; }

private:
    bool fail(const QString &path, const QString &message);
    bool makeFolder(const QString &path);

    QString m_packageDir;
    QString m_errorString;
};

} // namespace Internal
} // namespace FirmwareCfg
