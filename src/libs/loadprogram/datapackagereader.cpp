#include "datapackagereader.h"
#include "loadprogramlogging.h"

#include "beforestartcmd.h"
#include "commandconfig.h"
#include "datapackage.h"
#include "endsendcmd.h"
#include "fileinfo.h"

#include <utils/objectfactory.h>
#include <utils/serializetoxml.h>

#include <QDebug>
#include <QDir>

namespace KQ {
namespace NLoad {

namespace {

// The loaded package has holders of its own besides the ones the file brought in; the
// search passes over those, which are empty, so that the file's holder is found.
CommandHolder *findLoadedHolder(const DataPackage &loaded, const CommandHolder &own)
{
    const QString name = own.objectName();
    for (CommandHolder *p : loaded.findChildren<CommandHolder *>(name, Qt::FindDirectChildrenOnly)) {
        if (p != &own)
            return p;
    }
    for (const QObject *pChild : loaded.children()) {
        if (CommandHolder *p = pChild->findChild<CommandHolder *>(name))
            return p;
    }
    return nullptr;
}

// Every command below pRoot at any depth, depth first, children in creation order.
QList<CommandConfig *> commandsBelow(const QObject *pRoot)
{
    return pRoot->findChildren<CommandConfig *>(QStringLiteral("CommandConfig"));
}

void appendCommandCopies(CommandHolder &target, const QObject *pSource)
{
    for (const CommandConfig *pCommand : commandsBelow(pSource))
        target.addCommand(new CommandConfig(*pCommand));
}

// A loaded record whose children are all commands without children of their own holds exactly
// the commands a copy would get; such a record, once nothing still to be gathered lies around
// it, is taken out of the loaded tree instead of copied.
bool holdsOnlyCommands(const QObject &record)
{
    for (const QObject *pChild : record.children()) {
        if (!qobject_cast<const CommandConfig *>(pChild) || !pChild->children().isEmpty())
            return false;
    }
    return true;
}

void takeCommands(CommandHolder &target, QObject &source)
{
    const QObjectList commands = source.children();
    for (QObject *pCommand : commands)
        target.addCommand(static_cast<CommandConfig *>(pCommand));
}

// The holders are gathered before the files; a holder right below the package lies in no file,
// so no file's commands are taken from it.
void takeHolderCommands(const DataPackage &loaded, const CommandHolder &own, CommandHolder &target)
{
    CommandHolder *pHolder = findLoadedHolder(loaded, own);
    if (!pHolder)
        return;
    if (pHolder->parent() == &loaded && holdsOnlyCommands(*pHolder))
        takeCommands(target, *pHolder);
    else
        appendCommandCopies(target, pHolder);
}

bool isGolden(const FileInfo &file)
{
    return file.fileName().endsWith(QLatin1String("_Golden.dat"));
}

// In tree order, a file comes after every file around it, whose copy has its commands by then.
FileInfo *fileFrom(FileInfo *pLoaded)
{
    if (holdsOnlyCommands(*pLoaded)) {
        takeCommands(*pLoaded, *pLoaded);
        return pLoaded;
    }
    auto *pFile = new FileInfo(*pLoaded);
    appendCommandCopies(*pFile, pLoaded);
    return pFile;
}

void takeFiles(const DataPackage &loaded, DataPackage &result)
{
    for (FileInfo *pLoaded : loaded.findChildren<FileInfo *>(QStringLiteral("FileInfo"))) {
        if (isGolden(*pLoaded))
            continue;
        FileInfo *pFile = fileFrom(pLoaded);
        qCDebug(lcLoadProgram).noquote()
            << QStringLiteral("%1  %2  %3  %4")
                   .arg(pFile->version(), pFile->remark(), pFile->fileName(), pFile->fileLabel());
        result.addFile(pFile);
    }
}

} // namespace

namespace {

bool gather(DataPackage &loaded, bool bLoaded, DataPackage &out)
{

    // Only the properties carry over: the loaded records hang in the object tree, not in the lists.
    out = loaded;
    takeHolderCommands(loaded, *loaded.endSendCmd(), *out.endSendCmd());
    takeHolderCommands(loaded, *loaded.beforeStartCmd(), *out.beforeStartCmd());
    takeFiles(loaded, out);
    return bLoaded;
}

const Serializer::ObjectFactory &records()
{
    static const Serializer::ObjectFactory recordFactory = DataPackageReader::factory();
    return recordFactory;
}

} // namespace

bool DataPackageReader::read(const QString &path, DataPackage &out, QString *pError)
{
    DataPackage loaded;
    SerializeToXML serializer;
    const bool bLoaded = serializer.loadXml(&loaded, path, records());
    if (!bLoaded && pError)
        *pError = serializer.errorString();
    return gather(loaded, bLoaded, out);
}

bool DataPackageReader::readContent(
    const QByteArray &content, const QString &path, DataPackage &out, QString *pError)
{
    DataPackage loaded;
    SerializeToXML serializer;
    const bool bLoaded = serializer.loadXmlData(&loaded, content, path, records());
    if (!bLoaded && pError)
        *pError = serializer.errorString();
    return gather(loaded, bLoaded, out);
}

Serializer::ObjectFactory DataPackageReader::factory()
{
    Serializer::ObjectFactory factory;
    factory.registerClass<DataPackage>(QStringLiteral("DataPackage"));
    factory.registerClass<EndSendCmd>(QStringLiteral("EndSendCmd"));
    factory.registerClass<BeforeStartCmd>(QStringLiteral("BeforeStartCmd"));
    factory.registerClass<FileInfo>(QStringLiteral("FileInfo"));
    factory.registerClass<CommandConfig>(QStringLiteral("CommandConfig"));
    return factory;
}

QString DataPackageReader::descriptionPath(const QString &moduleFolder)
{
    const QDir folder(moduleFolder);
    const QStringList entries
        = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QString &entry : entries) {
        if (entry.endsWith(QLatin1String(".xml")))
            return folder.filePath(entry);
    }
    return {};
}

} // namespace NLoad
} // namespace KQ
