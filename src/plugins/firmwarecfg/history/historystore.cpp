#include "historystore.h"

#include "historylogging.h"

#include <QAtomicInteger>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <QThread>
#include <QVariant>
#include <algorithm>

#include <cerrno>
#include <csignal>
#include <pwd.h>
#include <unistd.h>

namespace FirmwareCfg {
namespace Internal {

namespace {

// Times are stored as UTC text of one fixed width, so that they sort as they are written and read
// alike on every server.
const char TimeFormat[] = "yyyy-MM-ddTHH:mm:ss.zzzZ";

QString timeText(const QDateTime &time)
{
    return time.isValid() ? time.toUTC().toString(QLatin1String(TimeFormat)) : QString();
}

QDateTime timeFromText(const QString &text)
{
    QDateTime time = QDateTime::fromString(text, QLatin1String(TimeFormat));
    time.setTimeSpec(Qt::UTC);
    return time;
}

// Any number, the same in every program that migrates a history on a shared server.
const qint64 MigrationLockKey = 0x7a6570686f6e;

struct Migration
{
    int nVersion;
    QStringList statements;
};

// Each step takes a store from the version before it to its own; %1 is the key column of the
// server's dialect. A released step is never changed, a new one is appended.
QList<Migration> migrations()
{
    return {
        {1,
            {QStringLiteral("CREATE TABLE history_runs (id %1, fleet_id TEXT, tool TEXT NOT NULL,"
                            " host_name TEXT, user_name TEXT, process_id BIGINT,"
                            " device_description TEXT, device_serial TEXT, device_address TEXT,"
                            " device_model TEXT, path TEXT, package_path TEXT, package_integrity TEXT,"
                            " package_signer TEXT, package_digest TEXT, scope TEXT,"
                            " started TEXT NOT NULL, ended TEXT, outcome TEXT NOT NULL, reason TEXT,"
                            " last_part TEXT)"),
                QStringLiteral("CREATE TABLE history_parts (id %1, run_id BIGINT NOT NULL"
                               " REFERENCES history_runs(id), position INTEGER NOT NULL, card TEXT,"
                               " slot TEXT, component TEXT, version_before TEXT, package_version TEXT,"
                               " sent_digest TEXT, outcome TEXT NOT NULL, version_after TEXT)")}},
        {2,
            {QStringLiteral("CREATE INDEX history_runs_device ON history_runs (device_serial, started)"),
                QStringLiteral("CREATE INDEX history_parts_run ON history_parts (run_id, position)")}},
    };
}

const char RunColumns[] = "id, fleet_id, tool, host_name, user_name, process_id, device_description,"
                          " device_serial, device_address, device_model, path, package_path,"
                          " package_integrity, package_signer, package_digest, scope, started, ended,"
                          " outcome, reason, last_part";

QString currentUserName()
{
    if (const passwd *pEntry = getpwuid(geteuid()))
        return QString::fromLocal8Bit(pEntry->pw_name);
    return qEnvironmentVariable("USER");
}

bool processAlive(qint64 nProcessId)
{
    if (nProcessId <= 0)
        return false;
    return ::kill(pid_t(nProcessId), 0) == 0 || errno == EPERM;
}

QString connectionName()
{
    static QAtomicInteger<quint64> nNext;
    return QStringLiteral("firmwarecfg-history-%1").arg(nNext.fetchAndAddRelaxed(1));
}

} // namespace

HistoryStore::HistoryStore(const HistoryLocation &location)
    : m_location(location)
    , m_connectionName(connectionName())
{ }

HistoryStore::~HistoryStore()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    database().close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase HistoryStore::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

bool HistoryStore::isSqlite() const
{
    return m_location.kind() == HistoryLocation::Kind::SQLite;
}

QString HistoryStore::writeError(const QString &reason) const
{
    return tr("The upgrade history %1 cannot be used: %2").arg(m_location.text(), reason);
}

bool HistoryStore::open(QString *pError)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(
        isSqlite() ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), m_connectionName);
    if (!db.isValid()) {
        *pError = writeError(tr("the database driver is not installed (%1)").arg(db.lastError().text()));
        return false;
    }
    if (isSqlite()) {
        if (!QDir().mkpath(QFileInfo(m_location.filePath()).absolutePath())) {
            *pError = writeError(tr("its folder cannot be made"));
            return false;
        }
        db.setDatabaseName(m_location.filePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_nBusyTimeoutMs));
    } else {
        db.setHostName(m_location.hostName());
        db.setPort(m_location.port());
        db.setDatabaseName(m_location.databaseName());
        db.setUserName(m_location.userName());
        // The password is libpq's to find (PGPASSWORD, ~/.pgpass); this process never holds it.
        db.setConnectOptions(
            QStringLiteral("connect_timeout=%1").arg(qMax(1, (m_nBusyTimeoutMs + 999) / 1000)));
    }
    if (!db.open()) {
        *pError = writeError(db.lastError().text());
        return false;
    }
    if (!configure(pError))
        return false;
    const int nVersion = storedVersion(pError);
    if (nVersion < 0)
        return false;
    if (nVersion > schemaVersion) {
        *pError = writeError(tr("its schema is version %1, newer than this program's %2; use a newer "
                                "program or another store")
                                 .arg(nVersion)
                                 .arg(schemaVersion));
        return false;
    }
    return nVersion == schemaVersion || migrate(nVersion, pError);
}

