// `fwpkg upload` to 250 simulated devices, 16, 32 and 64 at a time, with a 16 MiB image: the
// whole fleet's time against one device's time × 250 / K, fwpkg's peak memory against an upload
// to one device, and the time the healthy devices take when every eighth is faulted (silent,
// refusing, failing a section) against the time of a fleet without faults, 64 at a time.

#include <support/imagefile.h>
#include <support/resultrow.h>
#include <support/timedrun.h>

#include <devicesim/simulator.h>

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int nDevices = 250;
constexpr int nImageMiB = 16;
const int parallels[] = {16, 32, 64};
constexpr int nFaultedParallel = 64;
// Short, so that a silent device is given up on within the bench's time; the faulted fleet's
// healthy devices wait behind it for no longer.
constexpr int nSilenceLimitMs = 5000;

enum class Fault { None, Silent, Refuses, FailsSection };

// 127.0.1.1 to 127.0.1.250; no test or other benchmark listens there.
QString deviceAddress(int nIndex)
{
    return QStringLiteral("127.0.1.%1").arg(nIndex + 1);
}

// Every eighth device is faulted, the faults in turn.
Fault faultOf(int nIndex)
{
    if (nIndex % 8 != 7)
        return Fault::None;
    switch ((nIndex / 8) % 3) {
    case 0:
        return Fault::Silent;
    case 1:
        return Fault::Refuses;
    default:
        return Fault::FailsSection;
    }
}

// The devices of one measurement, each counting its finished upgrades.
class Fleet
{
public:
    bool start(int nCount, bool bFaulted)
    {
        for (int nIndex = 0; nIndex < nCount; ++nIndex) {
            DeviceSim::SimulatorOptions options;
            options.address = deviceAddress(nIndex);
            options.ratePerSecond = 1000;
            options.restartMs = 300;
            options.workers = 6;
            const Fault fault = bFaulted ? faultOf(nIndex) : Fault::None;
            if (fault == Fault::Silent)
                options.bUploadStall = true;
            else if (fault == Fault::Refuses)
                options.uploadStatus = 503;
            else if (fault == Fault::FailsSection)
                options.failSection.code = 0x11;
            auto pDevice = std::make_unique<DeviceSim::Simulator>(options);
            if (fault == Fault::None) {
                ++nHealthy;
                QObject::connect(
                    pDevice.get(), &DeviceSim::Simulator::sig_upgradeFinished, pDevice.get(),
                    [this] { ++nHealthyFinished; }, Qt::DirectConnection);
            }
            QString error;
            if (!pDevice->start(&error)) {
                std::fprintf(stderr, "bench_fleet: %s\n", qPrintable(error));
                return false;
            }
            devices.push_back(std::move(pDevice));
        }
        return true;
    }

    QStringList arguments(int nParallel, const QString &requestPath, const QString &imagePath) const
    {
        QStringList list {QStringLiteral(FWPKG_BINARY), QStringLiteral("upload"), QStringLiteral("--json"),
            QStringLiteral("--parallel"), QString::number(nParallel), QStringLiteral("--silence"),
            QString::number(nSilenceLimitMs / 1000.0), QStringLiteral("--request"), requestPath};
        for (const auto &pDevice : devices)
            list += {QStringLiteral("--device"), pDevice->options().address};
        return list + QStringList {imagePath};
    }

    bool healthyDone() const { return nHealthyFinished >= nHealthy; }

private:
    std::vector<std::unique_ptr<DeviceSim::Simulator>> devices;
    int nHealthy = 0;
    std::atomic<int> nHealthyFinished {0};
};

