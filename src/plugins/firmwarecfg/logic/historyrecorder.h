#pragma once

#include "networkrun.h"
#include <firmwarecfg/history/historylocation.h>
#include <firmwarecfg/history/historyrun.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <memory>

namespace FirmwareCfg {
namespace Internal {

class HistoryStore;

// What a run tells the history, for the firmware page and fwpkg alike: the run before its first
// byte, each part as it ends, the run's end. A store that cannot take the start refuses the run;
// a write that fails later is logged, since stopping a device half written would do more harm
// than a gap in the record. Recording can be turned off, for a command or a session.
class HistoryRecorder
{
    Q_DECLARE_TR_FUNCTIONS(FirmwareCfg::Internal::HistoryRecorder)

public:
    // Recording into the default store.
    HistoryRecorder();
    ~HistoryRecorder();

    // The store and switch the host set on the application: the properties HistoryLocation (a
    // location's text) and HistoryOff (bool).
    static std::unique_ptr<HistoryRecorder> forApplication();

    void setLocation(const HistoryLocation &location);
    // Off: nothing is recorded and nothing refused.
    void setOff(bool bOff) { m_bOff = bOff; }
    bool isOff() const { return m_bOff; }
    // Where it records, or would; for messages.
    QString locationText() const { return m_location.text(); }

    // False, with the reason, when the store cannot take the run: it must not start.
    bool startRun(HistoryRun *pRun, QString *pError);
    // The part goes to the device now.
    void partStarted(const HistoryRun &run, const QString &lastPart);
    void recordPart(const HistoryRun &run, const HistoryPart &part);
    void endRun(const HistoryRun &run, HistoryRun::Outcome outcome, const QString &reason);

    // A network run ended: its parts by the device's last progress, then the run.
    void endNetworkRun(HistoryRun *pRun, NetworkRun::Outcome outcome, const ArmUpdataProgress &lastProgress,
        const QString &reason);

    // The parts a network request asks for, one per section of each card, in the request's order.
    static QList<HistoryPart> networkParts(const QByteArray &request, const QString &sentDigest);
    // How the network run's end stands for each part: the sections the device reported failed,
    // the others by the run's outcome.
    static void takeNetworkEnd(
        QList<HistoryPart> *pParts, NetworkRun::Outcome outcome, const ArmUpdataProgress &lastProgress);
    // How a network run's outcome is kept.
    static HistoryRun::Outcome runOutcome(NetworkRun::Outcome outcome);

private:
    HistoryLocation m_location;
    bool m_bOff = false;
    std::unique_ptr<HistoryStore> m_pStore;
};

} // namespace Internal
} // namespace FirmwareCfg
