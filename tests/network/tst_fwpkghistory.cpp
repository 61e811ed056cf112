/*
 * Runs the fwpkg program as a child process against simulated devices and checks what its upload
 * history keeps. A test starts its simulators, uploads with the arguments from uploadArguments(),
 * then reads the store back through fwpkg's own history command, as JSON with history() or as
 * printed text. The store is thus written by one process and read by another. The tests share the
 * image, the request and the folder, but each test that counts runs names a store of its own, or
 * runs of another test would be counted too.
 */
#include <support/simulatorfixture.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(DeviceSim::SimulatorOptions)

namespace {

// The devices of this test program; no other test program listens here.
const QString deviceAddress = QStringLiteral("127.0.0.86");
const QString secondAddress = QStringLiteral("127.0.0.87");

// An exit code of -1 stands for a process that did not start, crashed or was killed after the time
// limit.
struct Result
{
    int nExitCode = -1;
    QString out;
    QString err;
};

// Without runAs the binary is started directly. With it, the first entry becomes the program and
// the binary moves in among its arguments: {setpriv, --reuid=nobody} gives setpriv --reuid=nobody,
// the binary, then the arguments. waitForFinished() runs no event loop in this thread, so a
// simulator has to answer without it.
Result fwpkg(const QStringList &arguments, const QStringList &runAs = {})
{
    QProcess process;
    process.start(runAs.isEmpty() ? QStringLiteral(FWPKG_BINARY) : runAs.first(),
        runAs.mid(1) + (runAs.isEmpty() ? QStringList() : QStringList {QStringLiteral(FWPKG_BINARY)})
            + arguments);
    Result result;
    // Also false when the process could not be started. The result then keeps its -1 and empty
    // output, which fails a check for exit code 0 as well as one for 1.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // After a crash exitCode() means nothing, so -1 takes its place.
    result.nExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

// Runs one statement on the store from this process, and returns false if the file does not open
// or the statement fails.
bool sql(const QString &file, const QString &statement)
{
    bool bDone = false;
    {
        // The inner block ends the life of the handle before removeDatabase() is called; Qt warns
        // of a connection still in use if a handle or a query outlives it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test"));
        db.setDatabaseName(file);
        bDone = db.open() && db.exec(statement).lastError().type() == QSqlError::NoError;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test"));
    return bDone;
}

} // namespace

class tst_FwpkgHistory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void uploadIsRecordedWithItsParts();
    void fleetIsOneRunPerDeviceTiedByItsId();
    void killedUploadIsListedAsInterrupted();
    void unusableHistoryRefusesTheUpload_data();
    void unusableHistoryRefusesTheUpload();
    void noHistoryUploadsWhateverTheStore();

private:
    // The upload's files are the test's, or copies of them in folder.
    QStringList uploadArguments(
        const QString &history, const QStringList &devices, const QString &folder = QString()) const;
    QJsonArray history(const QString &store) const;

    QTemporaryDir dir;
    QString imagePath;
    QString requestPath;
    int nStores = 0;
};

void tst_FwpkgHistory::initTestCase()
{
    QVERIFY(dir.isValid());
    // fwpkg's default store, should a command here reach it, is in this folder, not the user's.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
    // Shared by the tests and not written to again, so its digest can be taken at any time.
    imagePath = dir.filePath(QStringLiteral("nx200.img"));
    QVERIFY(SimulatorFixture::writeImage(imagePath, 1 << 18));
    requestPath = dir.filePath(QStringLiteral("request.json"));
    QFile request(requestPath);
    QVERIFY(request.open(QIODevice::WriteOnly));
    // The file is closed, and its buffer written out, when this function returns and before a
    // child process reads it.
    QVERIFY(request.write(SimulatorFixture::requestDocument()) > 0);
}

// Gives upload --request R --history S --device A --device B image, with one --device for each
// address and the image last. An empty store leaves out --history, in which case fwpkg would turn
// to its default store.
QStringList tst_FwpkgHistory::uploadArguments(
    const QString &store, const QStringList &devices, const QString &folder) const
{
    const QString request = folder.isEmpty() ? requestPath : folder + QStringLiteral("/request.json");
    const QString image = folder.isEmpty() ? imagePath : folder + QStringLiteral("/nx200.img");
    QStringList arguments {QStringLiteral("upload"), QStringLiteral("--request"), request};
    if (!store.isEmpty())
        arguments << QStringLiteral("--history") << store;
    for (const QString &device : devices)
        arguments << QStringLiteral("--device") << device;
    return arguments << image;
}

QJsonArray tst_FwpkgHistory::history(const QString &store) const
{
    const Result listed
        = fwpkg({QStringLiteral("history"), QStringLiteral("--json"), QStringLiteral("--history"), store});
    // A failed listing is just reported here. Output that is not JSON parses to an empty array, so
    // the caller's check of the number of runs fails.
    if (listed.nExitCode != 0)
        qWarning("fwpkg history: %s", qPrintable(listed.err));
    return QJsonDocument::fromJson(listed.out.toUtf8()).array();
}

void tst_FwpkgHistory::uploadIsRecordedWithItsParts()
{
    const std::unique_ptr<DeviceSim::Simulator> pDevice
        = SimulatorFixture::start(SimulatorFixture::options(deviceAddress));
    QVERIFY(pDevice);
    const QString store = dir.filePath(QStringLiteral("single.sqlite"));
    // Returns when fwpkg has exited, so the run is complete in the store before it is listed.
    const Result uploaded = fwpkg(uploadArguments(store, {deviceAddress}));
    QVERIFY2(uploaded.nExitCode == 0, qPrintable(uploaded.out + uploaded.err));

    const QJsonArray runs = history(store);
    QCOMPARE(runs.size(), 1);
    const QJsonObject run = runs.first().toObject();
    QCOMPARE(run.value(QLatin1String("tool")).toString(), QStringLiteral("fwpkg"));
    QCOMPARE(run.value(QLatin1String("state")).toString(), QStringLiteral("succeeded"));
    QCOMPARE(run.value(QLatin1String("path")).toString(), QStringLiteral("network"));
    QCOMPARE(run.value(QLatin1String("scope")).toString(), QStringLiteral("device"));
    QCOMPARE(run.value(QLatin1String("device")).toObject().value(QLatin1String("address")).toString(),
        deviceAddress);
    const QJsonObject package = run.value(QLatin1String("package")).toObject();
    QCOMPARE(package.value(QLatin1String("path")).toString(), imagePath);
    // The digest is hex text, the same form that the fixture returns.
    QCOMPARE(
        package.value(QLatin1String("digest")).toString().toLatin1(), SimulatorFixture::sha256(imagePath));
    const QJsonArray parts = run.value(QLatin1String("parts")).toArray();
    QCOMPARE(parts.size(), SimulatorFixture::requestedSections());
    // The one image serves all the requested sections, so each part carries the digest of the
    // package.
    for (const QJsonValue &part : parts) {
        QCOMPARE(part.toObject().value(QLatin1String("outcome")).toString(), QStringLiteral("succeeded"));
        QCOMPARE(part.toObject().value(QLatin1String("digest")).toString(),
            package.value(QLatin1String("digest")).toString());
    }
    QVERIFY(QDateTime::fromString(run.value(QLatin1String("ended")).toString(), Qt::ISODateWithMs)
        >= QDateTime::fromString(run.value(QLatin1String("started")).toString(), Qt::ISODateWithMs));

    // The same as CSV, a header and one record.
    const Result csv = fwpkg({QStringLiteral("history"), QStringLiteral("--csv"), QStringLiteral("--history"),
        store, QStringLiteral("--device"), deviceAddress});
    QCOMPARE(csv.nExitCode, 0);
    // Both lines end in CR LF, so two of them mean one header and one record, with no such break
    // inside a field.
    QCOMPARE(csv.out.count(QLatin1String("\r\n")), 2);
    // The field between the state and the tool is empty for a run that succeeded.
    QVERIFY2(csv.out.contains(QLatin1String(",succeeded,,fwpkg,")), qPrintable(csv.out));
}

void tst_FwpkgHistory::fleetIsOneRunPerDeviceTiedByItsId()
{
    const std::unique_ptr<DeviceSim::Simulator> pFirst
        = SimulatorFixture::start(SimulatorFixture::options(deviceAddress));
    DeviceSim::SimulatorOptions failing = SimulatorFixture::options(secondAddress);
    // The second device accepts the upload and then fails in one section, so its run has parts to
    // record although it fails.
    failing.failSection = {QStringLiteral("mainControl"), 0x51, 40, -3};
    const std::unique_ptr<DeviceSim::Simulator> pSecond = SimulatorFixture::start(failing);
    QVERIFY(pFirst && pSecond);
    const QString store = dir.filePath(QStringLiteral("fleet.sqlite"));
    const Result uploaded = fwpkg(uploadArguments(store, {deviceAddress, secondAddress}));
    // One failed device is enough for exit code 1, even though the other succeeded.
    QCOMPARE(uploaded.nExitCode, 1);

    const QJsonArray runs = history(store);
    QCOMPARE(runs.size(), 2);
    // The runs are looked up by address, so the test does not depend on the order of the listing.
    // If both had the same address, one lookup would give an empty object and the checks below
    // would fail.
    QHash<QString, QJsonObject> byAddress;
    for (const QJsonValue &run : runs)
        byAddress.insert(run.toObject()
                             .value(QLatin1String("device"))
                             .toObject()
                             .value(QLatin1String("address"))
                             .toString(),
            run.toObject());
    const QJsonObject first = byAddress.value(deviceAddress);
    const QJsonObject second = byAddress.value(secondAddress);
    QCOMPARE(first.value(QLatin1String("scope")).toString(), QStringLiteral("fleet"));
    QVERIFY(!first.value(QLatin1String("fleet")).toString().isEmpty());
    // The shared id is what ties the two runs together; it was found not to be empty just before.
    QCOMPARE(first.value(QLatin1String("fleet")), second.value(QLatin1String("fleet")));
    QCOMPARE(first.value(QLatin1String("state")).toString(), QStringLiteral("succeeded"));
    QCOMPARE(second.value(QLatin1String("state")).toString(), QStringLiteral("failed"));
    QVERIFY(!second.value(QLatin1String("reason")).toString().isEmpty());
    // The failed run still records as many parts as were requested, not just those that went well.
    QCOMPARE(second.value(QLatin1String("parts")).toArray().size(), SimulatorFixture::requestedSections());
}

void tst_FwpkgHistory::killedUploadIsListedAsInterrupted()
{
    DeviceSim::SimulatorOptions endless = SimulatorFixture::options(deviceAddress);
    // Keeps the upload command busy after the image is accepted, so there is time to kill it in
    // the middle of a run.
    endless.bNeverEnd = true;
    const std::unique_ptr<DeviceSim::Simulator> pDevice = SimulatorFixture::start(endless);
    QVERIFY(pDevice);
    const QString store = dir.filePath(QStringLiteral("killed.sqlite"));
    QProcess upload;
    upload.start(QStringLiteral(FWPKG_BINARY), uploadArguments(store, {deviceAddress}));
    QVERIFY(upload.waitForStarted());
    QByteArray output;
    // Each read returns just the new bytes, and the phrase may arrive in two pieces, so the output
    // is gathered over the tries. Waiting for it makes sure the kill comes after the upload and
    // not before the run has begun.
    QTRY_VERIFY_WITH_TIMEOUT((output += upload.readAllStandardOutput()).contains("upload accepted"), 20000);
    // On Unix this is SIGKILL, which the process cannot catch, so it has no chance to record an
    // end.
    upload.kill();
    QVERIFY(upload.waitForFinished());

    const Result listed = fwpkg({QStringLiteral("history"), QStringLiteral("--history"), store});
    QCOMPARE(listed.nExitCode, 0);
    const QStringList lines = listed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A header and one run; the empty piece after the last line break has been dropped.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(1).contains(QLatin1String("interrupted")), qPrintable(listed.out));
    QVERIFY2(lines.at(1).contains(deviceAddress), qPrintable(listed.out));
    const QJsonArray runs = history(store);
    // No end was written, so the interrupted state is not accompanied by an invented time.
    QCOMPARE(runs.first().toObject().value(QLatin1String("ended")).toString(), QString());
}

