#include <firmwarecfg/history/historylocation.h>

#include <QDir>
#include <QStandardPaths>
#include <QTest>

using FirmwareCfg::Internal::HistoryLocation;

class tst_HistoryLocation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void fromText_data();
    void fromText();
    void defaultIsInTheHostsDataFolder();
};

void tst_HistoryLocation::fromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bPostgreSql");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("nPort");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("user");
    // Empty: accepted; otherwise a word of the reason.
    QTest::addColumn<QString>("refusal");

    const QString here = QDir::currentPath();
    QTest::newRow("absolute file") << "/var/lib/site/history.sqlite" << false
                                   << "/var/lib/site/history.sqlite"
                                   << "" << -1 << ""
                                   << ""
                                   << "";
    QTest::newRow("relative file") << "runs/../h.sqlite" << false << here + QStringLiteral("/h.sqlite") << ""
                                   << -1 << ""
                                   << ""
                                   << "";
    QTest::newRow("server") << "postgresql://ops@db.site:5433/history" << true << ""
                            << "db.site" << 5433 << "history"
                            << "ops"
                            << "";
    QTest::newRow("short scheme, no user") << "postgres://db.site/history" << true << ""
                                           << "db.site" << -1 << "history"
                                           << ""
                                           << "";
    QTest::newRow("socket folder") << "postgresql://ops@/history?host=/run/postgresql" << true << ""
                                   << "/run/postgresql" << -1 << "history"
                                   << "ops"
                                   << "";
    QTest::newRow("password") << "postgresql://ops:hunter2@db.site/history" << true << ""
                              << "" << -1 << ""
                              << ""
                              << "password";
    QTest::newRow("no database") << "postgresql://ops@db.site" << true << ""
                                 << "" << -1 << ""
                                 << ""
                                 << "database";
    QTest::newRow("database path") << "postgresql://ops@db.site/a/b" << true << ""
                                   << "" << -1 << ""
                                   << ""
                                   << "database";
    QTest::newRow("unknown setting") << "postgresql://ops@db.site/history?sslmode=disable" << true << ""
                                     << "" << -1 << ""
                                     << ""
                                     << "sslmode";
    QTest::newRow("two servers") << "postgresql://ops@db.site/history?host=/tmp" << true << ""
                                 << "" << -1 << ""
                                 << ""
                                 << "twice";
    QTest::newRow("bad port") << "postgresql://ops@db.site:99999/history" << true << ""
                              << "" << -1 << ""
                              << ""
                              << "no PostgreSQL address";
    QTest::newRow("empty") << "  " << false << ""
                           << "" << -1 << ""
                           << ""
                           << "not named";
}

void tst_HistoryLocation::fromText()
{
    QFETCH(QString, text);
    QFETCH(bool, bPostgreSql);
    QFETCH(QString, file);
    QFETCH(QString, host);
    QFETCH(int, nPort);
    QFETCH(QString, database);
    QFETCH(QString, user);
    QFETCH(QString, refusal);

    HistoryLocation location;
    QString error;
    const bool bRead = HistoryLocation::fromText(text, &location, &error);
    if (!refusal.isEmpty()) {
        QVERIFY(!bRead);
        QVERIFY2(error.contains(refusal), qPrintable(error));
        QVERIFY2(!error.contains(QLatin1String("hunter2")), qPrintable(error));
        return;
    }
    QVERIFY2(bRead, qPrintable(error));
    QCOMPARE(location.kind() == HistoryLocation::Kind::PostgreSQL, bPostgreSql);
    QCOMPARE(location.filePath(), file);
    QCOMPARE(location.hostName(), host);
    QCOMPARE(location.port(), nPort);
    QCOMPARE(location.databaseName(), database);
    QCOMPARE(location.userName(), user);
    // Given again, the text names the same store.
    HistoryLocation again;
    QVERIFY(HistoryLocation::fromText(location.text(), &again, &error));
    QCOMPARE(again.text(), location.text());
    QCOMPARE(again.hostName(), host);
}

void tst_HistoryLocation::defaultIsInTheHostsDataFolder()
{
    const HistoryLocation location = HistoryLocation::defaultLocation();
    QCOMPARE(location.kind(), HistoryLocation::Kind::SQLite);
    QCOMPARE(location.filePath(),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/zephon/history.sqlite"));
}

QTEST_GUILESS_MAIN(tst_HistoryLocation)
#include "tst_historylocation.moc"
