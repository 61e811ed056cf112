#pragma once

#include <loadprogram/datapackage.h>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

/**
 * Writes a package folder for a test from a few lines of C++: the PackageCfg.xml index, one
 * folder per module with its description (real records, written by the host serializer) and
 * firmware files of the given sizes, through the package writer the tools use, so their
 * content is PackageWriter::firmwareContent(). A golden image is just a file whose name ends
 * in "_Golden.dat"; anything else a test needs on disk goes in through addRawFile().
 */
class PackageBuilder
{
public:
    struct File
    {
        File(const QString &label, const QString &fileName, int nSize, const QString &version = {});
        File(const char *label, const char *fileName, int nSize, const char *version = "");

        QString strLabel;
        QString strFileName;
        int nSize = 0;
        QString strVersion;
    };

    struct Command
    {
        Command(const QString &name, int nWaitTime = 0, int nTimeOut = 0);
        Command(const char *name, int nWaitTime = 0, int nTimeOut = 0);

        QString strName;
        int nWaitTime = 0;
        int nTimeOut = 0;
    };

    explicit PackageBuilder(const QString &packagePath);

    // The module folder is listed in the index; its description is "<folder>.xml".
    void addModule(const QString &folder, int nModuleId, const QString &version, const QList<File> &files,
        const QList<Command> &beforeCommands = {}, const QList<Command> &endCommands = {});
    // An index entry without a folder behind it.
    void addIndexEntry(const QString &text);
    void addRawFile(const QString &relativePath, const QByteArray &content);

    // Writes everything added so far; false when a file could not be written.
    bool write();

    QString path() const { return m_strPath; }
    QString modulePath(const QString &folder) const;
    QString descriptionPath(const QString &folder) const;

private:
    struct Module
    {
        QString strFolder;
        KQ::NLoad::DataPackage stPackage;
        QList<qint64> fileSizes;
    };

    bool writeRawFile(const QString &relativePath, const QByteArray &content) const;

    QString m_strPath;
    QStringList m_indexEntries;
    QList<Module> m_modules;
    QList<QPair<QString, QByteArray>> m_rawFiles;
};
