/*
 * Runs the zephon executable as a process of its own on copies of the demo site and checks what it
 * leaves in the history store and in its JSON report. initTestCase has to write both copies first,
 * since every session takes its site from there. A test then builds its command line on
 * sessionArguments, reads the report with readReport and boxTexts, and reads the store back with
 * historyOf, which asks zephon itself for the list. Tests that need an interrupted run without
 * waiting for one get a prepared store from seededStore. No two tests share a store file, so they
 * do not depend on each other's runs.
 */
#include <support/demositecopy.h>
#include <support/hostprocess.h>

#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <firmwarecfg/history/historylisting.h>
#include <firmwarecfg/history/historystore.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using FirmwareCfg::Internal::HistoryListing;
using FirmwareCfg::Internal::HistoryLocation;
using FirmwareCfg::Internal::HistoryRun;
using FirmwareCfg::Internal::HistoryStore;

namespace {

const QString zephon = QStringLiteral(ZEPHON_EXECUTABLE);
const QString demoDir = QStringLiteral(DEMO_DIR);
// Globals of one source file are initialised from top to bottom, so demoDir has to stay above this
// line.
const QString demoPackage = demoDir + QStringLiteral("/packages/vx800-package");
// The demo site's network devices listen here in this test's copies of the site, so that no
// other test program shares their addresses.
const QStringList ownAddresses {
    QStringLiteral("127.0.0.91"), QStringLiteral("127.0.0.92"), QStringLiteral("127.0.0.93")};

// Sessions run on copies of the demo site: one at the demo's own pace, for a run the test stops
// half way, and one whose devices answer, write and restart at once.
enum class Pace { Demo, Fast };

// initTestCase writes the copies under these same names, so a session finds its site by naming the
// pace.
QString sitePath(const QTemporaryDir &dir, Pace pace)
{
    return dir.filePath(
        pace == Pace::Demo ? QStringLiteral("demo-site.json") : QStringLiteral("fast-site.json"));
}

// The part of the command line that the firmware sessions share. Tests that want an upgrade append
// --package and --upgrade; those that look at what a start tells use it as it is.
QStringList sessionArguments(const QString &site, const QString &store, const QString &report)
{
    return {QStringLiteral("--site"), site, QStringLiteral("--mode"),
        QLatin1String(FirmwareCfg::Constants::FIRMWARE_MODE_ID), QStringLiteral("--trust"),
        demoDir + QStringLiteral("/trusted-keys"), QStringLiteral("--history"), store,
        QStringLiteral("--report"), report};
}

// A report that cannot be opened or parsed gives an empty object, so a missing report shows up as
// a failed comparison in the calling test.
QJsonObject readReport(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// Keeps the order of the report. Callers filter by a phrase, so other boxes of the session do not
// disturb their counts.
QStringList boxTexts(const QJsonObject &report)
{
    QStringList texts;
    for (const QJsonValue &box : report.value(QStringLiteral("messageBoxes")).toArray())
        texts.append(box.toObject().value(QStringLiteral("text")).toString());
    return texts;
}

// Reads the store through the program's own listing, so the JSON output is tested along with the
// records. When the listing fails, its error goes to the test log and the result is normally an
// empty array.
QJsonArray historyOf(const QString &store)
{
    const HostProcess listed = HostProcess::run(zephon,
        {QStringLiteral("--history"), store, QStringLiteral("--history-list"), QStringLiteral("--json")});
    if (listed.nExitCode != 0)
        qWarning("zephon --history-list: %s", qPrintable(listed.err));
    return QJsonDocument::fromJson(listed.out.toUtf8()).array();
}

} // namespace

class tst_HistorySession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loaderRunIsRecordedWithItsParts();
    void networkRunsOfAFleetAreRecordedPerDevice();
    void killedLoaderRunIsToldAtTheNextStart();
    void unusableStoreRefusesTheRun();
    void interruptedRunIsToldWhenItsDeviceIsChosen();
    void historyListFiltersByDevice();
    void historyModeShowsInAScriptedSession();

private:
    // Returns the path of a new store, or an empty string when any step of the seeding failed;
    // callers check for that first.
    QString seededStore();

