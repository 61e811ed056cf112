#pragma once

#include "historylocation.h"
#include "historyrun.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

QT_BEGIN_NAMESPACE
class QSqlDatabase;
class QSqlQuery;
QT_END_NAMESPACE

namespace FirmwareCfg {
namespace Internal {

/**
 * The upgrade history: one row per run and one per part, in an SQLite file (WAL, so that readers
 * never wait for a writer and two writers take turns) or in a PostgreSQL database a site shares.
 * Every record is one transaction, written before the first byte goes to a device and again as
 * each part and the run end; a run whose process died stays "started" and reads as interrupted.
 * The schema carries its version and is migrated when opened; a store of a newer schema is
 * refused. Values are only ever bound, never written into the statements.
 *
 * A store is used from the thread that opened it.
 */
class HistoryStore
{
    Q_DECLARE_TR_FUNCTIONS(FirmwareCfg::Internal::HistoryStore)

public:
    static constexpr int schemaVersion = 2;
    static constexpr int defaultBusyTimeoutMs = 5000;

    explicit HistoryStore(const HistoryLocation &location);
    ~HistoryStore();
    HistoryStore(const HistoryStore &) = delete;
    HistoryStore &operator=(const HistoryStore &) = delete;

    // How long a write waits for another writer before it is refused; set before open().
    void setBusyTimeoutMs(int nMs) { m_nBusyTimeoutMs = nMs; }
    // Opens the store, creating or migrating its schema; false with the reason otherwise.
    bool open(QString *pError);
    const HistoryLocation &location() const { return m_location; }

    // Records the run and its parts as started, with this process's host, user and id; its id
    // goes into pRun->nId.
    bool startRun(HistoryRun *pRun, QString *pError);
    // The part's outcome, digest and version after.
    bool recordPart(qint64 nRunId, const HistoryPart &part, QString *pError);
    // The part the run writes now, "Out1 FPGA-A": what an interrupted run was at.
    bool setLastPart(qint64 nRunId, const QString &lastPart, QString *pError);
    bool endRun(qint64 nRunId, HistoryRun::Outcome outcome, const QString &reason, QString *pError);

    struct Reading
    {
        QList<HistoryRun> runs;
        // One line per row that could not be read; the others are read.
        QStringList problems;
        // Empty when the store could be read at all.
        QString error;
    };
    // Runs newest first, without their parts; device, when given, is a serial number or address.
    Reading runs(const QString &device = {}) const;
    Reading interruptedRuns(const QString &deviceSerial = {}) const;
    // The run's parts in plan order.
    Reading withParts(const HistoryRun &run) const;

    // A started run whose process is gone; a run of another host counts as interrupted, since
    // nothing here can tell that it still goes on.
    static bool isInterrupted(const HistoryRun &run);
    // "interrupted", "running" or the stored outcome's name, as reports and listings give it.
    static QString stateName(const HistoryRun &run);

private:
    QSqlDatabase database() const;
    bool isSqlite() const;
    bool configure(QString *pError);
    int storedVersion(QString *pError);
    bool migrate(int nFrom, QString *pError);
    bool begin(QString *pError);
    bool commit(QString *pError);
    void rollBack();
    bool execute(QSqlQuery &query, QString *pError) const;
    bool command(const QString &statement, QString *pError) const;
    bool succeeds(const std::function<bool()> &attempt, const QSqlQuery &query, QString *pError) const;
    bool insertPart(qint64 nRunId, const HistoryPart &part, QString *pError);
    Reading readRuns(const QString &condition, const QStringList &values) const;
    QString writeError(const QString &reason) const;

    HistoryLocation m_location;
    QString m_connectionName;
    int m_nBusyTimeoutMs = defaultBusyTimeoutMs;
};

} // namespace Internal
} // namespace FirmwareCfg
