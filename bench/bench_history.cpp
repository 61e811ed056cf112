// What recording a loader run in the upgrade history costs per part: a run of 30 parts into an
// SQLite file (WAL, every record committed), beside the same run with the history off.
#include "support/resultrow.h"

#include <firmwarecfg/history/historylocation.h>
#include <firmwarecfg/logic/historyrecorder.h>
#include <firmwarecfg/logic/runrecorder.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace FirmwareCfg::Internal;

namespace {
const int nParts = 30;
const int nRuns = 20;

UpgradePlan plan()
{
    UpgradePlan plan;
    for (int nPart = 0; nPart < nParts; ++nPart)
        plan.addPart(QStringLiteral("In%1").arg(nPart / 3 + 1), QStringLiteral("FPGA%1").arg(nPart % 3),
            QStringLiteral("V1.0.0"), QStringLiteral("V2.0.0"));
    return plan;
}

// Milliseconds per part of nRuns runs, each as the page records it: the start, each item's start
// and end, the run's end and the versions read back.
double msPerPart(std::unique_ptr<HistoryRecorder> pHistory, const QString &packagePath)
{
    RunRecorder recorder(std::move(pHistory));
    const UpgradePlan runPlan = plan();
    QList<QStringList> paths;
    for (const UpgradePlan::Part &part : runPlan.parts())
        paths.append({QStringLiteral("HDMI 4K Input"), part.strItem, part.strComponent});
    RollCall rollCall;
    for (const UpgradePlan::Part &part : runPlan.parts())
        rollCall.append({{part.strItem, part.strComponent}, part.strFrom, part.strTo, part.strTo});
    QElapsedTimer timer;
    timer.start();
    for (int nRun = 0; nRun < nRuns; ++nRun) {
        QString error;
        if (!recorder.beginLoaderRun({QStringLiteral("Hall A"), QStringLiteral("VX800-0001"),
                                         QStringLiteral("127.0.0.1"), QStringLiteral("0x1A")},
                {packagePath, {}}, QStringLiteral("device"), runPlan, paths, &error)) {
            std::fprintf(stderr, "bench_history: %s\n", qPrintable(error));
            return -1;
        }
        for (int nItem = 0; nItem < nParts / 3; ++nItem) {
            UpDataItem item;
            item.strName = QStringLiteral("In%1").arg(nItem + 1);
            recorder.itemStarted(item);
            recorder.itemEnded(item, true);
        }
        recorder.loaderRunEnded(true, QString());
        recorder.versionsRead(rollCall, {});
    }
    return double(timer.nsecsElapsed()) / 1e6 / (nRuns * nParts);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    HistoryLocation location;
    QString error;
    if (!dir.isValid()
        || !HistoryLocation::fromText(dir.filePath(QStringLiteral("h.sqlite")), &location, &error))
        return 1;
    // A package folder's checksum list, whose digest each run records.
    QDir().mkpath(dir.filePath(QStringLiteral("package")));
    QFile list(dir.filePath(QStringLiteral("package/SHA256SUMS")));
    if (!list.open(QIODevice::WriteOnly) || list.write(QByteArray(64, 'a') + "  PackageCfg.xml\n") <= 0)
        return 1;
    list.close();
    const QString packagePath = dir.filePath(QStringLiteral("package"));
    double dRecorded = 1e9;
    double dOff = 1e9;
    // Best of three, in turns.
    for (int nTurn = 0; nTurn < 3; ++nTurn) {
        auto pOn = std::make_unique<HistoryRecorder>();
        pOn->setLocation(location);
        const double dOn = msPerPart(std::move(pOn), packagePath);
        auto pOff = std::make_unique<HistoryRecorder>();
        pOff->setOff(true);
        const double dWithout = msPerPart(std::move(pOff), packagePath);
        if (dOn < 0 || dWithout < 0)
            return 1;
        dRecorded = qMin(dRecorded, dOn);
        dOff = qMin(dOff, dWithout);
    }
    Bench::ResultRow {QStringLiteral("history: a 30-part loader run recorded, per part"), dRecorded,
        QStringLiteral("the same run, history off"), dOff, QStringLiteral("ms")}
        .print();
    Bench::printNote(
        QStringLiteral("bench_history: best of 3 turns of 20 runs; each part is its start, its "
                       "end and its version after, each one committed to an SQLite file in WAL mode"));
    return 0;
}
