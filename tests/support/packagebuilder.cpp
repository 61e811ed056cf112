/*
 * Collects the parts of a firmware package in memory and writes them to disk in one go. The add
 * functions only store what they are given; write() then puts out the index, the modules and the
 * raw files in that order and stops at the first failure. Because raw files come last, one with
 * the path of a generated file replaces it, which lets a test spoil a package on purpose.
 */
#include "packagebuilder.h"

#include <firmwarecfg/logic/packagewriter.h>
#include <loadprogram/beforestartcmd.h>
#include <loadprogram/commandconfig.h>
#include <loadprogram/endsendcmd.h>
#include <loadprogram/fileinfo.h>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A template because the commands before the start and those after sending are kept in holders
// reached through different accessors; all it asks of a holder is addCommand().
template<class Holder> void addCommands(Holder &holder, const QList<PackageBuilder::Command> &commands)
{
    for (const PackageBuilder::Command &command : commands) {
        auto *pCommand = new KQ::NLoad::CommandConfig;
        pCommand->setCmdName(command.strName);
        pCommand->setWaitTime(command.nWaitTime);
        pCommand->setTimeOut(command.nTimeOut);
        holder.addCommand(pCommand);
    }
}

} // namespace

PackageBuilder::File::File(const QString &label, const QString &fileName, int nSize, const QString &version)
    : strLabel(label)
    , strFileName(fileName)
    , nSize(nSize)
    , strVersion(version)
{ }

// Lets a test write {"MCU", "mcu.bin", 100} with plain literals, which are read as UTF-8.
PackageBuilder::File::File(const char *label, const char *fileName, int nSize, const char *version)
    : File(QString::fromUtf8(label), QString::fromUtf8(fileName), nSize, QString::fromUtf8(version))
{ }

PackageBuilder::Command::Command(const QString &name, int nWaitTime, int nTimeOut)
    : strName(name)
    , nWaitTime(nWaitTime)
    , nTimeOut(nTimeOut)
{ }

PackageBuilder::Command::Command(const char *name, int nWaitTime, int nTimeOut)
    : Command(QString::fromUtf8(name), nWaitTime, nTimeOut)
{ }

PackageBuilder::PackageBuilder(const QString &packagePath)
    : m_strPath(packagePath)
{ }

void PackageBuilder::addModule(const QString &folder, int nModuleId, const QString &version,
    const QList<File> &files, const QList<Command> &beforeCommands, const QList<Command> &endCommands)
{
    // Each module is listed in the index under its folder name, in the order of the calls.
    m_indexEntries.append(folder);
    Module module;
    module.strFolder = folder;
    module.stPackage.setVersion(version);
    // Upper case hex without a prefix: 0x2101 becomes "2101" and 0x2a0b becomes "2A0B".
    module.stPackage.setModuleID(QString::number(nModuleId, 16).toUpper());
    addCommands(*module.stPackage.beforeStartCmd(), beforeCommands);
    addCommands(*module.stPackage.endSendCmd(), endCommands);
    for (const File &file : files) {
        auto *pFile = new KQ::NLoad::FileInfo;
        pFile->setFileLabel(file.strLabel);
        pFile->setFileName(file.strFileName);
        pFile->setVersion(file.strVersion);
        module.stPackage.addFile(pFile);
        // The sizes run parallel to the files of the package: the size at a position belongs to
        // the file added at that position.
        module.fileSizes.append(file.nSize);
    }
    m_modules.append(module);
}

// Adds a line to the index without a module behind it, so the index can name something the package
// does not have.
void PackageBuilder::addIndexEntry(const QString &text)
{
    m_indexEntries.append(text);
}

void PackageBuilder::addRawFile(const QString &relativePath, const QByteArray &content)
{
    m_rawFiles.append({relativePath, content});
}

bool PackageBuilder::write()
{
    FirmwareCfg::Internal::PackageWriter writer(m_strPath);
    bool bWritten = writer.writeIndex(m_indexEntries);
    for (auto it = m_modules.cbegin(); bWritten && it != m_modules.cend(); ++it)
        bWritten = writer.writeModule(
            it->strFolder, it->strFolder + QLatin1String(".xml"), it->stPackage, it->fileSizes);
    // Reported before the raw files, as the writer knows nothing of their errors; writeRawFile()
    // gives its own warning.
    if (!bWritten)
        qWarning() << writer.errorString();
    for (auto it = m_rawFiles.cbegin(); bWritten && it != m_rawFiles.cend(); ++it)
        bWritten = writeRawFile(it->first, it->second);
    return bWritten;
}

QString PackageBuilder::modulePath(const QString &folder) const
{
    return m_strPath + QLatin1Char('/') + folder;
}

// Has to follow the names write() passes to the writer: Main gives Main/Main.xml below the package
// path.
QString PackageBuilder::descriptionPath(const QString &folder) const
{
    return modulePath(folder) + QLatin1Char('/') + folder + QLatin1String(".xml");
}

bool PackageBuilder::writeRawFile(const QString &relativePath, const QByteArray &content) const
{
    const QString path = m_strPath + QLatin1Char('/') + relativePath;
    QFile file(path);
    // The folders must exist before the file can be opened, since QFile does not create them. A
    // short write counts as a failure too.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly)
        || file.write(content) != content.size()) {
        qWarning() << "cannot write" << path << file.errorString();
        return false;
    }
    return true;
}