    // Holds the site copies, stores and reports, and removes them when the test object goes.
    QTemporaryDir dir;
    // Numbers the seeded stores, so that tests asking for one never get the file of another.
    int nStores = 0;
};

void tst_HistorySession::initTestCase()
{
    // Applies to this process alone; the sessions it starts are told their store with --history.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dir.isValid());
    QVERIFY(!DemoSiteCopy::write(demoDir, sitePath(dir, Pace::Fast), ownAddresses, DemoSiteCopy::fastTiming())
                 .isEmpty());
    // No timing is replaced here, which leaves this copy at the demo's own pace.
    QVERIFY(!DemoSiteCopy::write(demoDir, sitePath(dir, Pace::Demo), ownAddresses, QJsonObject()).isEmpty());
}

void tst_HistorySession::loaderRunIsRecordedWithItsParts()
{
    const QString store = dir.filePath(QStringLiteral("loader.sqlite"));
    const QString reportPath = dir.filePath(QStringLiteral("loader.json"));
    const HostProcess session = HostProcess::run(zephon,
        sessionArguments(sitePath(dir, Pace::Fast), store, reportPath)
            + QStringList {QStringLiteral("--package"), demoPackage, QStringLiteral("--upgrade"),
                QStringLiteral("machine")});
    // The demo site's Out3 is offline: the session counts the device as not upgraded, while the
    // loader wrote every part the run held.
    QVERIFY2(session.nExitCode == 3, qPrintable(session.err));

    const QJsonArray runs = historyOf(store);
    QCOMPARE(runs.size(), 1);
    const QJsonObject run = runs.first().toObject();
    QCOMPARE(run.value(QStringLiteral("tool")).toString(), QStringLiteral("zephon"));
    QCOMPARE(run.value(QStringLiteral("path")).toString(), QStringLiteral("loader"));
    // The record ends with the verdict the session was shown, not with the loader's last result.
    QCOMPARE(run.value(QStringLiteral("state")).toString(), QStringLiteral("failed"));
    QVERIFY2(
        run.value(QStringLiteral("reason")).toString().contains(QLatin1String("Out3 not written (offline)")),
        qPrintable(run.value(QStringLiteral("reason")).toString()));
    QCOMPARE(run.value(QStringLiteral("scope")).toString(), QStringLiteral("device"));
    const QJsonObject device = run.value(QStringLiteral("device")).toObject();
    QCOMPARE(device.value(QStringLiteral("serialNumber")).toString(), QStringLiteral("VX800-0001"));
    QCOMPARE(device.value(QStringLiteral("description")).toString(), QStringLiteral("Corvale VX-800 Hall A"));
    const QJsonObject package = run.value(QStringLiteral("package")).toObject();
    QCOMPARE(package.value(QStringLiteral("integrity")).toString(), QStringLiteral("whole"));
    QCOMPARE(package.value(QStringLiteral("signer")).toString(), QStringLiteral("demo-signing-key"));
    QCOMPARE(package.value(QStringLiteral("digest")).toString().size(), 64);

    // Every part the roll-call names, with what it ran before and after.
    const QJsonArray rollCall = readReport(reportPath).value(QStringLiteral("rollCall")).toArray();
    const QJsonArray parts = run.value(QStringLiteral("parts")).toArray();
    // Without this, two empty lists would have equal sizes, the loop below would not run, and the
    // test would pass with nothing recorded.
    QVERIFY(!parts.isEmpty());
    // The parts of the run, then those of the offline card, as the roll-call names them.
    QCOMPARE(parts.size(), rollCall.size());
    // Parts and roll-call entries are paired by index, so this checks their order as well as their
    // values.
    for (int nPart = 0; nPart < parts.size(); ++nPart) {
        const QJsonObject part = parts.at(nPart).toObject();
        const QJsonObject entry = rollCall.at(nPart).toObject();
        // An entry the roll-call gives as "not written" must be recorded so; any other state must
        // be recorded as succeeded.
        QCOMPARE(part.value(QStringLiteral("outcome")).toString(),
            entry.value(QStringLiteral("state")).toString() == QLatin1String("not written")
                ? QStringLiteral("not written")
                : QStringLiteral("succeeded"));
        QCOMPARE(part.value(QStringLiteral("before")), entry.value(QStringLiteral("before")));
        QCOMPARE(part.value(QStringLiteral("after")), entry.value(QStringLiteral("after")));
        QCOMPARE(part.value(QStringLiteral("package")), entry.value(QStringLiteral("package")));
        // The roll-call names a part by its path through the device; the last element of the path
        // is the component.
        QCOMPARE(
            part.value(QStringLiteral("component")), entry.value(QStringLiteral("path")).toArray().last());
    }
}