bool HistoryStore::configure(QString *pError)
{
    QSqlQuery query(database());
    if (isSqlite()) {
        // A file that is no database shows here, at its first read.
        return command(QStringLiteral("PRAGMA journal_mode=WAL"), pError);
    }
    return command(QStringLiteral("SET lock_timeout = %1").arg(m_nBusyTimeoutMs), pError);
}

int HistoryStore::storedVersion(QString *pError)
{
    QSqlDatabase db = database();
    if (!db.tables().contains(QStringLiteral("history_meta")))
        return 0;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT value FROM history_meta WHERE name = ?"));
    query.addBindValue(QStringLiteral("schema_version"));
    if (!execute(query, pError))
        return -1;
    if (!query.next())
        return 0;
    bool bNumber = false;
    const int nVersion = query.value(0).toString().toInt(&bNumber);
    if (!bNumber || nVersion < 0) {
        *pError = writeError(tr("its schema version '%1' is not a number").arg(query.value(0).toString()));
        return -1;
    }
    return nVersion;
}

bool HistoryStore::migrate(int nFrom, QString *pError)
{
    if (!begin(pError))
        return false;
    const QString keyColumn = isSqlite() ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                         : QStringLiteral("BIGSERIAL PRIMARY KEY");
    // Two hosts making one server's schema at once would both create its tables: the second
    // waits here (SQLite's BEGIN IMMEDIATE serialises them already).
    if (!isSqlite()
        && !command(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(MigrationLockKey), pError)) {
        rollBack();
        return false;
    }
    // Another process may have migrated while this one waited for the lock.
    int nVersion = nFrom;
    if (!command(QStringLiteral(
                     "CREATE TABLE IF NOT EXISTS history_meta (name TEXT PRIMARY KEY, value TEXT NOT NULL)"),
            pError)
        || (nVersion = storedVersion(pError)) < 0) {
        rollBack();
        return false;
    }
    for (const Migration &migration : migrations()) {
        if (migration.nVersion <= nVersion)
            continue;
        for (const QString &statement : migration.statements) {
            if (!command(QString(statement).replace(QLatin1String("%1"), keyColumn), pError)) {
                rollBack();
                return false;
            }
        }
    }
    QSqlQuery query(database());
    query.prepare(QStringLiteral("DELETE FROM history_meta WHERE name = ?"));
    query.addBindValue(QStringLiteral("schema_version"));
    QSqlQuery insert(database());
    insert.prepare(QStringLiteral("INSERT INTO history_meta (name, value) VALUES (?, ?)"));
    insert.addBindValue(QStringLiteral("schema_version"));
    insert.addBindValue(QString::number(schemaVersion));
    if (!execute(query, pError) || !execute(insert, pError)) {
        rollBack();
        return false;
    }
    qCDebug(lcHistory) << "history schema migrated from version" << nVersion << "to" << schemaVersion;
    return commit(pError);
}

