#include "datapackagereader.h"
#include "loadprogramlogging.h"

#include "beforestartcmd.h"
#include "commandconfig.h"
#include "datapackage.h"
#include "endsendcmd.h"
#include "fileinfo.h"
#include "moduledescription.h"

#include <utils/objectfactory.h>
#include <utils/xmlobjectreader.h>
#include <utils/xmlvalue.h>

#include <QDebug>
#include <QDir>
#include <QVariant>

#include <vector>

namespace KQ {
namespace NLoad {

namespace {

using Command = ModuleDescription::Command;
using File = ModuleDescription::File;

// One property of a record: its name in the file and the field it sets, of one of the three
// types the records use.
template<class Record> struct Field
{
    const char *name;
    QString Record::*pText = nullptr;
    bool Record::*pFlag = nullptr;
    int Record::*pNumber = nullptr;
};

template<class Record> Field<Record> text(const char *name, QString Record::*p)
{
    return {name, p, nullptr, nullptr};
}
template<class Record> Field<Record> flag(const char *name, bool Record::*p)
{
    return {name, nullptr, p, nullptr};
}
template<class Record> Field<Record> number(const char *name, int Record::*p)
{
    return {name, nullptr, nullptr, p};
}

const std::vector<Field<ModuleDescription>> &packageFields()
{
    static const std::vector<Field<ModuleDescription>> fields {
        text("DeviceTypes", &ModuleDescription::deviceTypes),
        text("Version", &ModuleDescription::version),
        text("ModuleID", &ModuleDescription::moduleID),
        flag("IsSupportFromScratch", &ModuleDescription::bIsSupportFromScratch),
        number("StepType", &ModuleDescription::nStepType),
    };
    return fields;
}

const std::vector<Field<File>> &fileFields()
{
    static const std::vector<Field<File>> fields {
        flag("IsSupportBroadcast", &File::bIsSupportBroadcast),
        flag("IsMCUFile", &File::bIsMCUFile),
        flag("IsFileAddrNoIncrease", &File::bIsFileAddrNoIncrease),
        text("Version", &File::version),
        text("Remark", &File::remark),
        text("FileName", &File::fileName),
        text("FileLabel", &File::fileLabel),
        number("Address", &File::nAddress),
        number("ExtendNum", &File::nExtendNum),
    };
    return fields;
}

const std::vector<Field<Command>> &commandFields()
{
    static const std::vector<Field<Command>> fields {
        text("CmdName", &Command::cmdName),
        text("Data", &Command::data),
        flag("IsCommonCmd", &Command::bIsCommonCmd),
        number("Address", &Command::nAddress),
        number("WaitTime", &Command::nWaitTime),
        number("TimeOut", &Command::nTimeOut),
        number("ExecuteTimes", &Command::nExecuteTimes),
        number("CmdFromNoneType", &Command::nCmdFromNoneType),
        number("SpecialPackID", &Command::nSpecialPackID),
    };
    return fields;
}

// Sets the field of record named name from its text, as the serializer sets a property: a text
// that does not convert leaves the field as it was. Empty when set, otherwise the warning.
template<class Record>
QString setField(Record &record, const std::vector<Field<Record>> &fields, const QString &classKey,
    const char *name, const QString &value)
{
    for (const Field<Record> &field : fields) {
        if (qstrcmp(field.name, name) != 0)
            continue;
        if (field.pText) {
            record.*field.pText = XmlValue::toText(value);
            return {};
        }
        if (field.pFlag)
            return XmlValue::toBool(value, &(record.*field.pFlag))
                ? QString()
                : XmlObjectReader::invalidValue(value, name, "bool");
        return XmlValue::toInt(value, &(record.*field.pNumber))
            ? QString()
            : XmlObjectReader::invalidValue(value, name, "int");
    }
    return XmlObjectReader::undeclaredProperty(classKey, name);
}

// The same fields as properties of the loader's record object.
template<class Record>
void setProperties(QObject &object, const Record &record, const std::vector<Field<Record>> &fields)
{
    for (const Field<Record> &field : fields) {
        const QVariant value = field.pText ? QVariant(record.*field.pText)
            : field.pFlag                  ? QVariant(record.*field.pFlag)
                                           : QVariant(record.*field.pNumber);
        object.setProperty(field.name, value);
    }
}

enum class Kind { Package, BeforeStart, EndSend, File, Command };

const QString PackageKey = QStringLiteral("DataPackage");
const QString BeforeStartKey = QStringLiteral("BeforeStartCmd");
const QString EndSendKey = QStringLiteral("EndSendCmd");
const QString FileKey = QStringLiteral("FileInfo");
const QString CommandKey = QStringLiteral("CommandConfig");

bool kindOf(const QString &classKey, Kind *pKind)
{
    static const std::pair<QString, Kind> kinds[]
        = {{PackageKey, Kind::Package}, {BeforeStartKey, Kind::BeforeStart}, {EndSendKey, Kind::EndSend},
            {FileKey, Kind::File}, {CommandKey, Kind::Command}};
    for (const auto &[key, kind] : kinds) {
        if (key == classKey) {
            *pKind = kind;
            return true;
        }
    }
    return false;
}

const QString &classKeyOf(Kind kind)
{
    switch (kind) {
    case Kind::Package:
        return PackageKey;
    case Kind::BeforeStart:
        return BeforeStartKey;
    case Kind::EndSend:
        return EndSendKey;
    case Kind::File:
        return FileKey;
    case Kind::Command:
        break;
    }
    return CommandKey;
}

// An object of the file, in tree order (depth first, children in the order of the file).
struct Node
{
    Kind kind;
    int nDepth;
    // Into the sink's files or commands, for those kinds.
    int nRecord;
    int nFirstChild = -1;
    int nLastChild = -1;
    int nNextSibling = -1;
};

// Reads the file's objects as records, and gathers them once the file has read: the commands of
// the package's two holders and its files with their commands, golden images left out. Where the
// objects of the file lie is kept as a list of nodes, so that the gathering finds them as it would
// in a tree of records: a nested package brings the two holders its constructor makes.
class DescriptionSink : public XmlObjectReader::Sink
{
public:
    explicit DescriptionSink(ModuleDescription &out)
        : m_out(out)
        , m_nodes {{Kind::Package, 0, -1}}
        , m_path {0}
    { }