void tst_HistorySession::networkRunsOfAFleetAreRecordedPerDevice()
{
    const QString store = dir.filePath(QStringLiteral("fleet.sqlite"));
    const QString reportPath = dir.filePath(QStringLiteral("fleet.json"));
    // One session upgrades two devices: the one chosen with --device and the one added with
    // --also. It must leave two runs, not one.
    const HostProcess session = HostProcess::run(zephon,
        sessionArguments(sitePath(dir, Pace::Fast), store, reportPath)
            + QStringList {QStringLiteral("--device"), QStringLiteral("NX200-0001"),
                QStringLiteral("--package"), demoDir + QStringLiteral("/packages/nx200.img"),
                QStringLiteral("--also"), QStringLiteral("NX200-0002"), QStringLiteral("--upgrade"),
                QStringLiteral("machine")});
    QVERIFY2(session.nExitCode == 0, qPrintable(session.err));

    const QJsonArray runs = historyOf(store);
    QCOMPARE(runs.size(), 2);
    QStringList serials;
    for (const QJsonValue &value : runs) {
        const QJsonObject run = value.toObject();
        serials.append(
            run.value(QStringLiteral("device")).toObject().value(QStringLiteral("serialNumber")).toString());
        QCOMPARE(run.value(QStringLiteral("path")).toString(), QStringLiteral("network"));
        QCOMPARE(run.value(QStringLiteral("state")).toString(), QStringLiteral("succeeded"));
        QCOMPARE(run.value(QStringLiteral("scope")).toString(), QStringLiteral("fleet"));
        // Every run is compared with the first one. Two runs without a fleet value would be equal
        // too, so the last check of the test makes sure that the value is not empty.
        QCOMPARE(run.value(QStringLiteral("fleet")), runs.first().toObject().value(QStringLiteral("fleet")));
        const QJsonArray parts = run.value(QStringLiteral("parts")).toArray();
        QVERIFY(!parts.isEmpty());
        for (const QJsonValue &part : parts)
            QCOMPARE(
                part.toObject().value(QStringLiteral("outcome")).toString(), QStringLiteral("succeeded"));
    }
    // Which device comes first in the list is not part of the test, so the serial numbers are
    // sorted before they are compared.
    serials.sort();
    QCOMPARE(serials, QStringList({QStringLiteral("NX200-0001"), QStringLiteral("NX200-0002")}));
    QVERIFY(!runs.first().toObject().value(QStringLiteral("fleet")).toString().isEmpty());
}

