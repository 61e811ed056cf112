#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace Zephon {
namespace Host {

/**
 * SIGTERM, SIGINT and SIGHUP as a signal of the event loop, so that a scripted session asked
 * to end (by a service manager, Ctrl+C, a closed terminal) ends as it would by itself, with its
 * report, instead of being killed half way. The handler only writes the signal's number to a
 * socket; everything else runs in the event loop. One instance at a time; the default
 * handling comes back when it goes.
 */
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *pParent = nullptr);
    ~TerminationSignals() override;

    // "SIGTERM", "SIGINT" or "SIGHUP".
    static QString name(int nSignal);

signals:
    void received(int nSignal);

private:
    void readSignals();

    QSocketNotifier *m_pNotifier = nullptr;
};

} // namespace Host
} // namespace Zephon
