// What proving a package whole costs: `fwpkg verify` of a 1 GiB package folder of 64 firmware
// files, which hashes them on all cores, against `sha256sum -c` of the same list in the same
// folder and `openssl dgst -sha256` of the same files on one thread, and how long the main thread
// of a process checking the package as the firmware page does (on a thread of its own) goes
// without turning its event loop.

#include <firmwarecfg/logic/packageintegrity.h>
#include <support/resultrow.h>
#include <support/timedrun.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Builds one package in a temporary folder and times three outside commands on it in turns,
// keeping the shortest time of each. Those times become MiB/s rows. Only then does the process
// check the same package itself, on a worker thread, while a timer on the main thread measures the
// gaps between its ticks. A package that cannot be made, a failed command or a check that does not
// end in Whole stops the program with exit code 1.
const int nRounds = 3;
const int ModuleCount = 64;
// 16 * 1,048,576 = 16,777,216 bytes; the 64-bit type keeps the product with ModuleCount in 64 bits
// too.
const qint64 FileSize = 16LL << 20;
// Also the floor of the stall figure: an idle event loop already shows gaps of about 10 ms.
const int TickMs = 10;

using FirmwareCfg::Internal::PackageIntegrity;

// 64 modules of one 16 MiB FPGA image each: 1 GiB of firmware.
bool makePackage(const QTemporaryDir &dir, const QString &packagePath)
{
    QJsonArray modules;
    for (int i = 0; i < ModuleCount; ++i) {
        modules.append(QJsonObject {{QStringLiteral("folder"), QStringLiteral("Card%1").arg(i)},
            {QStringLiteral("ModuleID"), QString::number(0x1000 + i, 16)},
            {QStringLiteral("files"),
                QJsonArray {QJsonObject {{QStringLiteral("FileName"), QStringLiteral("fpga.rbf")},
                    {QStringLiteral("FileLabel"), QStringLiteral("FPGA")},
                    {QStringLiteral("size"), FileSize}}}}});
    }
    const QString descriptionPath = dir.filePath(QStringLiteral("package.json"));
    QFile description(descriptionPath);
    if (!description.open(QIODevice::WriteOnly)
        || description.write(QJsonDocument(QJsonObject {{QStringLiteral("modules"), modules}}).toJson()) < 0)
        return false;
    // Flushes the buffered JSON to disk before the child process reads it.
    description.close();
    return QProcess::execute(QStringLiteral(FWPKG_BINARY),
               {QStringLiteral("make-package"), descriptionPath, QStringLiteral("-o"), packagePath})
        == 0;
}

// The longest the main thread went between two turns of its event loop while the check ran.
double longestStallMs(const QString &packagePath)
{
    QElapsedTimer sinceTick;
    qint64 nLongest = 0;
    QTimer tick;
    tick.setInterval(TickMs);
    // restart() returns the milliseconds since the last tick and starts again from zero: ticks at
    // 10, 20 and 65 ms give 10, 10 and 45, so 45 is kept.
    QObject::connect(&tick, &QTimer::timeout, [&] { nLongest = std::max(nLongest, sinceTick.restart()); });
    // Written by the worker and read here only after wait(), so it needs no lock.
    PackageIntegrity::Report report;
    std::unique_ptr<QThread> pThread(
        QThread::create([&] { report = PackageIntegrity::checkFolder(packagePath, QString()); }));
    QEventLoop loop;
    // Connected before the thread starts, so a quick check cannot finish unnoticed; the signal
    // comes from the worker and is queued until loop.exec() runs.
    QObject::connect(pThread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    sinceTick.start();
    tick.start();
    pThread->start();
    loop.exec();
    // finished is emitted shortly before the thread really ends, and destroying a QThread that
    // still runs aborts the process.
    pThread->wait();
    // A gap is never negative, so -1 can stand for a failed check.
    return report.integrity == PackageIntegrity::Integrity::Whole ? double(nLongest) : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString packagePath = dir.filePath(QStringLiteral("package"));
    std::fprintf(stderr, "bench_packagecheck: making a 1 GiB package\n");
    if (!dir.isValid() || !makePackage(dir, packagePath)) {
        std::fprintf(stderr, "bench_packagecheck: cannot make the package\n");
        return 1;
    }
    // Larger than any real run, so the first round replaces it.
    double dVerify = 1e9;
    double dSha256sum = 1e9;
    double dOpenssl = 1e9;
    for (int nRound = 0; nRound < nRounds; ++nRound) {
        const auto byVerify
            = Bench::timedRun({QStringLiteral(FWPKG_BINARY), QStringLiteral("verify"), packagePath});
        // The shell takes the argument after the script as $0, so the path needs no escaping.
        const auto bySha256sum = Bench::timedRun({QStringLiteral("/bin/sh"), QStringLiteral("-c"),
            QStringLiteral("cd \"$0\" && sha256sum --quiet -c SHA256SUMS"), packagePath});
        // The pattern stands outside the quotes so that the shell expands it, handing all 64 files
        // to one openssl process.
        const auto byOpenssl = Bench::timedRun({QStringLiteral("/bin/sh"), QStringLiteral("-c"),
            QStringLiteral("openssl dgst -sha256 \"$0\"/Card*/fpga.rbf >/dev/null"), packagePath});
        if (!byVerify || !byVerify->succeeded() || !bySha256sum || !bySha256sum->succeeded() || !byOpenssl
            || !byOpenssl->succeeded()) {
            std::fprintf(stderr, "bench_packagecheck: a check of the package failed\n");
            return 1;
        }
        dVerify = std::min(dVerify, byVerify->dSeconds);
        dSha256sum = std::min(dSha256sum, bySha256sum->dSeconds);
        dOpenssl = std::min(dOpenssl, byOpenssl->dSeconds);
    }
    // 64 * 16 = 1024 MiB; a run of 0.5 s would give 2048 MiB/s.
    const double dMiB = double(ModuleCount * FileSize) / double(1LL << 20);
    Bench::ResultRow {QStringLiteral("fwpkg verify, 1 GiB package"), dMiB / dVerify,
        QStringLiteral("sha256sum -c, same list"), dMiB / dSha256sum, QStringLiteral("MiB/s")}
        .print();
    Bench::ResultRow {QStringLiteral("fwpkg verify, 1 GiB in 64 files, all cores"), dMiB / dVerify,
        QStringLiteral("openssl dgst -sha256, one thread"), dMiB / dOpenssl, QStringLiteral("MiB/s")}
        .print();
    const double dStall = longestStallMs(packagePath);
    if (dStall < 0) {
        std::fprintf(stderr, "bench_packagecheck: the threaded check did not find the package whole\n");
        return 1;
    }
    Bench::ResultRow {QStringLiteral("longest event-loop stall while the page's check runs"), dStall,
        QStringLiteral("timer interval"), double(TickMs), QStringLiteral("ms")}
        .print();
    Bench::printNote(
        QStringLiteral("check: the fastest of %1 runs of each, files in the page cache after the "
                       "first; the stall is taken in one process checking on a thread of its own "
                       "with a %2 ms timer on its main thread")
            .arg(nRounds)
            .arg(TickMs));
    Bench::printNote(QStringLiteral("verify hashed on %1 cores").arg(QThread::idealThreadCount()));
    return 0;
}
