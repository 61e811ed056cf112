/*
 * Turns actions and progress steps into printed lines. While the quiet period lasts, say() only
 * stores the line, so a newer one replaces an older one and speakUp() prints just the latest when
 * the single-shot timer fires.
 */
#include "sessionnarrator.h"

namespace Zephon {
namespace Host {

SessionNarrator::SessionNarrator(std::function<void(const QString &)> print)
    : m_print(std::move(print))
{
    m_quietPeriod.setSingleShot(true);
    QObject::connect(&m_quietPeriod, &QTimer::timeout, [this] { speakUp(); });
}

void SessionNarrator::start()
{
    m_period = Period::Quiet;
    m_quietPeriod.start(QuietMs);
}

void SessionNarrator::actionStarted(const QString &action)
{
    m_action = action;
    m_nLastStep = -1;
    say(action);
}

void SessionNarrator::runProgress(int nPercent)
{
    // Integer division rounds down to a step: 60 gives 2, said as 50 %. After actionStarted() the
    // last step is -1, so even 0 % is said once.
    const int nStep = qBound(0, nPercent, 100) / ProgressStep;
    if (m_action.isEmpty() || nStep == m_nLastStep)
        return;
    m_nLastStep = nStep;
    say(tr("%1: running, %2 %").arg(m_action).arg(nStep * ProgressStep));
}

void SessionNarrator::say(const QString &line)
{
    if (m_bQuiet)
        return;
    m_current = line;
    if (m_period != Period::Quiet)
        m_print(line);
}

// The session has outlasted its quiet period: what it is doing now is said.
void SessionNarrator::speakUp()
{
    if (!m_current.isEmpty() && !m_bQuiet)
        m_print(m_current);
    m_period = Period::Spoken;
}

} // namespace Host
} // namespace Zephon
