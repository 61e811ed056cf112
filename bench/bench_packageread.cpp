// `fwpkg inspect` of generated package folders of 400 and 4000 modules against a bare
// QXmlStreamReader pass over the same files with the same folder listing (baseline_xmlpass):
// what the package reader costs on top of reading the XML.

#include <support/resultrow.h>
#include <support/timedrun.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

const int nRounds = 5;

QJsonObject file(const QString &name, const QString &label)
{
    return {{QStringLiteral("FileName"), name}, {QStringLiteral("FileLabel"), label},
        {QStringLiteral("Version"), QStringLiteral("1.0.0")}, {QStringLiteral("size"), 64}};
}

// A card module as a release package carries it: restart commands and three firmware files.
QJsonObject module(int nIndex)
{
    return {{QStringLiteral("folder"), QStringLiteral("Card%1").arg(nIndex, 4, 10, QLatin1Char('0'))},
        {QStringLiteral("ModuleID"), QString::number(0x1000 + nIndex, 16)},
        {QStringLiteral("Version"), QStringLiteral("V2.1.%1").arg(nIndex)},
        {QStringLiteral("beforeStart"),
            QJsonArray {QJsonObject {{QStringLiteral("CmdName"), QStringLiteral("SoftWareHandshake")},
                {QStringLiteral("WaitTime"), 500}}}},
        {QStringLiteral("endSend"),
            QJsonArray {QJsonObject {{QStringLiteral("CmdName"), QStringLiteral("EndSpecialPack")}}}},
        {QStringLiteral("files"),
            QJsonArray {file(QStringLiteral("mcu.bin"), QStringLiteral("MCU")),
                file(QStringLiteral("fpga.bin"), QStringLiteral("FPGA")),
                file(QStringLiteral("image.bin"), QStringLiteral("ImageLib"))}}};
}

bool makePackage(const QTemporaryDir &dir, int nModules, const QString &packagePath)
{
    QJsonArray modules;
    for (int i = 0; i < nModules; ++i)
        modules.append(module(i));
    const QString descriptionPath = dir.filePath(QStringLiteral("package.json"));
    QFile description(descriptionPath);
    if (!description.open(QIODevice::WriteOnly)
        || description.write(QJsonDocument(QJsonObject {{QStringLiteral("modules"), modules}}).toJson()) < 0)
        return false;
    description.close();
    return QProcess::execute(QStringLiteral(FWPKG_BINARY),
               {QStringLiteral("make-package"), descriptionPath, QStringLiteral("-o"), packagePath})
        == 0;
}

QString output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitCode() == 0
        ? QString::fromUtf8(process.readAllStandardOutput())
        : QString();
}

// Both programs must see every module, or their times say nothing about each other.
bool bothSeeEveryModule(const QString &packagePath, int nModules)
{
    const QJsonObject report
        = QJsonDocument::fromJson(output(QStringLiteral(FWPKG_BINARY),
                                      {QStringLiteral("inspect"), packagePath, QStringLiteral("--json")})
                                      .toUtf8())
              .object();
    return report.value(QLatin1String("modules")).toArray().size() == nModules
        && output(QStringLiteral(XMLPASS_BINARY), {packagePath})
               .startsWith(QStringLiteral("%1 modules").arg(nModules));
}

// The shortest of nRounds runs of each program, taken in turns.
std::optional<std::pair<double, double>> fastestRuns(const QStringList &inspect, const QStringList &xmlPass)
{
    double dInspect = 1e9;
    double dXmlPass = 1e9;
    for (int nRound = 0; nRound < nRounds; ++nRound) {
        const std::optional<Bench::TimedRun> byInspect = Bench::timedRun(inspect);
        const std::optional<Bench::TimedRun> byXmlPass = Bench::timedRun(xmlPass);
        if (!byInspect || !byInspect->succeeded() || !byXmlPass || !byXmlPass->succeeded())
            return std::nullopt;
        dInspect = std::min(dInspect, byInspect->dSeconds);
        dXmlPass = std::min(dXmlPass, byXmlPass->dSeconds);
    }
    return std::make_pair(dInspect, dXmlPass);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "bench_packageread: cannot make a temporary folder\n");
        return 1;
    }
    for (int nModules : {400, 4000}) {
        std::fprintf(stderr, "bench_packageread: %d modules\n", nModules);
        const QString packagePath = dir.filePath(QStringLiteral("package-%1").arg(nModules));
        if (!makePackage(dir, nModules, packagePath) || !bothSeeEveryModule(packagePath, nModules)) {
            std::fprintf(
                stderr, "bench_packageread: the %d-module package cannot be made or read\n", nModules);
            return 1;
        }
        const std::optional<std::pair<double, double>> seconds
            = fastestRuns({QStringLiteral(FWPKG_BINARY), QStringLiteral("inspect"), packagePath},
                {QStringLiteral(XMLPASS_BINARY), packagePath});
        if (!seconds) {
            std::fprintf(stderr, "bench_packageread: a run of the %d-module package failed\n", nModules);
            return 1;
        }
        Bench::ResultRow {QStringLiteral("fwpkg inspect, %1 modules").arg(nModules), seconds->first * 1000,
            QStringLiteral("QXmlStreamReader pass, same listing"), seconds->second * 1000,
            QStringLiteral("ms")}
            .print();
    }
    Bench::printNote(QStringLiteral("inspect: the shortest of %1 runs of each program, process start to end; "
                                    "each module has restart commands and three files")
                         .arg(nRounds));
    return 0;
}