bool HistoryStore::begin(QString *pError)
{
    // SQLite: take the write lock now, so that a transaction never has to upgrade a read lock,
    // which another writer could refuse without waiting.
    return command(isSqlite() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"), pError);
}

bool HistoryStore::commit(QString *pError)
{
    if (command(QStringLiteral("COMMIT"), pError))
        return true;
    rollBack();
    return false;
}

void HistoryStore::rollBack()
{
    QString ignored;
    command(QStringLiteral("ROLLBACK"), &ignored);
}

bool HistoryStore::command(const QString &statement, QString *pError) const
{
    // Transaction control, settings and the schema are no statements a server prepares; they carry
    // no values.
    QSqlQuery query(database());
    return succeeds([&query, &statement] { return query.exec(statement); }, query, pError);
}

bool HistoryStore::succeeds(
    const std::function<bool()> &attempt, const QSqlQuery &query, QString *pError) const
{
    // SQLite waits for another writer by itself, but not in every case: a change of journal or a
    // reader meeting a writer's recovery is refused at once. Those are tried again for as long.
    QElapsedTimer waited;
    waited.start();
    while (!attempt()) {
        const QString code = query.lastError().nativeErrorCode();
        const bool bBusy = isSqlite() && (code == QLatin1String("5") || code == QLatin1String("6"));
        if (!bBusy || waited.elapsed() > m_nBusyTimeoutMs) {
            *pError = writeError(query.lastError().text());
            qCDebug(lcHistory).noquote() << *pError;
            return false;
        }
        QThread::msleep(10);
    }
    return true;
}

bool HistoryStore::execute(QSqlQuery &query, QString *pError) const
{
    return succeeds([&query] { return query.exec(); }, query, pError);
}

bool HistoryStore::startRun(HistoryRun *pRun, QString *pError)
{
    if (!database().isOpen()) {
        *pError = writeError(tr("it is not open"));
        return false;
    }
    pRun->hostName = QSysInfo::machineHostName();
    pRun->userName = currentUserName();
    pRun->nProcessId = qint64(QCoreApplication::applicationPid());
    if (!pRun->started.isValid())
        pRun->started = QDateTime::currentDateTimeUtc();
    pRun->outcome = HistoryRun::Outcome::Started;
    if (!begin(pError))
        return false;
    QSqlQuery query(database());
    query.prepare(QStringLiteral(
        "INSERT INTO history_runs (fleet_id, tool, host_name, user_name, process_id, device_description,"
        " device_serial, device_address, device_model, path, package_path, package_integrity,"
        " package_signer, package_digest, scope, started, outcome, reason, last_part)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"));
    for (const QVariant &value : {QVariant(pRun->fleetId), QVariant(pRun->tool), QVariant(pRun->hostName),
             QVariant(pRun->userName), QVariant(pRun->nProcessId), QVariant(pRun->deviceDescription),
             QVariant(pRun->deviceSerial), QVariant(pRun->deviceAddress), QVariant(pRun->deviceModel),
             QVariant(pRun->path), QVariant(pRun->packagePath), QVariant(pRun->packageIntegrity),
             QVariant(pRun->packageSigner), QVariant(pRun->packageDigest), QVariant(pRun->scope),
             QVariant(timeText(pRun->started)), QVariant(HistoryRun::outcomeName(pRun->outcome)),
             QVariant(pRun->reason), QVariant(pRun->lastPart)})
        query.addBindValue(value);
    if (!execute(query, pError) || !query.next()) {
        if (pError->isEmpty())
            *pError = writeError(tr("the new run got no id"));
        rollBack();
        return false;
    }
    pRun->nId = query.value(0).toLongLong();
    query.finish();
    for (const HistoryPart &part : qAsConst(pRun->parts)) {
        if (!insertPart(pRun->nId, part, pError)) {
            rollBack();
            return false;
        }
    }
    return commit(pError);
}

bool HistoryStore::insertPart(qint64 nRunId, const HistoryPart &part, QString *pError)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral(
        "INSERT INTO history_parts (run_id, position, card, slot, component, version_before,"
        " package_version, sent_digest, outcome, version_after) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant &value :
        {QVariant(nRunId), QVariant(part.nPosition), QVariant(part.card), QVariant(part.slot),
            QVariant(part.component), QVariant(part.versionBefore), QVariant(part.packageVersion),
            QVariant(part.sentDigest), QVariant(part.outcome), QVariant(part.versionAfter)})
        query.addBindValue(value);
    return execute(query, pError);
}

bool HistoryStore::recordPart(qint64 nRunId, const HistoryPart &part, QString *pError)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("UPDATE history_parts SET outcome = ?, sent_digest = ?, version_after = ?"
                                 " WHERE run_id = ? AND position = ?"));
    for (const QVariant &value : {QVariant(part.outcome), QVariant(part.sentDigest),
             QVariant(part.versionAfter), QVariant(nRunId), QVariant(part.nPosition)})
        query.addBindValue(value);
    // One statement: a transaction of its own.
    return execute(query, pError);
}

bool HistoryStore::setLastPart(qint64 nRunId, const QString &lastPart, QString *pError)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("UPDATE history_runs SET last_part = ? WHERE id = ?"));
    query.addBindValue(lastPart);
    query.addBindValue(nRunId);
    // One statement: a transaction of its own.
    return execute(query, pError);
}

