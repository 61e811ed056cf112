/*
 * Turns a JSON description into a firmware package folder with index, modules, checksum list and
 * optional signature. DescriptionReader first reads the whole description into a PackagePlan,
 * whose records are the load program's own types. run() then hands the plan to PackageWriter,
 * which writes into a staged folder; list and signature follow, and the commit comes last.
 * Property names are not listed here: they are looked up in the records' meta-objects, so a new
 * property of a supported type is accepted without a change to the reader.
 */
#include "makepackagecommand.h"

#include "signcommand.h"
#include "stagedoutput.h"

#include <firmwarecfg/logic/nupdataconfig.h>
#include <firmwarecfg/logic/packageintegrity.h>
#include <firmwarecfg/logic/packagewriter.h>
#include <loadprogram/beforestartcmd.h>
#include <loadprogram/commandconfig.h>
#include <loadprogram/datapackage.h>
#include <loadprogram/endsendcmd.h>
#include <loadprogram/fileinfo.h>
#include <utils/jsonnumber.h>

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QSet>

#include <vector>

namespace Fwpkg {

namespace {

using FirmwareCfg::Internal::NUpdataConfig;
using FirmwareCfg::Internal::PackageWriter;

const QString DefaultDescriptionName = QStringLiteral("DataPackage.xml");

// One module as it will be written: the folder, the name of its description file, the record that
// description is made from, and the sizes of its firmware files.
struct ModulePlan
{
    QString folder;
    QString descriptionName;
    KQ::NLoad::DataPackage package;
    // Runs parallel to the files added to package: entry i is the size of file i. readFiles() has
    // to append to both in the same order, and writeModule() gets the two together.
    QList<qint64> fileSizes;
};

// What the reader hands to run(). It is complete only when read() returned true; after a failure
// the last module may be half filled, and run() drops the plan.
struct PackagePlan
{
    // The entries for the package index. They are the module folders in order, unless the
    // description has its own "index".
    QStringList index;
    std::vector<ModulePlan> modules;
};

// Turns the description into records before anything is written, so that a description with
// a mistake anywhere leaves no half-made package behind.
class DescriptionReader
{
    Q_DECLARE_TR_FUNCTIONS(Fwpkg::MakePackageCommand)

public:
    // Reads the modules first and "index" last, because an explicit index replaces the entries
    // gathered from the folders. On false, errorString() tells the place and the mistake.
    bool read(const QJsonObject &description, PackagePlan &plan)
    {
        if (!checkKeys(description, {QStringLiteral("modules"), QStringLiteral("index")}))
            return false;
        const QJsonValue modules = description.value(QLatin1String("modules"));
        if (!modules.isArray() || modules.toArray().isEmpty())
            return fail(QString(), tr("\"modules\" must be a non-empty array"));
        for (int i = 0; i < modules.toArray().size(); ++i) {
            plan.modules.emplace_back();
            // The "where" text grows with each level down, so a mistake is reported as, say,
            // "modules[0].files[2].size: must be a whole number of bytes".
            if (!readModule(
                    modules.toArray().at(i), QStringLiteral("modules[%1]").arg(i), plan.modules.back()))
                return false;
            // Possible only after readModule(), which sets the folder.
            plan.index.append(plan.modules.back().folder);
        }
        if (description.contains(QLatin1String("index")))
            return readIndex(description.value(QLatin1String("index")), plan.index);
        return true;
    }

    // Meaningful only after read() returned false.
    QString errorString() const { return m_errorString; }

private:
    bool readIndex(const QJsonValue &value, QStringList &index)
    {
        // Drops the folder names that read() gathered. The new entries are not compared with the
        // modules, since an index may name a folder that is missing; an empty array gives an empty
        // index.
        index.clear();
        const QJsonArray entries = value.toArray();
        if (!value.isArray())
            return fail(QStringLiteral("index"), tr("must be an array of folder names"));
        for (int i = 0; i < entries.size(); ++i) {
            const QString where = QStringLiteral("index[%1]").arg(i);
            if (!entries.at(i).isString())
                return fail(where, tr("must be a folder name"));
            index.append(entries.at(i).toString());
        }
        return true;
    }