// The host killed half way through a loader run: the next start tells of the device.
void tst_HistorySession::killedLoaderRunIsToldAtTheNextStart()
{
    const QString store = dir.filePath(QStringLiteral("killed.sqlite"));
    // The host has to be stopped while it works, so the test holds the process itself instead of
    // using HostProcess::run, which hands back a finished session.
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform needs no display, and XDG_DATA_HOME keeps what the host stores as
    // user data inside the temporary directory.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    host.setProcessEnvironment(environment);
    // Runs at the demo's pace; on the fast copy the run could be over before the test sees it
    // under way.
    host.start(zephon,
        sessionArguments(sitePath(dir, Pace::Demo), store, dir.filePath(QStringLiteral("killed.json")))
            + QStringList {QStringLiteral("--package"), demoPackage, QStringLiteral("--upgrade"),
                QStringLiteral("machine")});
    QVERIFY(host.waitForStarted());
    HistoryLocation location;
    QString error;
    QVERIFY(HistoryLocation::fromText(store, &location, &error));
    // Killed once a part beyond the first is under way.
    const auto partUnderWay = [&] {
        // The host needs a moment before its store exists. Until there is a file with a run in it
        // the answer is empty, and the caller asks again.
        if (!QFile::exists(store))
            return QString();
        // Opened anew at each poll and closed on return, so the test does not keep the store open
        // while the host writes to it.
        HistoryStore reader(location);
        if (!reader.open(&error) || reader.runs().runs.isEmpty())
            return QString();
        return reader.runs().runs.first().lastPart;
    };
    QString lastPart;
    // The macro evaluates this expression again and again for up to 60 s, and each round assigns
    // lastPart anew. An empty name or one starting with "Main" keeps it waiting; a name such as
    // "Out1 FPGA-A" ends the wait.
    QTRY_VERIFY_WITH_TIMEOUT(
        !(lastPart = partUnderWay()).isEmpty() && !lastPart.startsWith(QLatin1String("Main")), 60000);
    // On Unix this is SIGKILL, which the host cannot catch, so it has no chance to write an end to
    // its run.
    host.kill();
    // The process must be gone before the next session starts, as that one uses the same store and
    // the same device addresses.
    QVERIFY(host.waitForFinished());

    const QString reportPath = dir.filePath(QStringLiteral("after-kill.json"));
    // Same store, but no package and no upgrade: what counts is what the session tells on its own.
    const HostProcess next
        = HostProcess::run(zephon, sessionArguments(sitePath(dir, Pace::Fast), store, reportPath));
    QVERIFY2(next.nExitCode == 0, qPrintable(next.err));
    const QJsonObject report = readReport(reportPath);
    const QJsonArray interrupted = report.value(QStringLiteral("interruptedRuns")).toArray();
    QCOMPARE(interrupted.size(), 1);
    QCOMPARE(interrupted.first().toObject().value(QStringLiteral("serialNumber")).toString(),
        QStringLiteral("VX800-0001"));
    // Taken from the report and not compared with lastPart: the host may have gone on to another
    // part between the last poll and the kill.
    const QString recordedPart = interrupted.first().toObject().value(QStringLiteral("lastPart")).toString();
    QVERIFY(!recordedPart.isEmpty());
    const QStringList boxes = boxTexts(report).filter(QStringLiteral("was being written"));
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains(QStringLiteral("last part: %1, from vx800-package").arg(recordedPart)),
        qPrintable(boxes.first()));
    QCOMPARE(historyOf(store).first().toObject().value(QStringLiteral("state")).toString(),
        QStringLiteral("interrupted"));
}

