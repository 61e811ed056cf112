#include "postgresserver.h"

#include <firmwarecfg/history/historystore.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using FirmwareCfg::Internal::HistoryLocation;
using FirmwareCfg::Internal::HistoryPart;
using FirmwareCfg::Internal::HistoryRun;
using FirmwareCfg::Internal::HistoryStore;

namespace {

HistoryRun loaderRun(const QString &serial, int nParts)
{
    HistoryRun run;
    run.tool = QStringLiteral("zephon");
    run.deviceDescription = QStringLiteral("Corvale VX-800 Hall A");
    run.deviceSerial = serial;
    run.deviceAddress = QStringLiteral("127.0.0.1");
    run.deviceModel = QStringLiteral("0x1A");
    run.path = QStringLiteral("loader");
    run.packagePath = QStringLiteral("/packages/vx800-package");
    run.packageIntegrity = QStringLiteral("whole");
    run.packageSigner = QStringLiteral("demo-signing-key");
    run.packageDigest = QStringLiteral("ab12");
    run.scope = QStringLiteral("device");
    for (int nPart = 0; nPart < nParts; ++nPart) {
        HistoryPart part;
        part.nPosition = nPart;
        part.card = QStringLiteral("HDMI 4K Input");
        part.slot = QStringLiteral("In%1").arg(nPart + 1);
        part.component = QStringLiteral("FPGA");
        part.versionBefore = QStringLiteral("V1.0.0");
        part.packageVersion = QStringLiteral("V2.0.0");
        run.parts.append(part);
    }
    return run;
}

// A statement on the store behind the code's back, as another program or a damaged disk would.
bool tamper(const QString &file, const QString &statement)
{
    bool bDone = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tamper"));
        db.setDatabaseName(file);
        bDone = db.open() && db.exec(statement).lastError().type() == QSqlError::NoError;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tamper"));
    return bDone;
}

// The first value the query gives on the file, or an invalid one.
QVariant firstValue(const QString &file, const QString &statement)
{
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query = db.exec(statement);
            if (query.next())
                value = query.value(0);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("look"));
    return value;
}

// The id of a process that has ended.
qint64 endedProcessId()
{
    QProcess process;
    process.start(QStringLiteral("true"), QStringList());
    const qint64 nId = process.processId();
    process.waitForFinished();
    return nId;
}

// Records nRuns runs of five parts each, every part and the end included, on a store of its own.
class Writer : public QThread
{
public:
    Writer(const HistoryLocation &location, const QString &serial, int nRuns)
        : location(location)
        , serial(serial)
        , nRuns(nRuns)
    { }

    QString error;

protected:
    void run() override
    {
        HistoryStore store(location);
        if (!store.open(&error))
            return;
        for (int nRun = 0; nRun < nRuns; ++nRun) {
            HistoryRun run = loaderRun(serial, 5);
            if (!store.startRun(&run, &error))
                return;
            for (HistoryPart part : qAsConst(run.parts)) {
                part.outcome = QStringLiteral("succeeded");
                if (!store.setLastPart(run.nId, part.slot, &error)
                    || !store.recordPart(run.nId, part, &error))
                    return;
            }
            if (!store.endRun(run.nId, HistoryRun::Outcome::Succeeded, QString(), &error))
                return;
        }
    }

private:
    HistoryLocation location;
    QString serial;
    int nRuns;
};

} // namespace

class tst_HistoryStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recordsRunWithParts_data();
    void recordsRunWithParts();
    void startedRunOfAGoneProcessIsInterrupted_data();
    void startedRunOfAGoneProcessIsInterrupted();
    void twoWritersAtOnce_data();
    void twoWritersAtOnce();
    void newerSchemaIsRefused_data();
    void newerSchemaIsRefused();
    void unusableFileIsRefused_data();
    void unusableFileIsRefused();
    void lockedStoreIsRefusedAfterTheTimeOut();
    void versionOneStoreIsMigrated();
    void damagedRowIsReportedAndTheRestRead();
    void passwordComesFromTheEnvironmentAndIsNeverShown();

