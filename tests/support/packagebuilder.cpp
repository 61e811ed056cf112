#include "packagebuilder.h"

#include <loadprogram/beforestartcmd.h>
#include <loadprogram/commandconfig.h>
#include <loadprogram/datapackage.h>
#include <loadprogram/endsendcmd.h>
#include <loadprogram/fileinfo.h>
#include <utils/serializetoxml.h>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

namespace {

template<class Holder> void addCommands(Holder &holder, const QList<PackageBuilder::Command> &commands)
{
    for (const PackageBuilder::Command &command : commands) {
        auto *pCommand = new KQ::NLoad::CommandConfig;
        pCommand->setCmdName(command.strName);
        pCommand->setWaitTime(command.nWaitTime);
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

PackageBuilder::File::File(const char *label, const char *fileName, int nSize, const char *version)
    : File(QString::fromUtf8(label), QString::fromUtf8(fileName), nSize, QString::fromUtf8(version))
{ }

PackageBuilder::Command::Command(const QString &name, int nWaitTime)
    : strName(name)
    , nWaitTime(nWaitTime)
{ }

PackageBuilder::Command::Command(const char *name, int nWaitTime)
    : Command(QString::fromUtf8(name), nWaitTime)
{ }

PackageBuilder::PackageBuilder(const QString &packagePath)
    : m_strPath(packagePath)
{ }

void PackageBuilder::addModule(const QString &folder, int nModuleId, const QString &version,
    const QList<File> &files, const QList<Command> &beforeCommands, const QList<Command> &endCommands)
{
    m_indexEntries.append(folder);
    m_modules.append({folder, nModuleId, version, files, beforeCommands, endCommands});
}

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
    if (!writeIndex())
        return false;
    for (const Module &module : qAsConst(m_modules)) {
        if (!writeModule(module))
            return false;
    }
    for (const auto &raw : qAsConst(m_rawFiles)) {
        if (!writeFile(m_strPath + QLatin1Char('/') + raw.first, raw.second))
            return false;
    }
    return true;
}

QString PackageBuilder::modulePath(const QString &folder) const
{
    return m_strPath + QLatin1Char('/') + folder;
}

QString PackageBuilder::descriptionPath(const QString &folder) const
{
    return modulePath(folder) + QLatin1Char('/') + folder + QLatin1String(".xml");
}

QByteArray PackageBuilder::content(const QString &fileName, int nSize)
{
    quint8 seed = 0;
    for (const char c : fileName.toUtf8())
        seed = quint8(seed * 31 + c);
    QByteArray bytes(nSize, Qt::Uninitialized);
    for (int i = 0; i < nSize; ++i)
        bytes[i] = char(quint8(seed + i * 7 + (i >> 8)));
    return bytes;
}

bool PackageBuilder::writeIndex() const
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("PackageCfg"));
    for (const QString &entry : m_indexEntries)
        writer.writeTextElement(QStringLiteral("string"), entry);
    writer.writeEndElement();
    writer.writeEndDocument();
    return writeFile(m_strPath + QLatin1String("/PackageCfg.xml"), xml);
}

bool PackageBuilder::writeModule(const Module &module) const
{
    if (!QDir().mkpath(modulePath(module.strFolder)))
        return false;
    KQ::NLoad::DataPackage package;
    package.setVersion(module.strVersion);
    package.setModuleID(QString::number(module.nModuleId, 16).toUpper());
    addCommands(*package.beforeStartCmd(), module.beforeCommands);
    addCommands(*package.endSendCmd(), module.endCommands);
    for (const File &file : module.files) {
        auto *pFile = new KQ::NLoad::FileInfo;
        pFile->setFileLabel(file.strLabel);
        pFile->setFileName(file.strFileName);
        pFile->setVersion(file.strVersion);
        package.addFile(pFile);
        // An absolute name points at a file the test provides itself.
        if (QDir::isAbsolutePath(file.strFileName))
            continue;
        if (!writeFile(modulePath(module.strFolder) + QLatin1Char('/') + file.strFileName,
                content(file.strFileName, file.nSize)))
            return false;
    }
    KQ::SerializeToXML serializer;
    if (!serializer.saveXml(&package, descriptionPath(module.strFolder))) {
        qWarning() << serializer.errorString();
        return false;
    }
    return true;
}

bool PackageBuilder::writeFile(const QString &path, const QByteArray &content) const
{
    QFile file(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly)
        || file.write(content) != content.size()) {
        qWarning() << "cannot write" << path << file.errorString();
        return false;
    }
    return true;
}