void tst_HistorySession::unusableStoreRefusesTheRun()
{
    const QString store = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(store);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A line of 24 bytes, 300 times, makes 7200 bytes of text. That is far more than the 100-byte
    // header SQLite expects at the start of a file, so it finds a file that is not a database and
    // not an empty one.
    file.write(QByteArray("site notes, no database\n").repeated(300));
    // Closing flushes the text to disk before the session opens the file.
    file.close();
    const QString reportPath = dir.filePath(QStringLiteral("refused.json"));
    const HostProcess session = HostProcess::run(zephon,
        sessionArguments(sitePath(dir, Pace::Fast), store, reportPath)
            + QStringList {QStringLiteral("--package"), demoPackage, QStringLiteral("--upgrade"),
                QStringLiteral("machine")});
    QCOMPARE(session.nExitCode, 3);
    const QJsonObject report = readReport(reportPath);
    const QStringList boxes = boxTexts(report).filter(QStringLiteral("cannot be used"));
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains(QLatin1String("not a database")) && boxes.first().contains(store),
        qPrintable(boxes.first()));
    // The refusal has to come before the device is touched: the report lists no transfer for it.
    QCOMPARE(report.value(QStringLiteral("devices"))
                 .toArray()
                 .first()
                 .toObject()
                 .value(QStringLiteral("transfers"))
                 .toArray(),
        QJsonArray());
}

// A history with a finished network run of the NX-200 and a loader run of the VX-800 whose process
// is gone: interrupted at Out1 FPGA-A.
QString tst_HistorySession::seededStore()
{
    // The counter is raised before it is used, so the first store is seeded1.sqlite.
    const QString path = dir.filePath(QStringLiteral("seeded%1.sqlite").arg(++nStores));
    HistoryLocation location;
    QString error;
    HistoryLocation::fromText(path, &location, &error);
    HistoryStore store(location);
    if (!store.open(&error))
        return {};
    HistoryRun network;
    network.tool = QStringLiteral("fwpkg");
    network.deviceSerial = QStringLiteral("NX200-0001");
    network.deviceAddress = QStringLiteral("127.0.0.2");
    network.path = QStringLiteral("network");
    // Started after the network run, and listed before it: historyListFiltersByDevice expects this
    // run at index 0.
    HistoryRun loader;
    loader.tool = QStringLiteral("zephon");
    loader.deviceSerial = QStringLiteral("VX800-0001");
    loader.deviceAddress = QStringLiteral("127.0.0.1");
    loader.path = QStringLiteral("loader");
    loader.packagePath = demoPackage;
    // The steps depend on their order, since endRun and setLastPart need the nId of a run already
    // started. The loader run is given a last part but no end, which leaves it open.
    if (!store.startRun(&network, &error)
        || !store.endRun(network.nId, HistoryRun::Outcome::Succeeded, {}, &error)
        || !store.startRun(&loader, &error)
        || !store.setLastPart(loader.nId, QStringLiteral("Out1 FPGA-A"), &error))
        return {};
    // The process id of a run tells whether its writer still lives. This test process is alive, so
    // the run gets the id of a short command that has already ended.
    QProcess gone;
    gone.start(QStringLiteral("true"), QStringList());
    // Has to be read before waitForFinished(), because QProcess reports 0 once its process has
    // ended.
    const qint64 nGoneId = gone.processId();
    gone.waitForFinished();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
    db.setDatabaseName(path);
    bool bSeeded = db.open();
    if (bSeeded) {
        // Lives in this block so that the query is destroyed before its connection is removed
        // below.
        QSqlQuery query(db);
        query.prepare(QStringLiteral("UPDATE history_runs SET process_id = ? WHERE id = ?"));
        // Values are bound in the order of the question marks: first the process id, then the
        // run's id.
        query.addBindValue(nGoneId);
        query.addBindValue(loader.nId);
        bSeeded = query.exec();
    }
    // Assigning an empty object lets go of the connection; Qt warns about a connection still in
    // use if it is removed while db refers to it.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
    return bSeeded ? path : QString();
}

