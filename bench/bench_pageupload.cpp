// Uploads the same 256 MiB network-upgrade image to one simulated device by the firmware page
// inside the demo host and by `fwpkg upload`, the headless client, in turns, and compares the
// rates at which the device received them. The host runs a scripted Machine Update on the
// offscreen platform with the round progress indicator in view, animating as the upload goes (on
// a network device the first press after the image is chosen unchecks the tree, the second
// upgrades). It also compares the host's peak memory for the 256 MiB image with that for a 1 MiB
// one: the page streams the image from its file, so the host must not grow with the image.

#include <support/imagefile.h>
#include <support/resultrow.h>
#include <support/timedrun.h>

#include <devicesim/simulator.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

namespace {

const QString deviceAddress = QStringLiteral("127.0.0.202");
const QString deviceSerial = QStringLiteral("NX-BENCH");
const qint64 MiB = 1 << 20;
constexpr qint64 largeMiB = 256;
constexpr int nRounds = 5;

// The NX-200's main controller and backplane, which a Machine Update of a device without cards
// writes, and the request the page sends for them.
const char *const imageHeader = R"([{"version": "V1.0.0.0",
    "mainControl": [{"modelId": 12545, "sections": [{"code": 81}, {"code": 33}]}],
    "backPlane": [{"modelId": 12546, "sections": [{"code": 20}, {"code": 36}]}]}])";
const char *const request = R"([{"deviceId": 2, "upgradeType": 1, "filePath": "", "reboot": 1,
    "deleteUpgradeFile": 1,
    "backPlane": [{"slotId": 0, "modelId": 12546,
                   "sections": [{"code": 36, "timeout": 60}, {"code": 20, "timeout": 60}]}],
    "mainControl": [{"slotId": 0, "modelId": 12545,
                     "sections": [{"code": 81, "timeout": 60}, {"code": 33, "timeout": 60}]}]}])";

struct Upload
{
    double dMiBPerSecond = 0; // as the device received it
    long nPeakKiB = 0; // of the uploading process
};

// The host talks to the bench's own simulator of the device.
QByteArray siteDocument(int nRestartMs)
{
    const QJsonObject config {{QStringLiteral("modelName"), QStringLiteral("NX-200")},
        {QStringLiteral("upgradeMode"), 1}, {QStringLiteral("controllerType"), 1}};
    const QJsonObject device {{QStringLiteral("description"), QStringLiteral("Corvale NX-200 Bench")},
        {QStringLiteral("ip"), deviceAddress}, {QStringLiteral("sn"), deviceSerial},
        {QStringLiteral("id"), 2}, {QStringLiteral("modelId"), 0x3101}, {QStringLiteral("active"), true},
        {QStringLiteral("config"), config}};
    const QJsonObject site {
        {QStringLiteral("timing"), QJsonObject {{QStringLiteral("restartMs"), nRestartMs}}},
        {QStringLiteral("devices"), QJsonArray {device}}};
    return QJsonDocument(site).toJson();
}

double mebibytes(long nKiB)
{
    return nKiB / 1024.0;
}

class PageUploadBench
{
public:
    PageUploadBench(const QTemporaryDir &dir, const DeviceSim::Simulator &device);

    bool writeDocuments() const;
    bool makeImage(qint64 nMiB) const;
    std::optional<Upload> uploadByPage() const;
    std::optional<Upload> uploadByFwpkg() const;

private:
    std::optional<Upload> upload(const QStringList &client) const;

    const DeviceSim::Simulator &device;
    const QString sitePath;
    const QString requestPath;
    const QString headerPath;
    const QString imagePath;
};

PageUploadBench::PageUploadBench(const QTemporaryDir &dir, const DeviceSim::Simulator &device)
    : device(device)
    , sitePath(dir.filePath(QStringLiteral("site.json")))
    , requestPath(dir.filePath(QStringLiteral("request.json")))
    , headerPath(dir.filePath(QStringLiteral("header.json")))
    , imagePath(dir.filePath(QStringLiteral("nx200.img")))
{ }

bool PageUploadBench::writeDocuments() const
{
    return Bench::writeFile(sitePath, siteDocument(device.options().restartMs))
        && Bench::writeFile(requestPath, request) && Bench::writeFile(headerPath, imageHeader);
}

bool PageUploadBench::makeImage(qint64 nMiB) const
{
    return Bench::makeImage(QStringLiteral(FWPKG_BINARY), headerPath, nMiB, imagePath);
}

