#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

/// Runs a host executable on the offscreen platform as a user would from a shell, and waits
/// for it; a host that does not end in time is killed and reported as such.
struct HostProcess
{
    int nExitCode = -1; ///< -1 for a crash or a host that did not end
    QString out;
    QString err;

    static HostProcess run(const QString &executable, const QStringList &arguments, int nTimeoutMs = 120000);
    /// The same as a user without a display and without a chosen platform runs it.
    static HostProcess runWithoutDisplay(const QString &executable, const QStringList &arguments);

private:
    static HostProcess run(const QString &executable, const QStringList &arguments,
        const QProcessEnvironment &environment, int nTimeoutMs);
};