    bool readModule(const QJsonValue &value, const QString &where, ModulePlan &module)
    {
        const QJsonObject object = value.toObject();
        if (!value.isObject())
            return fail(where, tr("must be an object"));
        // "folder" has an empty default, which readName() refuses, so the key is required.
        // "description" may be left out and is then DataPackage.xml.
        if (!readName(object, QStringLiteral("folder"), QString(), where, module.folder)
            || !readName(
                object, QStringLiteral("description"), DefaultDescriptionName, where, module.descriptionName))
            return false;
        if (!module.descriptionName.endsWith(QLatin1String(".xml")))
            return fail(where + QLatin1String(".description"), tr("must end in \".xml\""));
        // Keys this reader handles itself; any other key of a module is taken for a DataPackage
        // property. A new key of the reader's own has to be added here, or setProperties() will
        // refuse it as unknown.
        static const QSet<QString> ownKeys = {QStringLiteral("folder"), QStringLiteral("description"),
            QStringLiteral("beforeStart"), QStringLiteral("endSend"), QStringLiteral("files")};
        // The chain stops at the first failure, so the error string keeps the first mistake found.
        return setProperties(module.package, object, ownKeys, where)
            && readCommands(object, QStringLiteral("beforeStart"), where, *module.package.beforeStartCmd())
            && readCommands(object, QStringLiteral("endSend"), where, *module.package.endSendCmd())
            && readFiles(object.value(QLatin1String("files")), where + QLatin1String(".files"), module);
    }

    bool readFiles(const QJsonValue &value, const QString &where, ModulePlan &module)
    {
        // A missing "files" is allowed and gives a module without files; any other value that is
        // not an array, null included, is refused.
        if (!value.isUndefined() && !value.isArray())
            return fail(where, tr("must be an array"));
        const QJsonArray files = value.toArray();
        for (int i = 0; i < files.size(); ++i) {
            const QString fileWhere = QStringLiteral("%1[%2]").arg(where).arg(i);
            const QJsonObject object = files.at(i).toObject();
            if (!files.at(i).isObject())
                return fail(fileWhere, tr("must be an object"));
            // Added to the package before it is filled; the readers below set its properties
            // through the pointer.
            auto *pFile = new KQ::NLoad::FileInfo;
            module.package.addFile(pFile);
            qint64 nSize = 0;
            if (!setProperties(
                    *pFile, object, {QStringLiteral("size"), QStringLiteral("commands")}, fileWhere)
                || !readCommands(object, QStringLiteral("commands"), fileWhere, *pFile)
                || !readSize(object.value(QLatin1String("size")), fileWhere + QLatin1String(".size"), nSize))
                return false;
            // Tested after setProperties(), which is what sets the file name. An absent "FileName"
            // is caught here as well, by the empty name.
            if (pFile->fileName().isEmpty() || !NUpdataConfig::isInsidePackage(pFile->fileName()))
                return fail(
                    fileWhere + QLatin1String(".FileName"), tr("must name a file inside the module folder"));
            module.fileSizes.append(nSize);
        }
        return true;
    }

    bool readSize(const QJsonValue &value, const QString &where, qint64 &nSize)
    {
        // Zero is accepted and negative numbers are refused.
        const std::optional<qint64> nWhole = KQ::Utils::JsonNumber::whole(value);
        if (!nWhole || *nWhole < 0)
            return fail(where, tr("must be a whole number of bytes"));
        nSize = *nWhole;
        return true;
    }

    // Holder is whatever has addCommand(): the before-start and end-send records of a module, or a
    // single file. A missing key means no commands.
    template<class Holder>
    bool readCommands(
        const QJsonObject &object, const QString &key, const QString &parentWhere, Holder &holder)
    {
        const QString where = parentWhere + QLatin1Char('.') + key;
        const QJsonValue value = object.value(key);
        if (!value.isUndefined() && !value.isArray())
            return fail(where, tr("must be an array"));
        const QJsonArray commands = value.toArray();
        for (int i = 0; i < commands.size(); ++i) {
            const QString commandWhere = QStringLiteral("%1[%2]").arg(where).arg(i);
            if (!commands.at(i).isObject())
                return fail(commandWhere, tr("must be an object"));
            auto *pCommand = new KQ::NLoad::CommandConfig;
            holder.addCommand(pCommand);
            // The set of own keys is empty, so each key of a command has to be a property of
            // CommandConfig.
            if (!setProperties(*pCommand, commands.at(i).toObject(), {}, commandWhere))
                return false;
        }
        return true;
    }

