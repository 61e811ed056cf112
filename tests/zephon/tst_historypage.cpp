/*
 * Fills one SQLite history with three finished runs and checks what HistoryPage makes of it.
 * initTestCase writes the runs through HistoryStore, and both tests then open the same file
 * through the shared location. Qt Test calls the slots in the order they are declared, and that
 * order matters here: the second test damages a row that the first one needs intact.
 */
#include <support/sitebuilder.h>
#include <zephon/host/historypage.h>

#include <firmwarecfg/history/historystore.h>

#include <device/sitefile.h>

#include <QComboBox>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using FirmwareCfg::Internal::HistoryLocation;
using FirmwareCfg::Internal::HistoryPart;
using FirmwareCfg::Internal::HistoryRun;
using FirmwareCfg::Internal::HistoryStore;
using Zephon::Host::HistoryPage;

namespace {
HistoryRun runOf(const QString &serial, int nMinutesAgo, int nParts)
{
    HistoryRun run;
    run.tool = QStringLiteral("zephon");
    run.deviceDescription = QStringLiteral("Processor %1").arg(serial);
    run.deviceSerial = serial;
    run.path = QStringLiteral("loader");
    run.scope = QStringLiteral("device");
    // The starts lie whole minutes apart, so the order by time does not hang on how fast the runs
    // are stored.
    run.started = QDateTime::currentDateTimeUtc().addSecs(-60 * nMinutesAgo);
    for (int nPart = 0; nPart < nParts; ++nPart) {
        HistoryPart part;
        part.nPosition = nPart;
        part.card = QStringLiteral("Main Controller");
        // Counts from 0: a run of three parts ends with MCU2.
        part.component = QStringLiteral("MCU%1").arg(nPart);
        run.parts.append(part);
    }
    return run;
}
} // namespace

class tst_HistoryPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs after every test, so a site loaded by one test is not there for the next.
    void cleanup() { Model::SiteFile::clear(); }
    void runsNewestFirstOfTheDeviceChosen();
    void damagedRowIsShownAsAProblem();

private:
    QTemporaryDir dir;
    HistoryLocation location;
};

void tst_HistoryPage::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dir.isValid());
    QString error;
    QVERIFY(HistoryLocation::fromText(dir.filePath(QStringLiteral("history.sqlite")), &location, &error));
    HistoryStore store(location);
    QVERIFY(store.open(&error));
    // Stored oldest first; SN-B becomes the run with id 2, which the last test relies on.
    for (HistoryRun run : {runOf(QStringLiteral("SN-A"), 30, 2), runOf(QStringLiteral("SN-B"), 20, 1),
             runOf(QStringLiteral("SN-A"), 10, 3)}) {
        QVERIFY(store.startRun(&run, &error));
        QVERIFY(store.endRun(run.nId, HistoryRun::Outcome::Succeeded, QString(), &error));
    }
}

// The page starts on the host's active device; "All devices" shows every run; a run opens its parts.
void tst_HistoryPage::runsNewestFirstOfTheDeviceChosen()
{
    SiteBuilder site;
    site.addDevice(QStringLiteral("Processor A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN-A"))
        .set(QStringLiteral("active"), true);
    site.addDevice(QStringLiteral("Processor B"), QStringLiteral("127.0.0.9"), QStringLiteral("SN-B"));
    QVERIFY(site.load());

    HistoryPage page(location);
    page.activate();
    auto *pRuns = page.findChild<QTableWidget *>(QLatin1String(HistoryPage::runTableName));
    auto *pParts = page.findChild<QTableWidget *>(QLatin1String(HistoryPage::partTableName));
    auto *pFilter = page.findChild<QComboBox *>();
    QVERIFY(pRuns && pParts && pFilter);
    QCOMPARE(pFilter->currentData().toString(), QStringLiteral("SN-A"));
    QCOMPARE(pRuns->rowCount(), 2);
    QCOMPARE(pRuns->item(0, 1)->text(), QStringLiteral("succeeded"));
    QVERIFY(pRuns->item(0, 0)->text() > pRuns->item(1, 0)->text());
    // The run opened first is the newest of SN-A, 10 minutes old with 3 parts. Row 1 is the one 30
    // minutes old, with 2.
    QCOMPARE(pParts->rowCount(), 3);
    QCOMPARE(pParts->item(2, 2)->text(), QStringLiteral("MCU2"));
    pRuns->selectRow(1);
    QCOMPARE(pParts->rowCount(), 2);

    pFilter->setCurrentIndex(pFilter->findData(QString()));
    // Qt emits activated for a user's choice, not for setCurrentIndex, so the test has to emit it
    // itself.
    emit pFilter->activated(pFilter->currentIndex());
    QCOMPARE(pRuns->rowCount(), 3);
    QCOMPARE(pRuns->item(1, 3)->text(), QStringLiteral("Processor SN-B (SN-B)"));
    // The newest run is open again.
    QCOMPARE(pParts->rowCount(), 3);
}

void tst_HistoryPage::damagedRowIsShownAsAProblem()
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
        db.setDatabaseName(location.filePath());
        QVERIFY(db.open());
        QVERIFY(
            db.exec(QStringLiteral("UPDATE history_runs SET outcome = 'melted' WHERE id = 2")).isActive());
    }
    // Qt wants no QSqlDatabase of a connection alive when it is removed, hence the block around
    // db.
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));
    HistoryPage page(location);
    // isVisible() below is true for a label only once its window is shown.
    page.show();
    page.activate();
    auto *pRuns = page.findChild<QTableWidget *>(QLatin1String(HistoryPage::runTableName));
    // Of the three runs, the one with the unknown outcome gets no row; a label names the bad value
    // instead.
    QCOMPARE(pRuns->rowCount(), 2);
    const QLabel *pProblem = nullptr;
    for (const QLabel *pLabel : page.findChildren<QLabel *>()) {
        if (pLabel->text().contains(QLatin1String("melted")))
            pProblem = pLabel;
    }
    QVERIFY(pProblem);
    QVERIFY(pProblem->isVisible());
}

// The page is a widget and needs the application object that this macro sets up.
QTEST_MAIN(tst_HistoryPage)
#include "tst_historypage.moc"
