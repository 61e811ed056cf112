// `fwpkg upload` against two baselines, `curl -F` and a bare Qt multipart upload, each posting
// the same 256 MiB image to the same simulated device; and fwpkg's peak memory for a 256 MiB
// image against a 16 MiB one: the image is streamed, so its memory must not grow with it.

#include <support/imagefile.h>
#include <support/resultrow.h>
#include <support/timedrun.h>

#include <devicesim/simulator.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

const QString deviceAddress = QStringLiteral("127.0.0.201");
const qint64 MiB = 1 << 20;
const int nRounds = 5;

// The arguments of one client's upload of an image.
using Client = std::function<QStringList(const QString &imagePath)>;

struct Documents
{
    QString requestPath;
    QString headerPath;
};

// A request for one input card section, and the header of an image that carries it.
bool writeDocuments(const Documents &documents)
{
    return Bench::writeFile(
               documents.requestPath, R"([{"deviceId": 2, "upgradeType": 1, "filePath": "", "reboot": 1,
                                      "deleteUpgradeFile": 1, "inputCard": [{"slotId": 0, "modelId": 42,
                                      "sections": [{"code": 17, "timeout": 60}]}]}])")
        && Bench::writeFile(documents.headerPath, R"([{"version": "V1.0.0.0", "inputCard": [{"modelId": 42,
                                     "sections": [{"code": 17}]}]}])");
}

// Runs one upload, timed until the device has read all of it; empty unless the client
// succeeded and the device accepted the whole image.
std::optional<Bench::TimedRun> upload(
    const Client &client, const QString &imagePath, const DeviceSim::Simulator &device)
{
    const qint64 nBefore = device.uploadCount();
    const std::optional<Bench::TimedRun> run
        = Bench::timedRun(client(imagePath), [&device, nBefore] { return device.uploadCount() > nBefore; });
    const QList<DeviceSim::UploadRecord> uploads = device.uploads();
    if (!run || !run->succeeded() || device.uploadCount() != nBefore + 1 || uploads.last().status != 200
        || uploads.last().part("file").size != QFileInfo(imagePath).size())
        return std::nullopt;
    return run;
}

// fwpkg follows the upgrade to its end, after which the device restarts and takes nothing.
void waitForRestart(const DeviceSim::Simulator &device)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(device.options().restartMs + 200));
}

double mebibytes(long nKiB)
{
    return nKiB / 1024.0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("corvale.devicesim.debug=false"));
    QTemporaryDir dir;
    // The runs go into a history of the benchmark's own, not the user's.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    const Documents documents {
        dir.filePath(QStringLiteral("request.json")), dir.filePath(QStringLiteral("header.json"))};
    if (!dir.isValid() || !writeDocuments(documents)) {
        std::fprintf(stderr, "bench_upload: cannot write to a temporary folder\n");
        return 1;
    }
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    if (curl.isEmpty()) {
        std::fprintf(stderr, "bench_upload: curl is not installed\n");
        return 1;
    }

    DeviceSim::SimulatorOptions options;
    options.address = deviceAddress;
    options.ratePerSecond = 1000;
    options.restartMs = 300;
    DeviceSim::Simulator device(options);
    QString error;
    if (!device.start(&error)) {
        std::fprintf(stderr, "bench_upload: %s\n", qPrintable(error));
        return 1;
    }

    const QString url = QStringLiteral("http://%1:8080/uploadUpgrade").arg(deviceAddress);
    const Client fwpkg = [&documents](const QString &imagePath) {
        return QStringList {QStringLiteral(FWPKG_BINARY), QStringLiteral("upload"),
            QStringLiteral("--device"), deviceAddress, QStringLiteral("--request"), documents.requestPath,
            imagePath};
    };
    const Client curlForm = [&](const QString &imagePath) {
        return QStringList {curl, QStringLiteral("-sS"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
            QStringLiteral("-F"), QStringLiteral("text=@%1").arg(documents.requestPath), QStringLiteral("-F"),
            QStringLiteral("file=@%1").arg(imagePath), url};
    };
    const Client qtMultipart = [&](const QString &imagePath) {
        return QStringList {QStringLiteral(QTUPLOAD_BINARY), url, documents.requestPath, imagePath};
    };

    const QString smallImage = dir.filePath(QStringLiteral("image-16.img"));
    const QString largeImage = dir.filePath(QStringLiteral("image-256.img"));
    if (!Bench::makeImage(QStringLiteral(FWPKG_BINARY), documents.headerPath, 16, smallImage)
        || !Bench::makeImage(QStringLiteral(FWPKG_BINARY), documents.headerPath, 256, largeImage)) {
        std::fprintf(stderr, "bench_upload: cannot make the images\n");
        return 1;
    }
    const double dLargeMiB = QFileInfo(largeImage).size() / double(MiB);

    double dFwpkgSeconds = 1e9, dCurlSeconds = 1e9, dQtSeconds = 1e9;
    long nSmallPeakKiB = 0, nLargePeakKiB = 0;
    for (int nRound = 1; nRound <= nRounds; ++nRound) {
        std::fprintf(stderr, "bench_upload: round %d of %d\n", nRound, nRounds);
        const std::optional<Bench::TimedRun> small = upload(fwpkg, smallImage, device);
        waitForRestart(device);
        const std::optional<Bench::TimedRun> byFwpkg = upload(fwpkg, largeImage, device);
        waitForRestart(device);
        const std::optional<Bench::TimedRun> byCurl = upload(curlForm, largeImage, device);
        const std::optional<Bench::TimedRun> byQt = upload(qtMultipart, largeImage, device);
        if (!small || !byFwpkg || !byCurl || !byQt) {
            std::fprintf(stderr, "bench_upload: an upload failed or did not reach the device whole\n");
            return 1;
        }
        nSmallPeakKiB = std::max(nSmallPeakKiB, small->nPeakKiB);
        nLargePeakKiB = std::max(nLargePeakKiB, byFwpkg->nPeakKiB);
        dFwpkgSeconds = std::min(dFwpkgSeconds, byFwpkg->dSeconds);
        dCurlSeconds = std::min(dCurlSeconds, byCurl->dSeconds);
        dQtSeconds = std::min(dQtSeconds, byQt->dSeconds);
    }
    device.stop();

    const QString name = QStringLiteral("fwpkg upload, 256 MiB image");
    Bench::ResultRow {name, dLargeMiB / dFwpkgSeconds, QStringLiteral("curl -F"), dLargeMiB / dCurlSeconds,
        QStringLiteral("MiB/s")}
        .print();
    Bench::ResultRow {name, dLargeMiB / dFwpkgSeconds,
        QStringLiteral("QHttpMultiPart + QNetworkAccessManager"), dLargeMiB / dQtSeconds,
        QStringLiteral("MiB/s")}
        .print();
    Bench::ResultRow {QStringLiteral("fwpkg upload peak RSS, 256 MiB image"), mebibytes(nLargePeakKiB),
        QStringLiteral("16 MiB image"), mebibytes(nSmallPeakKiB), QStringLiteral("MiB")}
        .print();
    Bench::printNote(QStringLiteral("upload: the best of %1 rounds, each client timed from its start until "
                                    "the simulated device on %2 has read the whole upload; peak RSS the "
                                    "largest of the rounds")
                         .arg(nRounds)
                         .arg(deviceAddress));
    return 0;
}
