// `fwpkg upload` against two baselines, `curl -F` and a bare Qt multipart upload, each posting
// the same 256 MiB image to the same simulated device and to a sink that only reads (so that
// the client's own cost shows); fwpkg once more with an image that has no checksum file, which it
// then reads whole to pin it rather than to check it; against a third baseline that hashes the
// image once, as fwpkg's check must before it connects, then runs curl -F: fwpkg cannot be faster
// than that; and fwpkg's peak memory for a 256 MiB image against a 16 MiB one: the image is
// streamed, so its memory must not grow with it.

#include <support/imagefile.h>
#include <support/resultrow.h>
#include <support/sink.h>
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
#include <vector>

namespace {

const QString deviceAddress = QStringLiteral("127.0.0.201");
const QString sinkAddress = QStringLiteral("127.0.0.205");
const qint64 MiB = 1 << 20;
const int nRounds = 5;

// The arguments of one client's upload of an image.
using Client = std::function<QStringList(const QString &address, const QString &imagePath)>;

struct Documents
{
    QString requestPath;
    QString headerPath;
};

// A request for one input card section, and the header of an image that carries it.
bool writeDocuments(const Documents &documents)
{
    // Both documents must name the same card and section, here model 42 with section 17. If the
    // request cannot be written, the header is not tried.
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
    const std::optional<Bench::TimedRun> run = Bench::timedRun(
        client(deviceAddress, imagePath), [&device, nBefore] { return device.uploadCount() > nBefore; });
    const QList<DeviceSim::UploadRecord> uploads = device.uploads();
    if (!run || !run->succeeded() || device.uploadCount() != nBefore + 1 || uploads.last().status != 200
        || uploads.last().part("file").size != QFileInfo(imagePath).size())
        return std::nullopt;
    return run;
}

// The sink refuses every upload once it has read it; only the bytes it read count.
std::optional<Bench::TimedRun> uploadToSink(
    const Client &client, const QString &imagePath, const Bench::Sink &sink)
{
    const qint64 nBefore = sink.requestCount();
    const std::optional<Bench::TimedRun> run = Bench::timedRun(
        client(sinkAddress, imagePath), [&sink, nBefore] { return sink.requestCount() > nBefore; },
        Bench::ErrorOutput::Discarded);
    if (!run || sink.requestCount() != nBefore + 1 || sink.lastBodyBytes() < QFileInfo(imagePath).size())
        return std::nullopt;
    return run;
}

double rate(double dMiB, const std::optional<Bench::TimedRun> &run)
{
    return dMiB / run->dSeconds;
}

// fwpkg follows the upgrade to its end, after which the device restarts and takes nothing.
void waitForRestart(const DeviceSim::Simulator &device)
{
    // With restartMs at 300 this sleeps 500 ms, the extra 200 being a margin.
    std::this_thread::sleep_for(std::chrono::milliseconds(device.options().restartMs + 200));
}

// curl and the bare Qt client do not follow the upgrade they start: the device ends it on the
// next poll and restarts then. Polled here, so that the next round's first upload is not sent
// into that restart.
void settle(const QString &curl, const DeviceSim::Simulator &device)
{
    waitForRestart(device);
    Bench::timedRun({curl, QStringLiteral("-sS"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
        QStringLiteral("http://%1:8080/getUpgradeRate").arg(deviceAddress)});
    waitForRestart(device);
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
    if (curl.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()) {
        std::fprintf(stderr, "bench_upload: curl or openssl is not installed\n");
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
    Bench::Sink sink;
    if (!sink.start(sinkAddress, 8080)) {
        std::fprintf(stderr, "bench_upload: cannot listen on %s\n", qPrintable(sinkAddress));
        return 1;
    }

    const auto url
        = [](const QString &address) { return QStringLiteral("http://%1:8080/uploadUpgrade").arg(address); };
    const Client fwpkg = [&documents](const QString &address, const QString &imagePath) {
        return QStringList {QStringLiteral(FWPKG_BINARY), QStringLiteral("upload"),
            QStringLiteral("--device"), address, QStringLiteral("--request"), documents.requestPath,
            imagePath};
    };
    // Told not to wait for a "100 Continue" before the body, which the sink does not send.
    const Client curlForm = [&](const QString &address, const QString &imagePath) {
        return QStringList {curl, QStringLiteral("-sS"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
            QStringLiteral("-H"), QStringLiteral("Expect:"), QStringLiteral("-F"),
            QStringLiteral("text=@%1").arg(documents.requestPath), QStringLiteral("-F"),
            QStringLiteral("file=@%1").arg(imagePath), url(address)};
    };
    // One pass of SHA-256 over the image, then the upload: what the check before connecting costs.
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    const Client hashThenCurl = [&](const QString &address, const QString &imagePath) {
        return QStringList {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                   QStringLiteral("\"$0\" dgst -sha256 \"$1\" >/dev/null && shift && exec \"$@\""), openssl,
                   imagePath}
        + curlForm(address, imagePath);
    };
    const Client qtMultipart = [&](const QString &address, const QString &imagePath) {
        return QStringList {QStringLiteral(QTUPLOAD_BINARY), url(address), documents.requestPath, imagePath};
    };

    const QString smallImage = dir.filePath(QStringLiteral("image-16.img"));
    const QString largeImage = dir.filePath(QStringLiteral("image-256.img"));
    const QString uncheckedImage = dir.filePath(QStringLiteral("unchecked-256.img"));
    if (!Bench::makeImage(QStringLiteral(FWPKG_BINARY), documents.headerPath, 16, smallImage)
        || !Bench::makeImage(QStringLiteral(FWPKG_BINARY), documents.headerPath, 256, largeImage)
        || !QFile::copy(largeImage, uncheckedImage)) {
        std::fprintf(stderr, "bench_upload: cannot make the images\n");
        return 1;
    }
    const double dLargeMiB = QFileInfo(largeImage).size() / double(MiB);

    // The best of the rounds for each client and target.
    enum Measure {
        Fwpkg,
        FwpkgUnchecked,
        Curl,
        HashThenCurl,
        Qt,
        FwpkgToSink,
        CurlToSink,
        QtToSink,
        Measures
    };
    std::vector<double> best(Measures, 0.0);
    long nSmallPeakKiB = 0, nLargePeakKiB = 0;
    for (int nRound = 1; nRound <= nRounds; ++nRound) {
        std::fprintf(stderr, "bench_upload: round %d of %d\n", nRound, nRounds);
        const std::optional<Bench::TimedRun> small = upload(fwpkg, smallImage, device);
        waitForRestart(device);
        const std::optional<Bench::TimedRun> byFwpkg = upload(fwpkg, largeImage, device);
        waitForRestart(device);
        const std::optional<Bench::TimedRun> unchecked = upload(fwpkg, uncheckedImage, device);
        waitForRestart(device);
        const std::optional<Bench::TimedRun> byCurl = upload(curlForm, largeImage, device);
        settle(curl, device);
        const std::optional<Bench::TimedRun> hashedByCurl = upload(hashThenCurl, largeImage, device);
        settle(curl, device);
        const std::optional<Bench::TimedRun> byQt = upload(qtMultipart, largeImage, device);
        settle(curl, device);
        const std::optional<Bench::TimedRun> fwpkgToSink = uploadToSink(fwpkg, uncheckedImage, sink);
        const std::optional<Bench::TimedRun> curlToSink = uploadToSink(curlForm, largeImage, sink);
        const std::optional<Bench::TimedRun> qtToSink = uploadToSink(qtMultipart, largeImage, sink);
        const std::optional<Bench::TimedRun> *runs[Measures]
            = {&byFwpkg, &unchecked, &byCurl, &hashedByCurl, &byQt, &fwpkgToSink, &curlToSink, &qtToSink};
        static const char *const names[Measures] = {"fwpkg", "fwpkg without checksum file", "curl",
            "openssl dgst, then curl", "Qt", "fwpkg to the sink", "curl to the sink", "Qt to the sink"};
        for (int nMeasure = 0; nMeasure < Measures; ++nMeasure) {
            if (!*runs[nMeasure] || !small) {
                std::fprintf(stderr,
                    "bench_upload: an upload (%s) failed or did not reach the device whole\n",
                    small ? names[nMeasure] : "fwpkg, 16 MiB");
                return 1;
            }
        }
        nSmallPeakKiB = std::max(nSmallPeakKiB, small->nPeakKiB);
        nLargePeakKiB = std::max(nLargePeakKiB, byFwpkg->nPeakKiB);
        for (int nMeasure = 0; nMeasure < Measures; ++nMeasure)
            best[nMeasure] = std::max(best[nMeasure], rate(dLargeMiB, *runs[nMeasure]));
    }
    device.stop();
    sink.stop();

    const QString name = QStringLiteral("fwpkg upload, 256 MiB image");
    const QString unit = QStringLiteral("MiB/s");
    const QString curlName = QStringLiteral("curl -F");
    const QString qtName = QStringLiteral("QHttpMultiPart + QNetworkAccessManager");
    Bench::ResultRow {name, best[Fwpkg], curlName, best[Curl], unit}.print();
    Bench::ResultRow {
        name, best[Fwpkg], QStringLiteral("openssl dgst -sha256, then curl -F"), best[HashThenCurl], unit}
        .print();
    Bench::ResultRow {name, best[Fwpkg], qtName, best[Qt], unit}.print();
    Bench::ResultRow {QStringLiteral("fwpkg upload, 256 MiB image without checksum file"),
        best[FwpkgUnchecked], curlName, best[Curl], unit}
        .print();
    const QString sinkName = QStringLiteral("fwpkg upload to a sink, 256 MiB image without checksum file");
    Bench::ResultRow {
        sinkName, best[FwpkgToSink], QStringLiteral("curl -F to the sink"), best[CurlToSink], unit}
        .print();
    Bench::ResultRow {
        sinkName, best[FwpkgToSink], qtName + QStringLiteral(" to the sink"), best[QtToSink], unit}
        .print();
    Bench::ResultRow {QStringLiteral("fwpkg upload peak RSS, 256 MiB image"), mebibytes(nLargePeakKiB),
        QStringLiteral("16 MiB image"), mebibytes(nSmallPeakKiB), QStringLiteral("MiB")}
        .print();
    Bench::printNote(QStringLiteral("upload: the best of %1 rounds, each client timed from its start until "
                                    "the simulated device on %2 (or the sink on %3, which only reads) has "
                                    "read the whole upload; fwpkg hashes the image whole before it connects "
                                    "(to check it against its checksum file, or to pin it without one) and "
                                    "again as it sends it; curl does not wait for 100-continue; peak RSS "
                                    "the largest of the rounds")
                         .arg(nRounds)
                         .arg(deviceAddress, sinkAddress));
    return 0;
}