void tst_HistorySession::interruptedRunIsToldWhenItsDeviceIsChosen()
{
    const QString store = seededStore();
    QVERIFY(!store.isEmpty());
    const QString reportPath = dir.filePath(QStringLiteral("interrupted.json"));
    const HostProcess session
        = HostProcess::run(zephon, sessionArguments(sitePath(dir, Pace::Fast), store, reportPath));
    QVERIFY2(session.nExitCode == 0, qPrintable(session.err));
    const QJsonObject report = readReport(reportPath);

    const QJsonArray interrupted = report.value(QStringLiteral("interruptedRuns")).toArray();
    // The store holds two runs, but the network run was ended properly, so the loader run alone is
    // reported.
    QCOMPARE(interrupted.size(), 1);
    const QJsonObject run = interrupted.first().toObject();
    QCOMPARE(run.value(QStringLiteral("serialNumber")).toString(), QStringLiteral("VX800-0001"));
    QCOMPARE(run.value(QStringLiteral("lastPart")).toString(), QStringLiteral("Out1 FPGA-A"));

    // Told once, when the page took up the device, whatever else the session did.
    const QStringList boxes = boxTexts(report).filter(QStringLiteral("was being written"));
    QCOMPARE(boxes.size(), 1);
    // Anchored at both ends, so the whole message is checked. The time varies and is matched by
    // its digits. The seeded run has no device description and the message opens with the serial
    // number; "vx800-package" is the last element of the package path.
    const QRegularExpression text(QStringLiteral("^VX800-0001 was being written when the last session "
                                                 "stopped \\(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d, "
                                                 "last part: Out1 FPGA-A, from vx800-package\\)\\. Check its "
                                                 "versions before it goes back into service\\.$"));
    QVERIFY2(text.match(boxes.first()).hasMatch(), qPrintable(boxes.first()));
}

void tst_HistorySession::historyListFiltersByDevice()
{
    const QString store = seededStore();
    QVERIFY(!store.isEmpty());
    const QJsonArray all = historyOf(store);
    QCOMPARE(all.size(), 2);
    QCOMPARE(all.at(0).toObject().value(QStringLiteral("state")).toString(), QStringLiteral("interrupted"));
    QCOMPARE(all.at(1).toObject().value(QStringLiteral("state")).toString(), QStringLiteral("succeeded"));

    // Without --json the list is printed as text. The filter leaves one of the two runs, so two
    // lines are expected, with the run on the second.
    const HostProcess table = HostProcess::run(zephon,
        {QStringLiteral("--history"), store, QStringLiteral("--history-list"), QStringLiteral("--device"),
            QStringLiteral("NX200-0001")});
    QCOMPARE(table.nExitCode, 0);
    const QStringList lines = table.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(
        lines.at(1).contains(QLatin1String("NX200-0001")) && lines.at(1).contains(QLatin1String("succeeded")),
        qPrintable(table.out));

    // A password inside the location is refused with exit code 2. The message must point to
    // PGPASSWORD and must not repeat the password, since error output is easily kept in logs.
    const HostProcess refused = HostProcess::run(zephon,
        {QStringLiteral("--history"), QStringLiteral("postgresql://ops:pw@db/history"),
            QStringLiteral("--history-list")});
    QCOMPARE(refused.nExitCode, 2);
    QVERIFY2(
        refused.err.contains(QLatin1String("PGPASSWORD")) && !refused.err.contains(QLatin1String(":pw@")),
        qPrintable(refused.err));
}

void tst_HistorySession::historyModeShowsInAScriptedSession()
{
    const QString store = seededStore();
    QVERIFY(!store.isEmpty());
    const QString shot = dir.filePath(QStringLiteral("history.png"));
    const HostProcess session = HostProcess::run(zephon,
        {QStringLiteral("--site"), sitePath(dir, Pace::Fast), QStringLiteral("--history"), store,
            QStringLiteral("--mode"), QStringLiteral("History"), QStringLiteral("--grab"), shot});
    QVERIFY2(session.nExitCode == 0, qPrintable(session.err));
    // QImage stays null when the file is missing or cannot be decoded, so this shows that the
    // session opened the History mode and wrote a readable picture.
    QImage image(shot);
    QVERIFY(!image.isNull());
}

QTEST_MAIN(tst_HistorySession)
#include "tst_historysession.moc"