    bool readName(const QJsonObject &object, const QString &key, const QString &defaultName,
        const QString &where, QString &name)
    {
        const QJsonValue value = object.value(key);
        // toString() gives the default for a value of the wrong type as well as for a missing one.
        // The type test below tells them apart: without it, "description": 5 would quietly become
        // DataPackage.xml.
        name = value.toString(defaultName);
        if ((!value.isUndefined() && !value.isString()) || name.isEmpty()
            || !NUpdataConfig::isInsidePackage(name))
            return fail(where + QLatin1Char('.') + key, tr("must name a folder or file inside the package"));
        return true;
    }

    // Every other key of object is a property of record, and must have its type.
    bool setProperties(
        QObject &record, const QJsonObject &object, const QSet<QString> &ownKeys, const QString &where)
    {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (ownKeys.contains(it.key()))
                continue;
            const QString keyWhere = where + QLatin1Char('.') + it.key();
            const int nIndex = record.metaObject()->indexOfProperty(it.key().toLatin1().constData());
            // Refuses two cases at once: -1 for a name the record does not have, and the
            // properties every QObject inherits, such as objectName, whose indexes come before
            // those of the record's own classes.
            if (nIndex < QObject::staticMetaObject.propertyCount())
                return fail(keyWhere, tr("unknown key"));
            const QMetaProperty property = record.metaObject()->property(nIndex);
            // "ModuleID": 12 stops here with "must be a string" rather than being converted by
            // write(). Null matches no type, so it cannot stand for a default; the key has to be
            // left out.
            const QString expected = expectedType(it.value(), property.userType());
            if (!expected.isEmpty())
                return fail(keyWhere, tr("must be %1").arg(expected));
            property.write(&record, it.value().toVariant());
        }
        return true;
    }

    // What value should be for a property of nType; empty when it is that already.
    static QString expectedType(const QJsonValue &value, int nType)
    {
        switch (nType) {
        case QMetaType::QString:
            return value.isString() ? QString() : tr("a string");
        case QMetaType::Bool:
            return value.isBool() ? QString() : tr("true or false");
        case QMetaType::Int:
            return KQ::Utils::JsonNumber::wholeInt(value) ? QString() : tr("a whole number");
        }
        // Reached for properties of any other type. To let a description set one, add a case above
        // and make sure that write() can convert the JSON value to it.
        return tr("of a type JSON cannot give");
    }

    // The description's own keys, checked at its top level.
    bool checkKeys(const QJsonObject &object, const QSet<QString> &keys)
    {
        // A misspelt "index" would otherwise go unnoticed, and the folder names would be used
        // instead.
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!keys.contains(it.key()))
                return fail(it.key(), tr("unknown key"));
        }
        return true;
    }

    // Always returns false, so that a reader can report and leave in one statement. An empty where
    // gives the message alone.
    bool fail(const QString &where, const QString &message)
    {
        m_errorString = where.isEmpty() ? message : QStringLiteral("%1: %2").arg(where, message);
        return false;
    }

    QString m_errorString;
};

} // namespace

QString MakePackageCommand::summary() const
{
    return tr("write a package folder from a JSON description");
}