    QString rootClassKey() const override { return PackageKey; }

    bool enterChild(const QString &classKey) override
    {
        Kind kind;
        if (!kindOf(classKey, &kind))
            return false;
        const int nNode = addNode(kind, m_path.back());
        if (kind == Kind::Package) {
            addNode(Kind::BeforeStart, nNode);
            addNode(Kind::EndSend, nNode);
        }
        m_path.push_back(nNode);
        return true;
    }

    void leaveChild() override { m_path.pop_back(); }

    QString setProperty(const char *name, const QString &value) override
    {
        if (qstrcmp(name, "objectName") == 0)
            return XmlObjectReader::propertyNotInFormat(name);
        const Node &node = m_nodes.at(m_path.back());
        switch (node.kind) {
        case Kind::Package:
            return setField(
                m_path.size() == 1 ? m_package : m_nestedPackage, packageFields(), PackageKey, name, value);
        case Kind::File:
            return setField(m_files[node.nRecord], fileFields(), FileKey, name, value);
        case Kind::Command:
            return setField(m_commands[node.nRecord], commandFields(), CommandKey, name, value);
        case Kind::BeforeStart:
        case Kind::EndSend:
            break;
        }
        return XmlObjectReader::undeclaredProperty(classKeyOf(node.kind), name);
    }

    void commit() override
    {
        m_out = m_package;
        m_out.endSendCommands = holderCommands(Kind::EndSend);
        m_out.beforeStartCommands = holderCommands(Kind::BeforeStart);
        gatherFiles();
    }

private:
    int addNode(Kind kind, int nParent)
    {
        const int nRecord = kind == Kind::File ? addRecord(m_files)
            : kind == Kind::Command            ? addRecord(m_commands)
                                               : -1;
        const int nNode = int(m_nodes.size());
        m_nodes.push_back({kind, m_nodes.at(nParent).nDepth + 1, nRecord});
        Node &parent = m_nodes[nParent];
        if (parent.nLastChild < 0)
            parent.nFirstChild = nNode;
        else
            m_nodes[parent.nLastChild].nNextSibling = nNode;
        parent.nLastChild = nNode;
        return nNode;
    }

    template<class Record> static int addRecord(QVector<Record> &records)
    {
        records.append(Record());
        return records.size() - 1;
    }

    // The first child of nNode of kind, else the first one below each child in turn.
    int holderBelow(int nNode, Kind kind) const
    {
        for (int n = m_nodes.at(nNode).nFirstChild; n >= 0; n = m_nodes.at(n).nNextSibling) {
            if (m_nodes.at(n).kind == kind)
                return n;
        }
        for (int n = m_nodes.at(nNode).nFirstChild; n >= 0; n = m_nodes.at(n).nNextSibling) {
            const int nFound = holderBelow(n, kind);
            if (nFound >= 0)
                return nFound;
        }
        return -1;
    }

