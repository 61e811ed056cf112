// Uploads network-upgrade images of 64 and 256 MiB to the simulated device, once with
// `fwpkg upload` and once with `curl -F`, and prints both throughputs, their ratio and how much
// fwpkg's peak memory grows over an upload of 1 MiB: an image is streamed, so it must not grow
// with the image.

#include <devicesim/simulator.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

const QString deviceAddress = QStringLiteral("127.0.0.31");
const qint64 MiB = 1 << 20;

struct Run
{
    double dSeconds = 0; // from the start of the process until the device has read the upload
    long nPeakKiB = 0; // the process's peak resident set
    int nExitCode = -1;
};

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

bool writePayload(const QString &path, qint64 nSize)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(MiB, '\0');
    for (qint64 nBlock = 0; nBlock * MiB < nSize; ++nBlock) {
        for (int i = 0; i < block.size(); i += 4)
            block[i] = static_cast<char>(nBlock + i);
        if (file.write(block) != block.size())
            return false;
    }
    return true;
}

// A request for one input card section, and the header of an image that carries it.
bool writeDocuments(const QString &requestPath, const QString &headerPath)
{
    return writeFile(requestPath, R"([{"deviceId": 2, "upgradeType": 1, "filePath": "", "reboot": 1,
                                      "deleteUpgradeFile": 1, "inputCard": [{"slotId": 0, "modelId": 42,
                                      "sections": [{"code": 17, "timeout": 60}]}]}])")
        && writeFile(headerPath, R"([{"version": "V1.0.0.0", "inputCard": [{"modelId": 42,
                                     "sections": [{"code": 17}]}]}])");
}

// Runs program to its end; the time is taken when the device has the nUploads-th upload.
std::optional<Run> run(const QStringList &arguments, const DeviceSim::Simulator &device, int nUploads)
{
    std::vector<QByteArray> strings;
    for (const QString &argument : arguments)
        strings.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &string : strings)
        argv.push_back(string.data());
    argv.push_back(nullptr);

    QElapsedTimer clock;
    clock.start();
    // The lines the programs print would break up the table.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int nSpawned = posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (nSpawned != 0)
        return std::nullopt;
    Run result;
    int nStatus = 0;
    rusage usage {};
    for (;;) {
        if (result.dSeconds == 0 && device.uploads().size() >= nUploads)
            result.dSeconds = clock.nsecsElapsed() / 1e9;
        const pid_t ended = wait4(pid, &nStatus, WNOHANG, &usage);
        if (ended == pid)
            break;
        if (ended < 0)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (result.dSeconds == 0)
        result.dSeconds = clock.nsecsElapsed() / 1e9;
    result.nPeakKiB = usage.ru_maxrss;
    result.nExitCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    return result;
}

// Lets the device finish its restart after the previous upgrade.
void waitForRestart(const DeviceSim::Simulator &device)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(device.options().restartMs + 200));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("corvale.devicesim.debug=false"));
    QTemporaryDir dir;
    const QString fwpkg = QStringLiteral(FWPKG_BINARY);
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    const QString requestPath = dir.filePath(QStringLiteral("request.json"));
    const QString headerPath = dir.filePath(QStringLiteral("header.json"));
    if (!dir.isValid() || !writeDocuments(requestPath, headerPath)) {
        std::fprintf(stderr, "bench_upload: cannot write to a temporary folder\n");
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

    const QStringList upload = {fwpkg, QStringLiteral("upload"), QStringLiteral("--device"), deviceAddress,
        QStringLiteral("--request"), requestPath};
    std::optional<long> baselineKiB;
    int nUploads = 0;
    out() << "image     fwpkg upload            curl -F        fwpkg/curl  fwpkg peak RSS (growth over 1 "
             "MiB)\n";
    for (qint64 nMiB : {qint64(1), qint64(64), qint64(256)}) {
        const QString payloadPath = dir.filePath(QStringLiteral("payload.bin"));
        const QString imagePath = dir.filePath(QStringLiteral("image-%1.img").arg(nMiB));
        if (!writePayload(payloadPath, nMiB * MiB)
            || QProcess::execute(fwpkg,
                   {QStringLiteral("make-image"), QStringLiteral("--header"), headerPath,
                       QStringLiteral("--payload"), payloadPath, QStringLiteral("-o"), imagePath})
                != 0) {
            std::fprintf(stderr, "bench_upload: cannot make the %lld MiB image\n", nMiB);
            return 1;
        }
        QFile::remove(payloadPath);
        const double dMiB = QFile(imagePath).size() / double(MiB);

        const std::optional<Run> byFwpkg = run(upload + QStringList {imagePath}, device, ++nUploads);
        if (!byFwpkg || byFwpkg->nExitCode != 0) {
            std::fprintf(stderr, "bench_upload: fwpkg upload of %lld MiB failed\n", nMiB);
            return 1;
        }
        waitForRestart(device);
        if (!baselineKiB)
            baselineKiB = byFwpkg->nPeakKiB;

        std::optional<Run> byCurl;
        if (!curl.isEmpty()) {
            byCurl = run({curl, QStringLiteral("-sS"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                             QStringLiteral("-F"), QStringLiteral("text=@%1").arg(requestPath),
                             QStringLiteral("-F"), QStringLiteral("file=@%1").arg(imagePath),
                             QStringLiteral("http://%1:8080/uploadUpgrade").arg(deviceAddress)},
                device, ++nUploads);
        }
        const double dFwpkgRate = dMiB / byFwpkg->dSeconds;
        const QString curlText = byCurl ? QStringLiteral("%1 MiB/s").arg(dMiB / byCurl->dSeconds, 8, 'f', 1)
                                        : QStringLiteral("(no curl)");
        const QString ratioText
            = byCurl ? QString::number(byCurl->dSeconds / byFwpkg->dSeconds, 'f', 2) : QStringLiteral("-");
        out() << QStringLiteral("%1 MiB  %2 MiB/s (%3 s)  %4  %5        %6 MiB (+%7 MiB)\n")
                     .arg(nMiB, 3)
                     .arg(dFwpkgRate, 8, 'f', 1)
                     .arg(byFwpkg->dSeconds, 5, 'f', 2)
                     .arg(curlText, 14)
                     .arg(ratioText, 5)
                     .arg(byFwpkg->nPeakKiB / 1024.0, 6, 'f', 1)
                     .arg((byFwpkg->nPeakKiB - *baselineKiB) / 1024.0, 0, 'f', 1)
              << Qt::flush;
        QFile::remove(imagePath);
    }
    out() << "Times run from the start of the process until the device has read the whole upload.\n";
    device.stop();
    return 0;
}
