/*
 * Prints what the package reader gets out of a folder or an image, as a table or as one JSON
 * object. run turns away a path that is neither a folder nor a regular file, then readPackage
 * gathers the modules, the reader's problem and the integrity report into one PackageReport.
 * humanText and jsonText both work from that struct alone, so a new fact has to be put there
 * before either output can show it. The exit status follows from the problem and the module list.
 * The integrity result is printed but does not change the status.
 */
#include "packagereportcommand.h"

#include <firmwarecfg/logic/nupdataconfig.h>
#include <firmwarecfg/logic/packageintegrity.h>

#include <QCommandLineParser>
#include <utils/pathkind.h>

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>

namespace Fwpkg {

namespace {

using FirmwareCfg::Internal::PackageIntegrity;
using FirmwareCfg::Internal::UpDataModel;

// What the reader made of PATH, in the form both outputs print.
struct PackageReport
{
    // Selects the wording "image" or "folder" in both outputs, and whether the two ids below are
    // printed.
    bool bImage = false;
    // Stays 0 for a folder, as does the backplane id: readPackage passes them to the reader on the
    // image path alone.
    int nMainControllerId = 0;
    int nBackplaneId = 0;
    QList<UpDataModel> modules;
    PackageIntegrity::Report integrity;
    // Why no module could be read, when the package could not be read at all.
    QString problem;
};

// Checks and reads the package independently of each other: a damaged package is still handed to
// the reader, so its modules can be listed next to the damage.
PackageReport readPackage(const QString &path, const PackageIntegrity::Options &options)
{
    PackageReport report;
    report.integrity = PackageIntegrity::check(path, options);
    FirmwareCfg::Internal::NUpdataConfig reader;
    if (QFileInfo(path).isDir()) {
        reader.setUpdatePath(path);
        report.modules = reader.getModels();
    } else {
        report.bImage = true;
        report.modules = reader.setArmUpdatePath(path, report.nMainControllerId, report.nBackplaneId);
    }
    // The reader is local to this function, so its problem is copied out after the read and before
    // the return.
    report.problem = reader.problem();
    return report;
}

// The checksum list and the signature, in the words both outputs use.
QJsonObject integrityObject(const PackageIntegrity::Report &report)
{
    // True for a whole and for a damaged package alike: it says that a list is there, not that the
    // files match it. The match is told by "integrity" and "damaged".
    return {{QStringLiteral("checksumList"), report.integrity != PackageIntegrity::Integrity::Unchecked},
        {QStringLiteral("integrity"), PackageIntegrity::integrityName(report.integrity)},
        {QStringLiteral("damaged"), QJsonArray::fromStringList(report.damagedFiles())},
        {QStringLiteral("signedBy"), report.signature.signedBy},
        {QStringLiteral("signatureProblem"), report.signature.problem}};
}

// Always gives two lines, one for the list and one for the signature. Two damaged files a.bin and
// b.bin give "Checksum list: damaged: a.bin, b.bin".
QString integrityText(const PackageIntegrity::Report &report)
{
    QString text;
    switch (report.integrity) {
    case PackageIntegrity::Integrity::Unchecked:
        text = PackageReportCommand::tr("Checksum list: none; the files cannot be checked\n");
        break;
    case PackageIntegrity::Integrity::Whole:
        text = PackageReportCommand::tr("Checksum list: whole\n");
        break;
    case PackageIntegrity::Integrity::Damaged:
        text = PackageReportCommand::tr("Checksum list: damaged: %1\n")
                   .arg(report.damagedFiles().join(QLatin1String(", ")));
        break;
    }
    // The problem is looked at before the signer, so a refused signature is reported as refused
    // even when the report also names who signed.
    if (!report.signature.problem.isEmpty())
        return text + PackageReportCommand::tr("Signature: refused: %1\n").arg(report.signature.problem);
    if (!report.signature.signedBy.isEmpty())
        return text + PackageReportCommand::tr("Signature: signed by %1\n").arg(report.signature.signedBy);
    return text + PackageReportCommand::tr("Signature: not signed\n");
}

QJsonObject moduleObject(const UpDataModel &module)
{
    // The JSON carries the program types as numbers, while the table shows their enumerator names
    // through typeNames.
    QJsonArray types;
    for (const KQ::NCDEFINE::enum_ProgramType type : module.programTypes)
        types.append(int(type));
    return {{QStringLiteral("path"), module.path}, {QStringLiteral("modelId"), module.modelId},
        {QStringLiteral("version"), module.version}, {QStringLiteral("programTypes"), types},
        {QStringLiteral("labels"), QJsonArray::fromStringList(module.labels)}};
}

QString jsonText(const PackageReport &report)
{
    QJsonArray modules;
    for (const UpDataModel &module : report.modules)
        modules.append(moduleObject(module));
    QJsonObject object {
        {QStringLiteral("kind"), report.bImage ? QStringLiteral("image") : QStringLiteral("folder")},
        {QStringLiteral("modules"), modules},
        {QStringLiteral("integrity"), integrityObject(report.integrity)}};
    // A folder's object leaves both keys out, so that a reader of the JSON does not take the
    // initial 0 for an id that was read.
    if (report.bImage) {
        object.insert(QStringLiteral("mainControllerId"), report.nMainControllerId);
        object.insert(QStringLiteral("backplaneId"), report.nBackplaneId);
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

QString hexAndDecimal(int nId)
{
    // The id 4660 becomes "0x1234 (4660)". The cast to uint gives a negative id its 32-bit
    // pattern: -1 becomes "0xFFFFFFFF (-1)".
    return QStringLiteral("0x%1 (%2)").arg(QString::number(uint(nId), 16).toUpper()).arg(nId);
}

QString typeNames(const QList<KQ::NCDEFINE::enum_ProgramType> &types)
{
    const QMetaEnum names = QMetaEnum::fromType<KQ::NCDEFINE::enum_ProgramType>();
    QStringList texts;
    // valueToKey returns null for a number without an enumerator, which leaves an empty entry
    // between the commas. The JSON output still shows the number in that case.
    for (const KQ::NCDEFINE::enum_ProgramType type : types)
        texts.append(QString::fromLatin1(names.valueToKey(type)));
    return texts.join(QLatin1String(", "));
}

// Columns padded to their widest cell; the last one (the folder) is not padded.
QString table(const QList<QStringList> &rows)
{
    // The widths are found in a first pass over all rows, the heading included, because a wide
    // cell further down also moves the cells above it. With "Model id" (8 characters) over "0x12
    // (18)" (9), the column is 9 wide and the heading gets one blank before the gap of two.
    QList<int> widths;
    for (const QStringList &row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            // The list of widths grows with the longest row met so far, so rows may differ in
            // length.
            if (widths.size() <= i)
                widths.append(0);
            widths[i] = std::max(widths[i], int(row[i].size()));
        }
    }
    QString text;
    for (const QStringList &row : rows) {
        QStringList cells;
        for (int i = 0; i < row.size(); ++i)
            cells.append(i + 1 < row.size() ? row[i].leftJustified(widths[i]) : row[i]);
        // An image's modules have no folder; no blanks are left hanging where it would be.
        QString line = cells.join(QLatin1String("  "));
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        text += line + QLatin1Char('\n');
    }
    return text;
}

// Puts the kind of package first, then the table, then the integrity lines. The heading row is
// there from the start, so a package without modules still prints a table with its headings.
QString humanText(const PackageReport &report)
{
    QString text;
    if (report.bImage) {
        text += PackageReportCommand::tr("Image: main controller %1, backplane %2\n")
                    .arg(hexAndDecimal(report.nMainControllerId), hexAndDecimal(report.nBackplaneId));
    } else {
        text += PackageReportCommand::tr("Package folder\n");
    }
    QList<QStringList> rows {{PackageReportCommand::tr("Model id"), PackageReportCommand::tr("Version"),
        PackageReportCommand::tr("Labels"), PackageReportCommand::tr("Program types"),
        PackageReportCommand::tr("Folder")}};
    for (const UpDataModel &module : report.modules) {
        rows.append({hexAndDecimal(module.modelId), module.version, module.labels.join(QLatin1String(", ")),
            typeNames(module.programTypes), module.path});
    }
    return text + table(rows) + integrityText(report.integrity);
}

} // namespace

QString PackageReportCommand::summary() const
{
    return tr("show the modules the plug-in reads from a package folder or an image");
}

// Prints the report to stdout first and settles the exit status afterwards, so the output is there
// for the statuses 0 and 1 alike, except for an unreadable package without --json.
int PackageReportCommand::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Reads PATH as the firmware plug-in does: a directory as a package folder with its\n"
           "PackageCfg.xml index, anything else as a network-upgrade image, and lists its modules,\n"
           "then whether its checksum list is there and whole, and who signed it.\n"
           "Exit status: 0 with at least one module, 1 when the package yields none, 2 for a\n"
           "usage error or a PATH that does not exist."));
    const QCommandLineOption jsonOption(
        QStringLiteral("json"), tr("Print one JSON object instead of a table."));
    // The trust options have to be declared before parse, since checkOptions further down works
    // from this same parser.
    parser.addOptions(QList<QCommandLineOption> {jsonOption} + trustOptions());
    int nStatus = ExitSuccess;
    if (!parse(parser, arguments, {{QStringLiteral("PATH"), tr("A package folder or an image file.")}},
            &nStatus))
        return nStatus;

    const QString path = parser.positionalArguments().at(1);
    // Anything but a folder or a regular file would block the read or never end it.
    const KQ::Utils::PathKind::Kind kind = KQ::Utils::PathKind::of(path);
    // A missing path is tested apart from the other kinds to get a message of its own. Both
    // refusals end with the usage status 2.
    if (kind == KQ::Utils::PathKind::Missing)
        return failFile(ExitUsage, path, tr("no such file or directory"));
    if (kind != KQ::Utils::PathKind::Folder && kind != KQ::Utils::PathKind::RegularFile)
        return failFile(ExitUsage, path, KQ::Utils::PathKind::phrase(kind));

    const PackageReport report = readPackage(path, checkOptions(parser));
    // A package that does not read at all has no table to show; the reason takes its place.
    if (parser.isSet(jsonOption) || report.problem.isEmpty())
        print(parser.isSet(jsonOption) ? jsonText(report) : humanText(report));
    // Also reached after the JSON was printed. The JSON object has no key for the problem, so the
    // reason is given here, and the status is 1 in both forms.
    if (!report.problem.isEmpty())
        return fail(ExitFailure, report.problem);
    // The package was read without a problem but holds no module. The notice goes out through
    // printError, which leaves the JSON or the table on stdout as it is.
    if (report.modules.isEmpty()) {
        printError(tr("There is no upgrade for the upgrade package!") + QLatin1Char('\n'));
        return ExitFailure;
    }
    return ExitSuccess;
}

FWPKG_REGISTER_COMMAND(PackageReportCommand)

} // namespace Fwpkg