// Timed until every healthy device has reported its end; the faulted ones may take longer.
std::optional<Bench::TimedRun> runFleet(
    int nCount, int nParallel, bool bFaulted, const QString &requestPath, const QString &imagePath)
{
    std::fprintf(stderr, "bench_fleet: %d devices, %d at a time%s\n", nCount, nParallel,
        bFaulted ? ", every eighth faulted" : "");
    Fleet fleet;
    if (!fleet.start(nCount, bFaulted))
        return std::nullopt;
    std::optional<Bench::TimedRun> run = Bench::timedRun(
        fleet.arguments(nParallel, requestPath, imagePath), [&fleet] { return fleet.healthyDone(); });
    // A faulted fleet fails as a whole; what counts here is that its healthy devices finished.
    if (!run || !fleet.healthyDone() || (!bFaulted && !run->succeeded()))
        return std::nullopt;
    return run;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("corvale.devicesim.debug=false"));
    QTemporaryDir dir;
    // The runs go into a history of the benchmark's own, not the user's.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    const QString requestPath = dir.filePath(QStringLiteral("request.json"));
    const QString headerPath = dir.filePath(QStringLiteral("header.json"));
    const QString imagePath = dir.filePath(QStringLiteral("fleet.img"));
    // One input card with two sections.
    if (!dir.isValid()
        || !Bench::writeFile(requestPath, R"([{"deviceId": 2, "upgradeType": 1, "filePath": "", "reboot": 1,
            "deleteUpgradeFile": 1, "inputCard": [{"slotId": 0, "modelId": 42,
            "sections": [{"code": 17, "timeout": 60}, {"code": 33, "timeout": 60}]}]}])")
        || !Bench::writeFile(headerPath, R"([{"version": "V1.0.0.0", "inputCard": [{"modelId": 42,
            "sections": [{"code": 17}, {"code": 33}]}]}])")
        || !Bench::makeImage(QStringLiteral(FWPKG_BINARY), headerPath, nImageMiB, imagePath)) {
        std::fprintf(stderr, "bench_fleet: cannot write the image and its documents\n");
        return 1;
    }

    // A device's time depends on where its end falls between two polls a second apart; the
    // middle of three runs is one device's time, where a single run may be a lucky or an
    // unlucky one.
    std::vector<std::optional<Bench::TimedRun>> singles;
    for (int nRun = 0; nRun < 3; ++nRun)
        singles.push_back(runFleet(1, 1, false, requestPath, imagePath));
    const auto failed = [](const std::optional<Bench::TimedRun> &run) { return !run; };
    if (std::any_of(singles.cbegin(), singles.cend(), failed)) {
        std::fprintf(stderr, "bench_fleet: an upgrade of one device did not finish\n");
        return 1;
    }
    std::sort(singles.begin(), singles.end(),
        [](const std::optional<Bench::TimedRun> &a, const std::optional<Bench::TimedRun> &b) {
            return a->dSeconds < b->dSeconds;
        });
    const std::optional<Bench::TimedRun> &single = singles[1];
    std::vector<std::optional<Bench::TimedRun>> wholes;
    for (int nParallel : parallels)
        wholes.push_back(runFleet(nDevices, nParallel, false, requestPath, imagePath));
    const std::optional<Bench::TimedRun> faulted
        = runFleet(nDevices, nFaultedParallel, true, requestPath, imagePath);
    if (!faulted || std::any_of(wholes.cbegin(), wholes.cend(), failed)) {
        std::fprintf(stderr, "bench_fleet: a fleet did not finish on its healthy devices\n");
        return 1;
    }

    for (size_t i = 0; i < wholes.size(); ++i) {
        const int nParallel = parallels[i];
        Bench::ResultRow {QStringLiteral("fwpkg upload to %1 devices, %2 at once, %3 MiB image")
                              .arg(nDevices)
                              .arg(nParallel)
                              .arg(nImageMiB),
            wholes[i]->dSeconds, QStringLiteral("one device x %1 / %2").arg(nDevices).arg(nParallel),
            single->dSeconds * nDevices / nParallel, QStringLiteral("s")}
            .print();
    }
    const Bench::TimedRun &widest = *wholes.back();
    Bench::ResultRow {
        QStringLiteral("fwpkg upload peak RSS, %1 devices, %2 at once").arg(nDevices).arg(nFaultedParallel),
        widest.nPeakKiB / 1024.0, QStringLiteral("one device"), single->nPeakKiB / 1024.0,
        QStringLiteral("MiB")}
        .print();
    const int nFaulted = nDevices / 8;
    Bench::ResultRow {QStringLiteral("the %1 healthy of %2 devices, %3 faulted, %4 at once")
                          .arg(nDevices - nFaulted)
                          .arg(nDevices)
                          .arg(nFaulted)
                          .arg(nFaultedParallel),
        faulted->dSeconds, QStringLiteral("%1 devices, none faulted").arg(nDevices), widest.dSeconds,
        QStringLiteral("s")}
        .print();
    Bench::printNote(
        QStringLiteral("fleet: peak RSS grows by %1 MiB per device under way beyond the first "
                       "(goal: at most 2); a faulted device is silent, refuses the upload or "
                       "fails a section, every eighth device; a silent one is given up on "
                       "after %2 s; times until every healthy device has reported its end; one device's time "
                       "the middle of three runs")
            .arg((widest.nPeakKiB - single->nPeakKiB) / 1024.0 / (nFaultedParallel - 1), 0, 'f', 2)
            .arg(nSilenceLimitMs / 1000));
    return 0;
}