std::optional<Upload> PageUploadBench::uploadByPage() const
{
    return upload({QStringLiteral(ZEPHON_BINARY), QStringLiteral("--site"), sitePath,
        QStringLiteral("--mode"), QStringLiteral("Firmwarecfg"), QStringLiteral("--device"), deviceSerial,
        QStringLiteral("--package"), imagePath, QStringLiteral("--upgrade"), QStringLiteral("machine")});
}

std::optional<Upload> PageUploadBench::uploadByFwpkg() const
{
    return upload({QStringLiteral(FWPKG_BINARY), QStringLiteral("upload"), QStringLiteral("--device"),
        deviceAddress, QStringLiteral("--request"), requestPath, imagePath});
}

// The client runs to its end: the device has finished the upgrade and the client has seen it.
// Its debug log would bury ./run bench's progress.
std::optional<Upload> PageUploadBench::upload(const QStringList &client) const
{
    const qint64 nBefore = device.uploadCount();
    const std::optional<Bench::TimedRun> run = Bench::timedRun(client, {}, Bench::ErrorOutput::Discarded);
    // The device restarts after the end; the next upload waits for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(device.options().restartMs + 200));
    const QList<DeviceSim::UploadRecord> uploads = device.uploads();
    if (!run || !run->succeeded() || device.uploadCount() != nBefore + 1 || uploads.last().status != 200)
        return std::nullopt;
    const DeviceSim::UploadRecord &received = uploads.last();
    const double dSeconds = std::max<qint64>(1, received.msRead - received.msBegun) / 1000.0;
    return Upload {received.bodySize / double(MiB) / dSeconds, run->nPeakKiB};
}

int fail(const char *text)
{
    std::fprintf(stderr, "bench_pageupload: %s\n", text);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("corvale.devicesim.debug=false"));
    QTemporaryDir dir;
    // The runs go into a history of the benchmark's own, not the user's.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    DeviceSim::SimulatorOptions options;
    options.address = deviceAddress;
    options.ratePerSecond = 1000;
    options.restartMs = 300;
    DeviceSim::Simulator device(options);
    QString error;
    if (!device.start(&error))
        return fail(qPrintable(error));
    const PageUploadBench bench(dir, device);
    if (!dir.isValid() || !bench.writeDocuments())
        return fail("cannot write to a temporary folder");

    if (!bench.makeImage(1))
        return fail("cannot make the 1 MiB image");
    const std::optional<Upload> small = bench.uploadByPage();
    if (!small)
        return fail("the page's upload of the 1 MiB image failed");

    if (!bench.makeImage(largeMiB))
        return fail("cannot make the 256 MiB image");
    Upload bestPage;
    Upload bestFwpkg;
    for (int nRound = 1; nRound <= nRounds; ++nRound) {
        std::fprintf(stderr, "bench_pageupload: round %d of %d\n", nRound, nRounds);
        const std::optional<Upload> byFwpkg = bench.uploadByFwpkg();
        const std::optional<Upload> byPage = bench.uploadByPage();
        if (!byFwpkg || !byPage)
            return fail(byPage ? "fwpkg upload of the 256 MiB image failed"
                               : "the page's upload of the 256 MiB image failed");
        bestFwpkg.dMiBPerSecond = std::max(bestFwpkg.dMiBPerSecond, byFwpkg->dMiBPerSecond);
        bestPage.dMiBPerSecond = std::max(bestPage.dMiBPerSecond, byPage->dMiBPerSecond);
        bestPage.nPeakKiB = std::max(bestPage.nPeakKiB, byPage->nPeakKiB);
    }

    Bench::ResultRow {QStringLiteral("page upload in the host, 256 MiB image"), bestPage.dMiBPerSecond,
        QStringLiteral("fwpkg upload"), bestFwpkg.dMiBPerSecond, QStringLiteral("MiB/s")}
        .print();
    Bench::ResultRow {QStringLiteral("host peak RSS, 256 MiB image"), mebibytes(bestPage.nPeakKiB),
        QStringLiteral("1 MiB image"), mebibytes(small->nPeakKiB), QStringLiteral("MiB")}
        .print();
    Bench::printNote(QStringLiteral("page upload: the best of %1 rounds, fwpkg and the host in turns; each "
                                    "upload timed by the simulated device on %2 from the request's headers "
                                    "to its last byte; the host's peak RSS the largest of the rounds")
                         .arg(nRounds)
                         .arg(deviceAddress));
    device.stop();
    return 0;
}
