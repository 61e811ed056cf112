#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace FirmwareCfg {
namespace Internal {

// One part an upgrade run writes, as the history keeps it: where it sits, what it ran before,
// what the package holds for it, the digest of the bytes sent and what the device ran after.
struct HistoryPart
{
    // Its place in the run's plan, from 0; a part is updated by it.
    int nPosition = 0;
    QString card;
    QString slot;
    QString component;
    QString versionBefore;
    QString packageVersion;
    QString sentDigest;
    // "pending" until its item ends, then "succeeded", "failed" or "not run".
    QString outcome = QStringLiteral("pending");
    QString versionAfter;
};

// One upgrade run of one device: who ran it from where, on which device, from which package,
// with what scope and how it ended. A fleet run is one run per device with a shared fleet id.
struct HistoryRun
{
    // The outcome as stored: a run is "started" until its end is recorded. A started run whose
    // process is gone is interrupted; HistoryStore tells which.
    enum class Outcome { Started, Succeeded, Failed, Stopped };

    qint64 nId = 0;
    QString fleetId;
    QString tool;
    QString hostName;
    QString userName;
    qint64 nProcessId = 0;
    QString deviceDescription;
    QString deviceSerial;
    QString deviceAddress;
    QString deviceModel;
    // "loader" or "network".
    QString path;
    QString packagePath;
    QString packageIntegrity;
    QString packageSigner;
    QString packageDigest;
    // "device", "checked", "retry" or "fleet".
    QString scope;
    QDateTime started;
    QDateTime ended;
    Outcome outcome = Outcome::Started;
    QString reason;
    // The part last written or being written, "Out1 FPGA-A"; empty before the first.
    QString lastPart;
    QList<HistoryPart> parts;

    static QString outcomeName(Outcome outcome);
    // False for a name that is none of outcomeName()'s.
    static bool outcomeFromName(const QString &name, Outcome *pOutcome);
};

} // namespace Internal
} // namespace FirmwareCfg
