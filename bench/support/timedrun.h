#pragma once

#include <QStringList>

#include <functional>
#include <optional>

namespace Bench {

/**
 * How one run of a program went: its time, its peak memory and how it ended.
 */
struct TimedRun
{
    double dSeconds = 0; // from the start until the program ended, or until isDone first held
    long nPeakKiB = 0; // the program's peak resident set
    int nExitCode = -1; // -1 when it did not exit normally

    bool succeeded() const { return nExitCode == 0; }
};

// Where the program's standard error goes: beside ./run bench's progress, or away, for a
// program that logs as it works.
enum class ErrorOutput { Shown, Discarded };

// Runs the program arguments[0] with the other arguments to its end, its standard output thrown
// away so that it does not break up the table. isDone, when given, is asked every millisecond
// while the program runs and the time is taken when it first holds; without it the time is the
// program's whole run. Empty when the program cannot be started.
std::optional<TimedRun> timedRun(const QStringList &arguments, const std::function<bool()> &isDone = {},
    ErrorOutput errors = ErrorOutput::Shown);

} // namespace Bench