int MakePackageCommand::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Writes a package folder DIR: PackageCfg.xml, and per module a folder with its description\n"
           "and its firmware files, then SHA256SUMS, the checksum list of them all (sha256sum -c\n"
           "reads it). DESCRIPTION.json is an object:\n"
           "  \"modules\": [MODULE...]      in index order\n"
           "  \"index\": [\"FOLDER\"...]      optional: the index entries, when they are to differ from\n"
           "                             the module folders (e.g. to name a folder that is missing)\n"
           "MODULE: {\"folder\": \"NAME\", \"description\": \"NAME.xml\" (default DataPackage.xml),\n"
           "         \"beforeStart\": [COMMAND...], \"endSend\": [COMMAND...], \"files\": [FILE...],\n"
           "         and DataPackage properties: \"ModuleID\" (hex digits, a string), \"Version\",\n"
           "         \"DeviceTypes\", \"IsSupportFromScratch\", \"StepType\"}\n"
           "FILE:   {\"size\": BYTES, \"commands\": [COMMAND...], and FileInfo properties: \"FileName\"\n"
           "         (required), \"FileLabel\", \"Version\", \"Remark\", \"IsMCUFile\", \"Address\"...}\n"
           "COMMAND: CommandConfig properties: {\"CmdName\": \"...\", \"WaitTime\": 100...}\n"
           "Properties take their record's type: strings, true/false, whole numbers. A firmware file's\n"
           "content is a byte pattern that depends only on its name and size.\n"
           "The whole package, with --key its signature too, is written into a folder beside DIR\n"
           "first and then takes DIR's place at once: on a failure DIR stays as it was, and a\n"
           "signature of the package made before does not stay. A DIR that holds other files than\n"
           "a package is not replaced.\n"
           "Exit status: 0 written, 1 the package could not be written, 2 a usage error or a\n"
           "description that is missing or wrong."));
    const QCommandLineOption outputOption(QStringList {QStringLiteral("o"), QStringLiteral("output")},
        tr("The package folder to write."), QStringLiteral("DIR"));
    const QCommandLineOption keyOption
        = SignCommand::keyOption(tr("Sign the package's checksum list with this private key."));
    parser.addOptions({outputOption, keyOption});
    int nStatus = ExitSuccess;
    if (!parse(parser, arguments, {{QStringLiteral("DESCRIPTION.json"), tr("The package description.")}},
            &nStatus))
        return nStatus;
    if (!parser.isSet(outputOption))
        return failUsage(tr("-o DIR is required"));

    const QString descriptionPath = parser.positionalArguments().at(1);
    QJsonDocument document;
    if (!readJsonFile(descriptionPath, &document, &nStatus))
        return nStatus;
    if (!document.isObject())
        return failFile(ExitUsage, descriptionPath, tr("must hold a JSON object"));
    PackagePlan plan;
    DescriptionReader reader;
    // Nothing has been staged yet, so a wrong description leaves the disk untouched.
    if (!reader.read(document.object(), plan))
        return failFile(ExitUsage, descriptionPath, reader.errorString());

    const QString packagePath = parser.value(outputOption);
    StagedOutput output(StagedOutput::Kind::Folder, packagePath);
    QString error;
    if (!output.prepare(&error))
        return fail(ExitFailure, error);
    const QString staged = output.stagedPath();
    PackageWriter writer(staged);
    bool bWritten = writer.writeIndex(plan.index);
    // bWritten is tested before each module, so writing stops at the first failure and the
    // writer's error is about that one.
    for (auto it = plan.modules.cbegin(); bWritten && it != plan.modules.cend(); ++it)
        bWritten = writer.writeModule(it->folder, it->descriptionName, it->package, it->fileSizes);
    // The writer knows only the staged folder; its path is replaced by the one the user gave, here
    // and in the errors below.
    if (!bWritten)
        return fail(ExitFailure, writer.errorString().replace(staged, packagePath));
    using FirmwareCfg::Internal::PackageIntegrity;
    // The order matters: the list covers the files written above, the signature covers the list,
    // and the commit puts the finished folder in DIR's place. A failure in any of them skips the
    // rest, so a package whose signing failed is not put in place.
    if (!PackageIntegrity::writeFolderList(staged, &error)
        || (parser.isSet(keyOption)
            && !SignCommand::signList(PackageIntegrity::listPath(staged), parser.value(keyOption), &error))
        || !output.commit({}, &error))
        return fail(ExitFailure, error.replace(staged, packagePath));
    return ExitSuccess;
}

FWPKG_REGISTER_COMMAND(MakePackageCommand)

} // namespace Fwpkg
