#include "hostprocess.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

HostProcess HostProcess::run(const QString &executable, const QStringList &arguments, int nTimeoutMs)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Some tests follow the host by its debug lines, which it leaves out unless asked.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=true"));
    return run(executable, arguments, environment, nTimeoutMs);
}

HostProcess HostProcess::runWithoutDisplay(const QString &executable, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The platform variable has to go as well: an inherited choice such as offscreen would let the
    // host run without needing a display.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    return run(executable, arguments, environment, 120000);
}

HostProcess HostProcess::run(const QString &executable, const QStringList &arguments,
    const QProcessEnvironment &givenEnvironment, int nTimeoutMs)
{
    // The host records its runs in the history of its data folder: a fresh folder for each run,
    // never the user's, so that no run finds another's. A test about the history names its store
    // with --history.
    const QTemporaryDir dataFolder;
    QProcessEnvironment environment = givenEnvironment;
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataFolder.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(executable, arguments);
    HostProcess run;
    if (!process.waitForFinished(nTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("%1 did not finish").arg(executable);
        return run;
    }
    run.nExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}
