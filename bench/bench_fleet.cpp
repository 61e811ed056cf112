// `fwpkg upload` to 64 simulated devices at once, 8 at a time, with a 32 MiB image: the whole
// fleet's time against one device's time × 64 / 8, fwpkg's peak memory against an upload to one
// device, and the time the 56 healthy devices take when 8 others are faulted (silent, refusing,
// failing a section) against the time of a fleet without faults.

#include <support/imagefile.h>
#include <support/resultrow.h>
#include <support/timedrun.h>

#include <devicesim/simulator.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int nDevices = 64;
constexpr int nParallel = 8;
constexpr int nImageMiB = 32;
// Short, so that a silent device is given up on within the bench's time; the faulted fleet's
// healthy devices wait behind it for no longer.
constexpr int nSilenceLimitMs = 5000;

enum class Fault { None, Silent, Refuses, FailsSection };

// 127.0.1.1 to 127.0.1.64; no test or other benchmark listens there.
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

    QStringList arguments(const QString &requestPath, const QString &imagePath) const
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
    int nCount, bool bFaulted, const QString &requestPath, const QString &imagePath)
{
    Fleet fleet;
    if (!fleet.start(nCount, bFaulted))
        return std::nullopt;
    std::optional<Bench::TimedRun> run
        = Bench::timedRun(fleet.arguments(requestPath, imagePath), [&fleet] { return fleet.healthyDone(); });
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

    std::fprintf(stderr, "bench_fleet: one device\n");
    const std::optional<Bench::TimedRun> single = runFleet(1, false, requestPath, imagePath);
    std::fprintf(stderr, "bench_fleet: %d devices, %d at a time\n", nDevices, nParallel);
    const std::optional<Bench::TimedRun> whole = runFleet(nDevices, false, requestPath, imagePath);
    std::fprintf(stderr, "bench_fleet: %d devices, 8 of them faulted\n", nDevices);
    const std::optional<Bench::TimedRun> faulted = runFleet(nDevices, true, requestPath, imagePath);
    if (!single || !whole || !faulted) {
        std::fprintf(stderr, "bench_fleet: a fleet did not finish on its healthy devices\n");
        return 1;
    }

    const QString fleetName = QStringLiteral("fwpkg upload to %1 devices, %2 at once, %3 MiB image")
                                  .arg(nDevices)
                                  .arg(nParallel)
                                  .arg(nImageMiB);
    Bench::ResultRow {fleetName, whole->dSeconds,
        QStringLiteral("one device × %1 / %2").arg(nDevices).arg(nParallel),
        single->dSeconds * nDevices / nParallel, QStringLiteral("s")}
        .print();
    Bench::ResultRow {
        QStringLiteral("fwpkg upload peak RSS, %1 devices, %2 at once").arg(nDevices).arg(nParallel),
        whole->nPeakKiB / 1024.0, QStringLiteral("one device"), single->nPeakKiB / 1024.0,
        QStringLiteral("MiB")}
        .print();
    Bench::ResultRow {QStringLiteral("the 56 healthy of %1 devices, 8 faulted").arg(nDevices),
        faulted->dSeconds, QStringLiteral("%1 devices, none faulted").arg(nDevices), whole->dSeconds,
        QStringLiteral("s")}
        .print();
    Bench::printNote(QStringLiteral("fleet: peak RSS grows by %1 MiB per device under way beyond the first "
                                    "(goal: at most 2); a faulted device is silent, refuses the upload or "
                                    "fails a section, every eighth device; a silent one is given up on "
                                    "after %2 s; times until every healthy device has reported its end")
                         .arg((whole->nPeakKiB - single->nPeakKiB) / 1024.0 / (nParallel - 1), 0, 'f', 2)
                         .arg(nSilenceLimitMs / 1000));
    return 0;
}