private:
    void addBackends();
    HistoryLocation location(const QString &backend, const QString &name);

    QTemporaryDir dir;
    PostgresServer postgres;
    QString postgresProblem;
    int nDatabases = 0;
};

void tst_HistoryStore::initTestCase()
{
    QVERIFY(dir.isValid());
    if (!postgres.start(&postgresProblem))
        qWarning("The PostgreSQL rows are skipped: %s", qPrintable(postgresProblem));
    else
        qputenv("PGPASSWORD", PostgresServer::password());
}

void tst_HistoryStore::addBackends()
{
    QTest::addColumn<QString>("backend");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
}

// A fresh store: a file of its own, or a database of its own on the server.
HistoryLocation tst_HistoryStore::location(const QString &backend, const QString &name)
{
    HistoryLocation location;
    QString error;
    if (backend == QLatin1String("sqlite")) {
        HistoryLocation::fromText(dir.filePath(name + QStringLiteral(".sqlite")), &location, &error);
        return location;
    }
    if (!postgresProblem.isEmpty())
        return location;
    HistoryLocation::fromText(postgres.location(), &location, &error);
    const QString database = QStringLiteral("%1_%2").arg(name).arg(++nDatabases);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin"));
        db.setHostName(location.hostName());
        db.setUserName(location.userName());
        db.setDatabaseName(location.databaseName());
        if (db.open())
            db.exec(QStringLiteral("CREATE DATABASE %1").arg(database));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("admin"));
    HistoryLocation::fromText(
        postgres.location().replace(QLatin1String("/postgres?"), QStringLiteral("/%1?").arg(database)),
        &location, &error);
    return location;
}

#define SKIP_WITHOUT_SERVER(backend)                                                                         \
    if ((backend) == QLatin1String("postgresql") && !postgresProblem.isEmpty())                              \
        QSKIP(qPrintable(postgresProblem));

void tst_HistoryStore::recordsRunWithParts_data()
{
    addBackends();
}

void tst_HistoryStore::recordsRunWithParts()
{
    QFETCH(QString, backend);
    SKIP_WITHOUT_SERVER(backend);
    HistoryStore store(location(backend, QStringLiteral("records")));
    QString error;
    QVERIFY2(store.open(&error), qPrintable(error));

    HistoryRun older = loaderRun(QStringLiteral("VX800-0002"), 1);
    older.started = QDateTime::currentDateTimeUtc().addSecs(-60);
    QVERIFY2(store.startRun(&older, &error), qPrintable(error));
    HistoryRun run = loaderRun(QStringLiteral("VX800-0001"), 3);
    // A value that would end a statement written into it is only a value.
    run.reason = QStringLiteral("'); DROP TABLE history_runs; --");
    QVERIFY2(store.startRun(&run, &error), qPrintable(error));
    QVERIFY(run.nId > 0);
    QCOMPARE(HistoryStore::stateName(run), QStringLiteral("running"));

    HistoryPart written = run.parts.at(1);
    written.outcome = QStringLiteral("failed");
    written.sentDigest = QStringLiteral("cd34");
    written.versionAfter = QStringLiteral("V1.0.0");
    QVERIFY(store.setLastPart(run.nId, QStringLiteral("In2 FPGA"), &error));
    QVERIFY(store.recordPart(run.nId, written, &error));
    QVERIFY(store.endRun(run.nId, HistoryRun::Outcome::Failed, QStringLiteral("the loader failed"), &error));

    const HistoryStore::Reading reading = store.runs();
    QVERIFY(reading.error.isEmpty());
    QVERIFY(reading.problems.isEmpty());
    QCOMPARE(reading.runs.size(), 2);
    const HistoryRun newest = reading.runs.first();
    QCOMPARE(newest.nId, run.nId);
    QCOMPARE(newest.deviceSerial, QStringLiteral("VX800-0001"));
    QCOMPARE(newest.packageSigner, QStringLiteral("demo-signing-key"));
    QCOMPARE(newest.outcome, HistoryRun::Outcome::Failed);
    QCOMPARE(newest.reason, QStringLiteral("the loader failed"));
    QCOMPARE(newest.lastPart, QStringLiteral("In2 FPGA"));
    QCOMPARE(newest.started.toMSecsSinceEpoch(), run.started.toMSecsSinceEpoch());
    QVERIFY(newest.ended >= newest.started);
    QCOMPARE(newest.nProcessId, qint64(QCoreApplication::applicationPid()));

    const QList<HistoryPart> parts = store.withParts(newest).runs.first().parts;
    QCOMPARE(parts.size(), 3);
    QCOMPARE(parts.at(0).outcome, QStringLiteral("pending"));
    QCOMPARE(parts.at(1).outcome, QStringLiteral("failed"));
    QCOMPARE(parts.at(1).sentDigest, QStringLiteral("cd34"));
    QCOMPARE(parts.at(1).versionAfter, QStringLiteral("V1.0.0"));
    QCOMPARE(parts.at(2).slot, QStringLiteral("In3"));

    QCOMPARE(store.runs(QStringLiteral("VX800-0002")).runs.size(), 1);
    QCOMPARE(store.runs(QStringLiteral("127.0.0.1")).runs.size(), 2);
    QCOMPARE(store.runs(QStringLiteral("' OR 1=1 --")).runs.size(), 0);
}