    // Every command below nNode at any depth, in tree order.
    QVector<Command> commandsBelow(int nNode) const
    {
        QVector<Command> commands;
        const int nDepth = m_nodes.at(nNode).nDepth;
        for (size_t n = size_t(nNode) + 1; n < m_nodes.size() && m_nodes.at(n).nDepth > nDepth; ++n) {
            if (m_nodes.at(n).kind == Kind::Command)
                commands.append(m_commands.at(m_nodes.at(n).nRecord));
        }
        return commands;
    }

    QVector<Command> holderCommands(Kind kind) const
    {
        const int nHolder = holderBelow(0, kind);
        return nHolder < 0 ? QVector<Command>() : commandsBelow(nHolder);
    }

    static bool isGolden(const File &file) { return file.fileName.endsWith(QLatin1String("_Golden.dat")); }

    void gatherFiles()
    {
        for (size_t n = 1; n < m_nodes.size(); ++n) {
            if (m_nodes.at(n).kind != Kind::File)
                continue;
            File &file = m_files[m_nodes.at(n).nRecord];
            if (isGolden(file))
                continue;
            file.commands = commandsBelow(int(n));
            qCDebug(lcLoadProgram).noquote()
                << QStringLiteral("%1  %2  %3  %4")
                       .arg(file.version, file.remark, file.fileName, file.fileLabel);
            m_out.files.append(std::move(file));
        }
    }

    ModuleDescription &m_out;
    ModuleDescription m_package;
    // Where the properties of a package nested in the file go: checked, and not kept.
    ModuleDescription m_nestedPackage;
    QVector<File> m_files;
    QVector<Command> m_commands;
    std::vector<Node> m_nodes;
    // The node the file is at, and the ones around it.
    std::vector<int> m_path;
};

CommandConfig *commandFrom(const Command &record)
{
    auto *pCommand = new CommandConfig;
    setProperties(*pCommand, record, commandFields());
    return pCommand;
}

void replaceCommands(CommandHolder &holder, const QVector<Command> &records)
{
    qDeleteAll(holder.commands());
    holder.commands().clear();
    for (const Command &record : records)
        holder.addCommand(commandFrom(record));
}

// Replaces what package holds with the description's values.
void setPackage(DataPackage &package, const ModuleDescription &description)
{
    setProperties(package, description, packageFields());
    replaceCommands(*package.beforeStartCmd(), description.beforeStartCommands);
    replaceCommands(*package.endSendCmd(), description.endSendCommands);
    qDeleteAll(package.files());
    package.files().clear();
    for (const File &record : description.files) {
        auto *pFile = new FileInfo;
        setProperties(*pFile, record, fileFields());
        replaceCommands(*pFile, record.commands);
        package.addFile(pFile);
    }
}

// Reads into out with read, which takes the sink; a failure is told and leaves out fresh.
template<class Read> bool readRecords(ModuleDescription &out, QString *pError, const Read &read)
{
    out = ModuleDescription();
    DescriptionSink sink(out);
    QString error;
    if (read(sink, &error))
        return true;
    qCWarning(lcLoadProgram).noquote() << error;
    if (pError)
        *pError = error;
    return false;
}

bool toPackage(bool bRead, const ModuleDescription &description, DataPackage &out)
{
    setPackage(out, description);
    return bRead;
}

} // namespace

bool DataPackageReader::read(const QString &path, ModuleDescription &out, QString *pError)
{
    return readRecords(out, pError,
        [&](DescriptionSink &sink, QString *pReason) { return XmlObjectReader::read(path, sink, pReason); });
}

bool DataPackageReader::read(const QString &path, DataPackage &out, QString *pError)
{
    ModuleDescription description;
    return toPackage(read(path, description, pError), description, out);
}

bool DataPackageReader::readContent(
    const QByteArray &content, const QString &path, DataPackage &out, QString *pError)
{
    ModuleDescription description;
    const bool bRead = readRecords(description, pError, [&](DescriptionSink &sink, QString *pReason) {
        return XmlObjectReader::readContent(content, path, sink, pReason);
    });
    return toPackage(bRead, description, out);
}

Serializer::ObjectFactory DataPackageReader::factory()
{
    Serializer::ObjectFactory factory;
    factory.registerClass<DataPackage>(PackageKey);
    factory.registerClass<EndSendCmd>(EndSendKey);
    factory.registerClass<BeforeStartCmd>(BeforeStartKey);
    factory.registerClass<FileInfo>(FileKey);
    factory.registerClass<CommandConfig>(CommandKey);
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
