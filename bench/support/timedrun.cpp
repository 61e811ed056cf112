/*
 * Launches a child process and measures its elapsed time, peak memory and exit code. timedRun
 * starts the clock, has spawn launch the child, then alternates between asking isDone and trying
 * to reap the child. The wait4 call that reaps it also supplies the exit status and the resource
 * usage, so the results are complete only after the child has ended.
 */
#include "timedrun.h"

#include <QElapsedTimer>

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace Bench {

namespace {

// posix_spawn and wait4 rather than QProcess: wait4 gives this child's own peak memory, and
// no event loop stands between the child's end and the clock.
std::optional<pid_t> spawn(const QStringList &arguments, ErrorOutput errors)
{
    std::vector<QByteArray> strings;
    for (const QString &argument : arguments)
        strings.push_back(argument.toLocal8Bit());
    // These pointers lead into the buffers of strings, which must therefore stay alive and
    // unchanged until posix_spawn has returned.
    std::vector<char *> argv;
    for (QByteArray &string : strings)
        argv.push_back(string.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (errors == ErrorOutput::Discarded)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the first argument must be a path to the program. It
    // returns an error number, with 0 for success.
    const int nSpawned = posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (nSpawned != 0)
        return std::nullopt;
    return pid;
}

} // namespace

std::optional<TimedRun> timedRun(
    const QStringList &arguments, const std::function<bool()> &isDone, ErrorOutput errors)
{
    if (arguments.isEmpty())
        return std::nullopt;
    QElapsedTimer clock;
    clock.start();
    const std::optional<pid_t> pid = spawn(arguments, errors);
    if (!pid)
        return std::nullopt;

    TimedRun result;
    bool bDone = false;
    int nStatus = 0;
    rusage usage {};
    for (;;) {
        // Once the time is taken, isDone is not asked again, but the loop goes on until the child
        // is reaped.
        if (isDone && !bDone && isDone()) {
            result.dSeconds = clock.nsecsElapsed() / 1e9;
            bDone = true;
        }
        // Without isDone this blocks until the child ends; with it, WNOHANG gives 0 while the
        // child still runs.
        const pid_t ended = wait4(*pid, &nStatus, isDone ? WNOHANG : 0, &usage);
        if (ended == *pid)
            break;
        if (ended < 0)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!bDone)
        result.dSeconds = clock.nsecsElapsed() / 1e9;
    result.nPeakKiB = usage.ru_maxrss;
    result.nExitCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    return result;
}

} // namespace Bench