// The reason is a piece of the expected error text, compared without regard to case. Several of
// them match SQLite's own messages, such as "database is locked".
void tst_FwpkgHistory::unusableHistoryRefusesTheUpload_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a database") << "junk"
                                    << "not a database";
    QTest::newRow("newer schema") << "newer"
                                  << "newer than this program";
    QTest::newRow("read-only") << "read-only"
                               << "readonly";
    QTest::newRow("locked") << "locked"
                            << "locked";
}

void tst_FwpkgHistory::unusableHistoryRefusesTheUpload()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const std::unique_ptr<DeviceSim::Simulator> pDevice
        = SimulatorFixture::start(SimulatorFixture::options(deviceAddress));
    QVERIFY(pDevice);
    QTemporaryDir storeDir;
    QVERIFY(storeDir.isValid());
    const QString store = storeDir.filePath(QStringLiteral("history.sqlite"));
    // A store of the current schema, with one run.
    QCOMPARE(fwpkg({QStringLiteral("history"), QStringLiteral("--history"), store}).nExitCode, 0);
    QStringList runAs;
    // Stays an invalid handle except in the locked case, so isOpen() below tells whether there is
    // a lock to release.
    QSqlDatabase holder;
    if (kind == QLatin1String("junk")) {
        QFile file(store);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 12 bytes 500 times make 6000 bytes, far more than SQLite's 100-byte header, and they do
        // not begin with its signature.
        file.write(QByteArray("no database\n").repeated(500));
    } else if (kind == QLatin1String("newer")) {
        // The number has to stay above the schema version that fwpkg knows; once that reaches 7,
        // this store would no longer count as newer.
        QVERIFY(
            sql(store, QStringLiteral("UPDATE history_meta SET value = '7' WHERE name = 'schema_version'")));
    } else if (kind == QLatin1String("read-only")) {
        // Beside the store, where another user reads them too.
        QVERIFY(QFile::copy(imagePath, storeDir.filePath(QStringLiteral("nx200.img"))));
        QVERIFY(QFile::copy(requestPath, storeDir.filePath(QStringLiteral("request.json"))));
        QVERIFY(QFile::setPermissions(store, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // The folder loses its write permission too, since SQLite creates its journal beside the
        // store. Others may read and enter it, which the private folder of a QTemporaryDir does
        // not allow at first.
        QVERIFY(QFile::setPermissions(storeDir.path(),
            QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup
                | QFile::ExeGroup));
        // Root writes whatever the permissions say: the upload runs as nobody then.
        if (geteuid() == 0) {
            if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
                QSKIP("running as root without setpriv to run fwpkg as nobody");
            // Dropping the supplementary groups as well keeps the process from having access
            // through a group of root.
            runAs = QStringList {QStringLiteral("setpriv"), QStringLiteral("--reuid=nobody"),
                QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups")};
        }
    } else {
        holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        holder.setDatabaseName(store);
        QVERIFY(holder.open());
        // The open transaction holds the lock while fwpkg runs, so it has to last until the upload
        // command has returned.
        QVERIFY(holder.exec(QStringLiteral("BEGIN EXCLUSIVE")).lastError().type() == QSqlError::NoError);
    }

    const Result refused = fwpkg(uploadArguments(store, {deviceAddress},
                                     kind == QLatin1String("read-only") ? storeDir.path() : QString()),
        runAs);
    // Released before the checks, because a failed check leaves the function at once. The handle
    // is emptied before removeDatabase(), which expects that none is left.
    if (holder.isOpen()) {
        holder.exec(QStringLiteral("ROLLBACK"));
        holder.close();
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    }
    // Without write permission on the folder, QTemporaryDir could not delete the files in it. In
    // the other cases this changes nothing of note.
    QFile::setPermissions(storeDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(refused.nExitCode, 1);
    QVERIFY2(refused.err.contains(QLatin1String("nothing sent")), qPrintable(refused.err));
    QVERIFY2(refused.err.contains(reason, Qt::CaseInsensitive), qPrintable(refused.err));
    // The message names the store, so the user can tell which file is meant.
    QVERIFY2(refused.err.contains(store), qPrintable(refused.err));
    // The history is opened before a device is sent anything: a run that cannot be recorded is not
    // begun.
    QCOMPARE(pDevice->uploads().size(), 0);
}

void tst_FwpkgHistory::noHistoryUploadsWhateverTheStore()
{
    const std::unique_ptr<DeviceSim::Simulator> pDevice
        = SimulatorFixture::start(SimulatorFixture::options(deviceAddress));
    QVERIFY(pDevice);
    // Spelled out here because uploadArguments() has no way to ask for --no-history; an empty
    // store would just leave out --history.
    const Result uploaded = fwpkg(QStringList {QStringLiteral("upload"), QStringLiteral("--no-history"),
        QStringLiteral("--request"), requestPath, QStringLiteral("--device"), deviceAddress, imagePath});
    QVERIFY2(uploaded.nExitCode == 0, qPrintable(uploaded.err));
    // The upload itself goes through as usual. The check after it holds because the other commands
    // in this program name their store, so none of them makes the default one.
    QCOMPARE(pDevice->uploads().size(), 1);
    // Nor was a default store made.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("data/zephon/history.sqlite"))));
}

QTEST_GUILESS_MAIN(tst_FwpkgHistory)
#include "tst_fwpkghistory.moc"
