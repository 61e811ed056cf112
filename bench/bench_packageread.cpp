// `fwpkg inspect` of generated package folders of 400 and 4000 modules against a bare
// QXmlStreamReader pass over the same files with the same folder listing (baseline_xmlpass):
// what the package reader costs on top of reading the XML. These packages have no checksum
// list; a third row inspects the 4000 modules with theirs, which inspect proves file by file,
// against the bare pass and sha256sum -c of the same list, one after the other. inspect reads the
// descriptions on all cores; a fourth row measures the 4000 modules with inspect and the bare pass
// both held to one core, which is what the reading costs as work rather than as waiting.

#include <support/resultrow.h>
#include <support/timedrun.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>

#include <sched.h>

namespace {

const int nRounds = 5;
const int nListedModules = 4000;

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

// With bListed, the checksum list make-package writes stays in the package.
bool makePackage(const QTemporaryDir &dir, int nModules, bool bListed, const QString &packagePath)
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
        == 0
        && (bListed || QFile::remove(packagePath + QStringLiteral("/SHA256SUMS")));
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

// The seconds of a run of every program in turn, one after the other.
std::optional<double> runInTurn(const QList<QStringList> &programs)
{
    double dSeconds = 0;
    for (const QStringList &program : programs) {
        const std::optional<Bench::TimedRun> run = Bench::timedRun(program);
        if (!run || !run->succeeded())
            return std::nullopt;
        dSeconds += run->dSeconds;
    }
    return dSeconds;
}

// The shortest of nRounds runs of inspect and of the baseline's programs, taken in turns.
std::optional<std::pair<double, double>> fastestRuns(
    const QStringList &inspect, const QList<QStringList> &baseline)
{
    double dInspect = 1e9;
    double dBaseline = 1e9;
    for (int nRound = 0; nRound < nRounds; ++nRound) {
        const std::optional<double> byInspect = runInTurn({inspect});
        const std::optional<double> byBaseline = runInTurn(baseline);
        if (!byInspect || !byBaseline)
            return std::nullopt;
        dInspect = std::min(dInspect, *byInspect);
        dBaseline = std::min(dBaseline, *byBaseline);
    }
    return std::make_pair(dInspect, dBaseline);
}

QStringList xmlPass(const QString &packagePath)
{
    return {QStringLiteral(XMLPASS_BINARY), packagePath};
}

QStringList sha256sum(const QString &packagePath)
{
    return {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
        QStringLiteral("cd \"$0\" && sha256sum --quiet -c SHA256SUMS"), packagePath};
}

// Holds this process, and so the programs it starts, to one of the cores it may run on, for as
// long as it lives.
class OneCore
{
public:
    OneCore()
    {
        m_bHeld = sched_getaffinity(0, sizeof(m_all), &m_all) == 0;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int nCpu = CPU_SETSIZE - 1; m_bHeld && nCpu >= 0; --nCpu) {
            if (CPU_ISSET(nCpu, &m_all)) {
                CPU_SET(nCpu, &one);
                m_bHeld = sched_setaffinity(0, sizeof(one), &one) == 0;
                break;
            }
        }
    }
    ~OneCore()
    {
        if (m_bHeld)
            sched_setaffinity(0, sizeof(m_all), &m_all);
    }
    bool isHeld() const { return m_bHeld; }

private:
    cpu_set_t m_all;
    bool m_bHeld = false;
};

// One row: inspect of a package of nModules against the baseline's programs, on all cores or
// both held to one. The package is made by the first row that needs it.
bool measure(const QTemporaryDir &dir, int nModules, bool bListed, bool bOneCore = false)
{
    std::fprintf(stderr, "bench_packageread: %d modules%s%s\n", nModules, bListed ? ", checksum list" : "",
        bOneCore ? ", one core" : "");
    const QString packagePath = dir.filePath(
        QStringLiteral("package-%1%2").arg(nModules).arg(bListed ? QStringLiteral("-listed") : QString()));
    const bool bMade = QFileInfo::exists(packagePath) || makePackage(dir, nModules, bListed, packagePath);
    if (!bMade || !bothSeeEveryModule(packagePath, nModules)) {
        std::fprintf(stderr, "bench_packageread: the %d-module package cannot be made or read\n", nModules);
        return false;
    }
    QList<QStringList> baseline {xmlPass(packagePath)};
    if (bListed)
        baseline.append(sha256sum(packagePath));
    std::optional<OneCore> oneCore;
    if (bOneCore && !oneCore.emplace().isHeld()) {
        std::fprintf(stderr, "bench_packageread: cannot hold the runs to one core\n");
        return false;
    }
    const std::optional<std::pair<double, double>> seconds
        = fastestRuns({QStringLiteral(FWPKG_BINARY), QStringLiteral("inspect"), packagePath}, baseline);
    if (!seconds) {
        std::fprintf(stderr, "bench_packageread: a run of the %d-module package failed\n", nModules);
        return false;
    }
    const QString where = bOneCore ? QStringLiteral(", one core") : QString();
    Bench::ResultRow {QStringLiteral("fwpkg inspect, %1 modules%2%3")
                          .arg(nModules)
                          .arg(bListed ? QStringLiteral(", listed") : QString(), where),
        seconds->first * 1000,
        (bListed ? QStringLiteral("XML pass + sha256sum -c")
                 : QStringLiteral("QXmlStreamReader pass, same listing"))
            + where,
        seconds->second * 1000, QStringLiteral("ms")}
        .print();
    return true;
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
        if (!measure(dir, nModules, false))
            return 1;
    }
    if (!measure(dir, nListedModules, true) || !measure(dir, 4000, false, true))
        return 1;
    Bench::printNote(QStringLiteral("inspect: the shortest of %1 runs of each program, process start to end; "
                                    "each module has restart commands and three files; the listed row's "
                                    "baseline is the XML pass and sha256sum -c run one after the other; "
                                    "inspect reads the descriptions on all cores, the bare pass on one, so "
                                    "only the one-core row, where both are held to one core, compares the "
                                    "work")
                         .arg(nRounds));
    return 0;
}