bool HistoryStore::endRun(qint64 nRunId, HistoryRun::Outcome outcome, const QString &reason, QString *pError)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("UPDATE history_runs SET ended = ?, outcome = ?, reason = ? WHERE id = ?"));
    query.addBindValue(timeText(QDateTime::currentDateTimeUtc()));
    query.addBindValue(HistoryRun::outcomeName(outcome));
    query.addBindValue(reason);
    query.addBindValue(nRunId);
    // One statement: a transaction of its own.
    return execute(query, pError);
}

HistoryStore::Reading HistoryStore::runs(const QString &device) const
{
    if (device.isEmpty())
        return readRuns({}, {});
    return readRuns(QStringLiteral("device_serial = ? OR device_address = ?"), {device, device});
}

HistoryStore::Reading HistoryStore::interruptedRuns(const QString &deviceSerial) const
{
    Reading reading = deviceSerial.isEmpty()
        ? readRuns(QStringLiteral("outcome = ?"), {HistoryRun::outcomeName(HistoryRun::Outcome::Started)})
        : readRuns(QStringLiteral("outcome = ? AND device_serial = ?"),
            {HistoryRun::outcomeName(HistoryRun::Outcome::Started), deviceSerial});
    reading.runs.erase(std::remove_if(reading.runs.begin(), reading.runs.end(),
                           [](const HistoryRun &run) { return !isInterrupted(run); }),
        reading.runs.end());
    return reading;
}

HistoryStore::Reading HistoryStore::readRuns(const QString &condition, const QStringList &values) const
{
    Reading reading;
    QSqlQuery query(database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM history_runs%2 ORDER BY started DESC, id DESC")
                      .arg(QLatin1String(RunColumns),
                          condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition));
    for (const QString &value : values)
        query.addBindValue(value);
    if (!execute(query, &reading.error))
        return reading;
    while (query.next()) {
        HistoryRun run;
        int nColumn = 0;
        const auto text = [&] { return query.value(nColumn++).toString(); };
        run.nId = query.value(nColumn++).toLongLong();
        run.fleetId = text();
        run.tool = text();
        run.hostName = text();
        run.userName = text();
        run.nProcessId = query.value(nColumn++).toLongLong();
        run.deviceDescription = text();
        run.deviceSerial = text();
        run.deviceAddress = text();
        run.deviceModel = text();
        run.path = text();
        run.packagePath = text();
        run.packageIntegrity = text();
        run.packageSigner = text();
        run.packageDigest = text();
        run.scope = text();
        const QString started = text();
        const QString ended = text();
        const QString outcome = text();
        run.reason = text();
        run.lastPart = text();
        run.started = timeFromText(started);
        run.ended = timeFromText(ended);
        if (!run.started.isValid() || (!ended.isEmpty() && !run.ended.isValid())
            || !HistoryRun::outcomeFromName(outcome, &run.outcome)) {
            reading.problems.append(
                tr("Run %1 of the history is damaged (started '%2', ended '%3', outcome '%4'); it is "
                   "left out.")
                    .arg(run.nId)
                    .arg(started, ended, outcome));
            continue;
        }
        reading.runs.append(run);
    }
    return reading;
}

HistoryStore::Reading HistoryStore::withParts(const HistoryRun &run) const
{
    Reading reading;
    QSqlQuery query(database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT position, card, slot, component, version_before, package_version,"
                                 " sent_digest, outcome, version_after FROM history_parts"
                                 " WHERE run_id = ? ORDER BY position"));
    query.addBindValue(run.nId);
    HistoryRun complete = run;
    complete.parts.clear();
    if (execute(query, &reading.error)) {
        while (query.next()) {
            HistoryPart part;
            part.nPosition = query.value(0).toInt();
            part.card = query.value(1).toString();
            part.slot = query.value(2).toString();
            part.component = query.value(3).toString();
            part.versionBefore = query.value(4).toString();
            part.packageVersion = query.value(5).toString();
            part.sentDigest = query.value(6).toString();
            part.outcome = query.value(7).toString();
            part.versionAfter = query.value(8).toString();
            complete.parts.append(part);
        }
    }
    reading.runs.append(complete);
    return reading;
}

bool HistoryStore::isInterrupted(const HistoryRun &run)
{
    if (run.outcome != HistoryRun::Outcome::Started)
        return false;
    return run.hostName != QSysInfo::machineHostName() || !processAlive(run.nProcessId);
}

QString HistoryStore::stateName(const HistoryRun &run)
{
    if (run.outcome != HistoryRun::Outcome::Started)
        return HistoryRun::outcomeName(run.outcome);
    return isInterrupted(run) ? QStringLiteral("interrupted") : QStringLiteral("running");
}

} // namespace Internal
} // namespace FirmwareCfg