void tst_HistoryStore::startedRunOfAGoneProcessIsInterrupted_data()
{
    addBackends();
}

void tst_HistoryStore::startedRunOfAGoneProcessIsInterrupted()
{
    QFETCH(QString, backend);
    SKIP_WITHOUT_SERVER(backend);
    HistoryStore store(location(backend, QStringLiteral("interrupted")));
    QString error;
    QVERIFY2(store.open(&error), qPrintable(error));
    HistoryRun ours = loaderRun(QStringLiteral("VX800-0001"), 1);
    QVERIFY(store.startRun(&ours, &error));
    QVERIFY(store.interruptedRuns().runs.isEmpty());

    // The same run as a process that has ended left it.
    HistoryRun gone = store.runs().runs.first();
    gone.nProcessId = endedProcessId();
    QVERIFY(HistoryStore::isInterrupted(gone));
    QCOMPARE(HistoryStore::stateName(gone), QStringLiteral("interrupted"));
    gone.hostName = QStringLiteral("another-host");
    gone.nProcessId = QCoreApplication::applicationPid();
    QVERIFY(HistoryStore::isInterrupted(gone));
    gone.outcome = HistoryRun::Outcome::Succeeded;
    QVERIFY(!HistoryStore::isInterrupted(gone));
}

void tst_HistoryStore::twoWritersAtOnce_data()
{
    addBackends();
}

void tst_HistoryStore::twoWritersAtOnce()
{
    QFETCH(QString, backend);
    SKIP_WITHOUT_SERVER(backend);
    const HistoryLocation shared = location(backend, QStringLiteral("writers"));
    Writer host(shared, QStringLiteral("VX800-0001"), 30);
    Writer fleet(shared, QStringLiteral("NX200-0002"), 30);
    host.start();
    fleet.start();
    QVERIFY(host.wait(120000));
    QVERIFY(fleet.wait(120000));
    QVERIFY2(host.error.isEmpty(), qPrintable(host.error));
    QVERIFY2(fleet.error.isEmpty(), qPrintable(fleet.error));

    HistoryStore store(shared);
    QString error;
    QVERIFY(store.open(&error));
    const HistoryStore::Reading reading = store.runs();
    QCOMPARE(reading.runs.size(), 60);
    int nSucceededParts = 0;
    for (const HistoryRun &run : reading.runs) {
        QCOMPARE(run.outcome, HistoryRun::Outcome::Succeeded);
        const QList<HistoryPart> parts = store.withParts(run).runs.first().parts;
        for (const HistoryPart &part : parts)
            nSucceededParts += part.outcome == QLatin1String("succeeded");
    }
    QCOMPARE(nSucceededParts, 300);
}

