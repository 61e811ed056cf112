#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTimer>

#include <functional>

namespace Zephon {
namespace Host {

/**
 * What a scripted session is doing, said on stderr so that a long session is not silent: one
 * line per action as it is made, and while a run holds the page one line at each quarter of its
 * progress ("--upgrade machine: running, 50 %"). A session that ends within QuietMs says nothing;
 * one that takes longer says first what it is doing by then.
 */
class SessionNarrator
{
    Q_DECLARE_TR_FUNCTIONS(Zephon::Host::SessionNarrator)

public:
    static constexpr int QuietMs = 1000;
    static constexpr int ProgressStep = 25;

    // print: where the lines go (stderr in the host, a list in tests).
    explicit SessionNarrator(std::function<void(const QString &)> print);

    void start();
    void actionStarted(const QString &action);
    // The whole-device progress of the run the last action started.
    void runProgress(int nPercent);
    void setQuiet(bool bQuiet) { m_bQuiet = bQuiet; }

private:
    void say(const QString &line);
    void speakUp();

    // Lines are printed at once unless the session was started and its quiet period has not
    // passed; the period's end is its timer's, not a clock's, since a coarse timer may fire a
    // little before the clock says the period is over.
    enum class Period { Unstarted, Quiet, Spoken };

    std::function<void(const QString &)> m_print;
    Period m_period = Period::Unstarted;
    QTimer m_quietPeriod;
    // The line said last, held while the session is within its quiet period.
    QString m_current;
    QString m_action;
    int m_nLastStep = -1;
    bool m_bQuiet = false;
};

} // namespace Host
} // namespace Zephon
