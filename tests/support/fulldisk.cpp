/*
 * Runs a command through a shell script that unshare starts in a separate mount namespace, and
 * returns its exit code and output. The script prepares the full disk, runs the command there and
 * copies the contents out afterwards. unavailableReason() sends a trivial command through the same
 * script, so it tries the very steps that run() depends on.
 */
#include "fulldisk.h"

#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// Exits 97 unless the tmpfs is mounted, so that the filler never fills the disk under it;
// the filler is bounded besides.
const char script[] = R"(set -u
from=$1 to=$2
shift 2
disk=$(mktemp -d) || exit 97
mount -t tmpfs -o size=256k tmpfs "$disk" && mountpoint -q "$disk" || exit 97
cp -a "$from/." "$disk/" || exit 97
head -c 1048576 /dev/zero > "$disk/.filler" 2>/dev/null
cd "$disk" || exit 97
"$@"
code=$?
rm -f "$disk/.filler"
cp -a "$disk/." "$to/"
exit $code
)";

FullDisk::Run runScript(const QString &fromFolder, const QString &toFolder, const QStringList &command)
{
    QProcess process;
    // "fulldisk" becomes the script's $0 and the folders $1 and $2; after its shift, "$@" is the
    // command with each argument intact.
    process.start(QStringLiteral("unshare"),
        QStringList {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), QLatin1String(script),
            QStringLiteral("fulldisk"), fromFolder, toFolder}
            + command);
    FullDisk::Run run;
    // A failed start, a run over 60 seconds or a crash leaves nExitCode at -1.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.nExitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

QString FullDisk::unavailableReason()
{
    if (::geteuid() != 0)
        return QStringLiteral("a full disk needs root for a tmpfs of the test's own");
    const QTemporaryDir empty;
    const Run probe = runScript(empty.path(), empty.path(), {QStringLiteral("true")});
    // The script exits 97 when it cannot set up the disk.
    if (probe.nExitCode == 97 || probe.nExitCode < 0)
        return QStringLiteral("no mount namespace with a tmpfs here: %1")
            .arg(QString::fromLocal8Bit(probe.err));
    return {};
}

FullDisk::Run FullDisk::run(
    const QString &fromFolder, const QString &toFolder, const QString &program, const QStringList &arguments)
{
    return runScript(fromFolder, toFolder, QStringList {program} + arguments);
}