void tst_HistoryStore::newerSchemaIsRefused_data()
{
    addBackends();
}

void tst_HistoryStore::newerSchemaIsRefused()
{
    QFETCH(QString, backend);
    SKIP_WITHOUT_SERVER(backend);
    const HistoryLocation newer = location(backend, QStringLiteral("newer"));
    QString error;
    {
        HistoryStore store(newer);
        QVERIFY(store.open(&error));
        HistoryRun run = loaderRun(QStringLiteral("VX800-0001"), 0);
        QVERIFY(store.startRun(&run, &error));
    }
    {
        // A later program's store, written through the same kind of connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(
            backend == QLatin1String("sqlite") ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"),
            QStringLiteral("later"));
        db.setDatabaseName(backend == QLatin1String("sqlite") ? newer.filePath() : newer.databaseName());
        db.setHostName(newer.hostName());
        db.setUserName(newer.userName());
        QVERIFY(db.open());
        QVERIFY(db.exec(QStringLiteral("UPDATE history_meta SET value = '99' WHERE name = 'schema_version'"))
                    .lastError()
                    .type()
            == QSqlError::NoError);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("later"));
    HistoryStore store(newer);
    QVERIFY(!store.open(&error));
    QVERIFY2(error.contains(QLatin1String("version 99")), qPrintable(error));
}

void tst_HistoryStore::unusableFileIsRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a database") << QByteArray("site notes, not a database\n").repeated(200)
                                    << QStringLiteral("not a database");
    QTest::newRow("a folder") << QByteArray() << QStringLiteral("unable to open");
}

void tst_HistoryStore::unusableFileIsRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString path = dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    if (content.isEmpty()) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    HistoryLocation location;
    QString error;
    QVERIFY(HistoryLocation::fromText(path, &location, &error));
    HistoryStore store(location);
    QVERIFY(!store.open(&error));
    QVERIFY2(error.contains(reason, Qt::CaseInsensitive), qPrintable(error));
    QVERIFY2(error.contains(path), qPrintable(error));
    HistoryRun run = loaderRun(QStringLiteral("VX800-0001"), 1);
    QVERIFY(!store.startRun(&run, &error));
}

void tst_HistoryStore::lockedStoreIsRefusedAfterTheTimeOut()
{
    const HistoryLocation locked = location(QStringLiteral("sqlite"), QStringLiteral("locked"));
    QString error;
    HistoryStore holder(locked);
    QVERIFY(holder.open(&error));
    HistoryStore store(locked);
    store.setBusyTimeoutMs(200);
    QVERIFY(store.open(&error));
    {
        // Another writer in the middle of a long transaction.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        db.setDatabaseName(locked.filePath());
        QVERIFY(db.open());
        QVERIFY(db.exec(QStringLiteral("BEGIN EXCLUSIVE")).lastError().type() == QSqlError::NoError);
        QElapsedTimer timer;
        timer.start();
        HistoryRun run = loaderRun(QStringLiteral("VX800-0001"), 1);
        QVERIFY(!store.startRun(&run, &error));
        QVERIFY2(error.contains(QLatin1String("locked")), qPrintable(error));
        QVERIFY(timer.elapsed() >= 150);
        QVERIFY(timer.elapsed() < 5000);
        db.exec(QStringLiteral("ROLLBACK"));
        QVERIFY2(store.startRun(&run, &error), qPrintable(error));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
}

void tst_HistoryStore::versionOneStoreIsMigrated()
{
    const HistoryLocation old = location(QStringLiteral("sqlite"), QStringLiteral("version1"));
    // The first schema as its program left it, with one run.
    for (const char *statement :
        {"CREATE TABLE history_meta (name TEXT PRIMARY KEY, value TEXT NOT NULL)",
            "INSERT INTO history_meta VALUES ('schema_version', '1')",
            "CREATE TABLE history_runs (id INTEGER PRIMARY KEY AUTOINCREMENT, fleet_id TEXT, tool TEXT NOT "
            "NULL,"
            " host_name TEXT, user_name TEXT, process_id BIGINT, device_description TEXT, device_serial TEXT,"
            " device_address TEXT, device_model TEXT, path TEXT, package_path TEXT, package_integrity TEXT,"
            " package_signer TEXT, package_digest TEXT, scope TEXT, started TEXT NOT NULL, ended TEXT,"
            " outcome TEXT NOT NULL, reason TEXT, last_part TEXT)",
            "CREATE TABLE history_parts (id INTEGER PRIMARY KEY AUTOINCREMENT, run_id BIGINT NOT NULL"
            " REFERENCES history_runs(id), position INTEGER NOT NULL, card TEXT, slot TEXT, component TEXT,"
            " version_before TEXT, package_version TEXT, sent_digest TEXT, outcome TEXT NOT NULL,"
            " version_after TEXT)",
            "INSERT INTO history_runs (tool, device_serial, started, outcome) VALUES"
            " ('fwpkg', 'NX200-0001', '2026-12-01T08:00:00.000Z', 'succeeded')"})
        QVERIFY2(tamper(old.filePath(), QLatin1String(statement)), statement);

    HistoryStore store(old);
    QString error;
    QVERIFY2(store.open(&error), qPrintable(error));
    QCOMPARE(store.runs().runs.size(), 1);
    QCOMPARE(store.runs().runs.first().deviceSerial, QStringLiteral("NX200-0001"));
    QCOMPARE(firstValue(old.filePath(),
                 QStringLiteral("SELECT value FROM history_meta WHERE name = 'schema_version'"))
                 .toString(),
        QString::number(HistoryStore::schemaVersion));
    QCOMPARE(firstValue(old.filePath(),
                 QStringLiteral(
                     "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'history_%'"))
                 .toInt(),
        2);
}

void tst_HistoryStore::damagedRowIsReportedAndTheRestRead()
{
    const HistoryLocation damaged = location(QStringLiteral("sqlite"), QStringLiteral("damaged"));
    QString error;
    HistoryStore store(damaged);
    QVERIFY(store.open(&error));
    for (int nRun = 0; nRun < 3; ++nRun) {
        HistoryRun run = loaderRun(QStringLiteral("VX800-0001"), 0);
        QVERIFY(store.startRun(&run, &error));
    }
    QVERIFY(tamper(
        damaged.filePath(), QStringLiteral("UPDATE history_runs SET started = 'yesterday' WHERE id = 2")));
    QVERIFY(tamper(
        damaged.filePath(), QStringLiteral("UPDATE history_runs SET outcome = 'exploded' WHERE id = 3")));
    const HistoryStore::Reading reading = store.runs();
    QCOMPARE(reading.runs.size(), 1);
    QCOMPARE(reading.runs.first().nId, qint64(1));
    QCOMPARE(reading.problems.size(), 2);
    const QString problems = reading.problems.join(QLatin1Char('\n'));
    QVERIFY2(problems.contains(QLatin1String("Run 2")) && problems.contains(QLatin1String("'yesterday'")),
        qPrintable(problems));
    QVERIFY2(problems.contains(QLatin1String("Run 3")) && problems.contains(QLatin1String("'exploded'")),
        qPrintable(problems));
}

void tst_HistoryStore::passwordComesFromTheEnvironmentAndIsNeverShown()
{
    if (!postgresProblem.isEmpty())
        QSKIP(qPrintable(postgresProblem));
    HistoryLocation server;
    QString error;
    QVERIFY(HistoryLocation::fromText(postgres.location(), &server, &error));
    qputenv("PGPASSWORD", "not-the-password");
    {
        HistoryStore store(server);
        QVERIFY(!store.open(&error));
        QVERIFY2(error.contains(QLatin1String("password authentication failed")), qPrintable(error));
        QVERIFY(!error.contains(QLatin1String("not-the-password")));
    }
    qputenv("PGPASSWORD", PostgresServer::password());
    HistoryStore store(server);
    QVERIFY2(store.open(&error), qPrintable(error));
}

QTEST_GUILESS_MAIN(tst_HistoryStore)
#include "tst_historystore.moc"
