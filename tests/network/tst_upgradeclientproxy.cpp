/*
 * Runs the upgrade client against a simulated device on a loopback address and checks what it
 * sends, what it signals and how it behaves when the device refuses, stalls or is absent. A test
 * attaches signal spies, makes a client call and lets the event loop run until the spies or the
 * device's own records show the outcome. The tests share one client object, so cleanup() stops its
 * polling and puts back its pace and address after each of them. A spy records only what is
 * emitted during its lifetime, so it has to exist before the call it watches.
 */
#include <firmwarecfg/logic/upgradeclientproxy.h>
#include <firmwarecfg/logic/uploadsender.h>
#include <support/simulatorfixture.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

// Lets the simulator options travel through a QVariant, which the data table of the failing
// uploads needs for its options column.
Q_DECLARE_METATYPE(DeviceSim::SimulatorOptions)

using DeviceSim::SimulatorOptions;
using DeviceSim::UploadRecord;
using FirmwareCfg::Internal::UpgradeClientProxy;
using FirmwareCfg::Internal::UploadSender;

namespace {

// The device of this test program; no other test program listens here.
const QString deviceAddress = QStringLiteral("127.0.0.11");
// Nothing ever listens here.
const QString silentAddress = QStringLiteral("127.0.0.19");
// The polls' pace of the tests that are not about the default one.
constexpr int fastPollMs = 100;

// Takes the first argument of each recorded emission, in order of emission. Comparing the whole
// list with an expected one checks the number of signals and their values at once.
QList<int> codes(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &arguments : spy)
        values.append(arguments.first().toInt());
    return values;
}

} // namespace

class tst_UpgradeClientProxy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void uploadSendsTheAgreedMultipartBody();
    void uploadFailureReportsMinusOne_data();
    void uploadFailureReportsMinusOne();
    void refusedUploadIsTriedOnceMore();
    void uploadsAcrossRestartsAreEachTaken();
    void silentDeviceFailsTheUpload();
    void imageThatIsNoFileSendsNothing_data();
    void imageThatIsNoFileSendsNothing();
    void pollsGoOutEverySecond();
    void slowDeviceGetsOnePollAtATime();
    void stopScheduleStillDeliversTheOutstandingReply();
    void pollFailureStopsPolling_data();
    void pollFailureStopsPolling();

private:
    // False when the device cannot listen; the test must stop then, or it talks to whatever
    // else listens on the address.
    bool startDevice(const SimulatorOptions &options);
    static bool hasNoReplies();

    // Borrowed from UpgradeClientProxy::instance() and not deleted here. It outlives the single
    // test, and so does whatever a test sets on it.
    UpgradeClientProxy *pClient = nullptr;
    QTemporaryDir dir;
    QString imagePath;
    // The device of the running test, or null. Resetting it is how a test takes the device away.
    std::unique_ptr<DeviceSim::Simulator> pDevice;
};

void tst_UpgradeClientProxy::initTestCase()
{
    // Points QStandardPaths at its test locations, so that nothing read or written through it
    // touches the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dir.isValid());
    imagePath = dir.filePath(QStringLiteral("nx200.img"));
    // Larger than any network buffer, so that the body must be streamed in many pieces.
    QVERIFY(SimulatorFixture::writeImage(imagePath, 6 << 20));
    pClient = UpgradeClientProxy::instance();
    // A second call has to give the same object, because hasNoReplies() looks the client up again
    // instead of using pClient.
    QCOMPARE(UpgradeClientProxy::instance(), pClient);
    pClient->setDeviceIp(deviceAddress);
}

// Runs after each test and each data row, also when a check failed and left the test early.
// Polling stops before the device goes, so no new poll meets a missing device. The address comes
// back last, for the rows that pointed the client at silentAddress.
void tst_UpgradeClientProxy::cleanup()
{
    pClient->stopSchedule();
    pClient->setPollIntervalMs(UpgradeClientProxy::defaultPollIntervalMs);
    pDevice.reset();
    // Every reply is released once both of its finish handlers have run.
    QTRY_VERIFY_WITH_TIMEOUT(hasNoReplies(), 10000);
    pClient->setDeviceIp(deviceAddress);
}

// The new simulator is started before the assignment releases the previous one. A test that starts
// several devices on the one address therefore resets pDevice in between.
bool tst_UpgradeClientProxy::startDevice(const SimulatorOptions &options)
{
    pDevice = SimulatorFixture::start(options);
    return pDevice != nullptr;
}

bool tst_UpgradeClientProxy::hasNoReplies()
{
    // findChildren() searches the whole object tree below the client, so a reply that belongs to
    // an upload sender is found as well as one that belongs to the client itself.
    return UpgradeClientProxy::instance()->findChildren<QNetworkReply *>().isEmpty()
        && UpgradeClientProxy::instance()->findChildren<UploadSender *>().isEmpty();
}

void tst_UpgradeClientProxy::uploadSendsTheAgreedMultipartBody()
{
    QVERIFY(startDevice(SimulatorFixture::options(deviceAddress)));
    QSignalSpy finished(pClient, &UpgradeClientProxy::sig_replyUploadFinished);
    QSignalSpy progress(pClient, &UpgradeClientProxy::sig_OnUploadProgress);
    const QByteArray json = SimulatorFixture::requestDocument();

    // The 0 says only that the upload was started. Its outcome arrives later through
    // sig_replyUploadFinished, hence the wait on the spy.
    QCOMPARE(pClient->uploadFiletoDevice(imagePath, json), 0);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QCOMPARE(codes(finished), QList<int> {0});

    const QList<UploadRecord> uploads = pDevice->uploads();
    QCOMPARE(uploads.size(), 1);
    const UploadRecord &upload = uploads.first();
    // Compared byte for byte: there is no space after the semicolon, and the boundary is a fixed
    // text rather than one generated per request.
    QCOMPARE(upload.contentType, QByteArray("multipart/form-data;boundary=----weasdashDsdesd"));
    QCOMPARE(upload.boundary(), QByteArray("----weasdashDsdesd"));
    QCOMPARE(upload.parts.size(), 2);
    QCOMPARE(upload.parts.at(0).name, QByteArray("text"));
    QCOMPARE(upload.parts.at(0).fileName, QByteArray("text.text"));
    // The text part carries no content type of its own, unlike the file part below.
    QCOMPARE(upload.parts.at(0).contentType, QByteArray());
    QCOMPARE(upload.requestText, json);
    QCOMPARE(upload.parts.at(1).name, QByteArray("file"));
    QCOMPARE(upload.parts.at(1).fileName, QByteArray("file.jpg"));
    QCOMPARE(upload.parts.at(1).contentType, QByteArray("image/jpeg"));
    QCOMPARE(upload.parts.at(1).size, QFileInfo(imagePath).size());
    QCOMPARE(upload.parts.at(1).sha256, SimulatorFixture::sha256(imagePath));
    QCOMPARE(upload.status, 200);

    // The loop below would pass on an empty list, so an upload without any progress signal has to
    // be caught first. QNetworkReply can also report a step of 0 of 0 bytes; the loop checks that
    // the client does not pass such a step on.
    QVERIFY(!progress.isEmpty());
    for (const QList<QVariant> &step : progress)
        QVERIFY(step.at(0).toLongLong() > 0 && step.at(1).toLongLong() > 0);
    QCOMPARE(progress.last().at(0).toLongLong(), upload.bodySize);
    QCOMPARE(progress.last().at(1).toLongLong(), upload.bodySize);
}

void tst_UpgradeClientProxy::uploadFailureReportsMinusOne_data()
{
    QTest::addColumn<bool>("bDevice");
    QTest::addColumn<SimulatorOptions>("options");
    QTest::addColumn<QByteArray>("json");

    const SimulatorOptions fast = SimulatorFixture::options(deviceAddress);
    const QByteArray json = SimulatorFixture::requestDocument();
    // Each variant starts as a copy of the plain options and changes one setting, so a row fails
    // for one known cause. The last row keeps the plain options, and there the refusal has to come
    // from the document.
    SimulatorOptions refusing = fast;
    refusing.uploadStatus = 500;
    SimulatorOptions resetting = fast;
    resetting.bUploadReset = true;

    QTest::newRow("nothing listening") << false << fast << json;
    QTest::newRow("answered 500") << true << refusing << json;
    QTest::newRow("connection reset") << true << resetting << json;
    QTest::newRow("request document refused") << true << fast << QByteArray("{\"deviceId\": 2}");
}

void tst_UpgradeClientProxy::uploadFailureReportsMinusOne()
{
    QFETCH(bool, bDevice);
    QFETCH(SimulatorOptions, options);
    QFETCH(QByteArray, json);
    // Without a device the options column goes unused, and the client is sent to the address where
    // nobody listens. cleanup() restores the address.
    if (bDevice)
        QVERIFY(startDevice(options));
    else
        pClient->setDeviceIp(silentAddress);
    QSignalSpy finished(pClient, &UpgradeClientProxy::sig_replyUploadFinished);

    // Starting succeeds even with nothing listening, because a refused connection shows only once
    // the event loop runs.
    QCOMPARE(pClient->uploadFiletoDevice(imagePath, json), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
    // The error signal and the finished reply each report it; nothing reports success.
    QTRY_VERIFY_WITH_TIMEOUT(hasNoReplies(), 10000);
    QCOMPARE(finished.count(), 2);
    for (int nCode : codes(finished))
        QCOMPARE(nCode, -1);
}

// A device coming back from a restart refuses the first connection; it is tried once more, on a
// connection of its own, and the device takes the image whole.
void tst_UpgradeClientProxy::refusedUploadIsTriedOnceMore()
{
    // No device is started yet, so the first connection attempt is bound to be refused.
    QSignalSpy finished(pClient, &UpgradeClientProxy::sig_replyUploadFinished);
    QCOMPARE(pClient->uploadFiletoDevice(imagePath, SimulatorFixture::requestDocument()), 0);
    // Waits a fifth of the retry delay. The first attempt can fail in that time, and four fifths
    // remain for the device to come up before the second one.
    QTest::qWait(UploadSender::retryDelayMs / 5);
    QVERIFY(startDevice(SimulatorFixture::options(deviceAddress)));

    // A single signal, with code 0: the first refusal is not reported while a retry is still due.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QCOMPARE(codes(finished), QList<int> {0});
    QCOMPARE(pDevice->uploads().size(), 1);
    QCOMPARE(pDevice->uploads().first().part("file").sha256, SimulatorFixture::sha256(imagePath));
}

// Upgrades back to back, the device restarting in between: no upload goes out on a connection
// that was open before the restart.
void tst_UpgradeClientProxy::uploadsAcrossRestartsAreEachTaken()
{
    // One spy covers all ten runs, so its count has to reach nRun in each round, while every new
    // device starts with an empty list of uploads.
    QSignalSpy finished(pClient, &UpgradeClientProxy::sig_replyUploadFinished);
    for (int nRun = 1; nRun <= 10; ++nRun) {
        QVERIFY(startDevice(SimulatorFixture::options(deviceAddress)));
        QCOMPARE(pClient->uploadFiletoDevice(imagePath, SimulatorFixture::requestDocument()), 0);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), nRun, 20000);
        QCOMPARE(finished.last().first().toInt(), 0);
        QCOMPARE(pDevice->uploads().size(), 1);
        // Takes the device down before the next round starts another on the same address. Any
        // connection kept from this round is dead from here on.
        pDevice.reset();
    }
}

void tst_UpgradeClientProxy::silentDeviceFailsTheUpload()
{
    SimulatorOptions options = SimulatorFixture::options(deviceAddress);
    options.bUploadStall = true;
    QVERIFY(startDevice(options));
    QSignalSpy finished(pClient, &UpgradeClientProxy::sig_replyUploadFinished);
    // Half a second of silence is enough to give up here. The 5000 ms bound further down is ten
    // times that and still below the 10000 ms wait, so it shows that the client's own timeout
    // ended the upload.
    pClient->setTransferTimeoutMs(500);
    QElapsedTimer clock;
    clock.start();

    QCOMPARE(pClient->uploadFiletoDevice(imagePath, SimulatorFixture::requestDocument()), 0);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 10000);
    // cleanup() does not touch the timeout, so it is put back here, ahead of the comparisons that
    // could leave the function.
    pClient->setTransferTimeoutMs(0);
    QCOMPARE(codes(finished), (QList<int> {-1, -1}));
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    // No HTTP answer came, so the status stays 0 and the answer text names the timeout instead.
    QCOMPARE(pClient->uploadStatus(), 0);
    QVERIFY2(pClient->uploadAnswer().contains(QLatin1String("500 ms")), qPrintable(pClient->uploadAnswer()));
}

void tst_UpgradeClientProxy::imageThatIsNoFileSendsNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing") << dir.filePath(QStringLiteral("missing.img"));
    QTest::newRow("a folder") << dir.path();
    // Opening a FIFO would wait for a writer for ever.
    const QString fifo = dir.filePath(QStringLiteral("image.fifo"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QTest::newRow("a FIFO") << fifo;
    QTest::newRow("a device node") << QStringLiteral("/dev/zero");
}

void tst_UpgradeClientProxy::imageThatIsNoFileSendsNothing()
{
    QFETCH(QString, path);
    QVERIFY(startDevice(SimulatorFixture::options(deviceAddress)));
    QSignalSpy finished(pClient, &UpgradeClientProxy::sig_replyUploadFinished);

    // An unusable path is refused within the call itself with -1, unlike a network failure, which
    // returns 0 first and is signalled later.
    QCOMPARE(pClient->uploadFiletoDevice(path, SimulatorFixture::requestDocument()), -1);
    QVERIFY(hasNoReplies());
    // Delivers whatever is already queued. Without this pass a signal posted by the call would go
    // unnoticed by the check below.
    QCoreApplication::processEvents();
    QVERIFY(finished.isEmpty());
    QVERIFY(pDevice->uploads().isEmpty());
}

void tst_UpgradeClientProxy::pollsGoOutEverySecond()
{
    QVERIFY(startDevice(SimulatorFixture::options(deviceAddress)));
    QSignalSpy schedule(pClient, &UpgradeClientProxy::sig_replyUpdataSchedule);
    QSignalSpy failed(pClient, &UpgradeClientProxy::sig_replyUpdataFinished);
    QElapsedTimer clock;

    clock.start();
    pClient->startSchedule();
    QTRY_VERIFY_WITH_TIMEOUT(!schedule.isEmpty(), 5000);
    // The first poll goes out one interval after the start, not at once. The bound is 950 rather
    // than 1000 to leave 50 ms for timer inaccuracy.
    QVERIFY2(clock.elapsed() >= 950, qPrintable(QString::number(clock.elapsed())));
    QTRY_VERIFY_WITH_TIMEOUT(schedule.count() >= 4, 10000);
    pClient->stopSchedule();

    const QList<qint64> polls = pDevice->pollTimes();
    // The intervals are taken from the device's times of arrival, so slow handling of replies in
    // the client does not blur them. A gap of 1180 ms passes, one of 1250 ms fails.
    for (int i = 1; i < polls.size(); ++i) {
        const qint64 msInterval = polls.at(i) - polls.at(i - 1);
        QVERIFY2(qAbs(msInterval - 1000) <= 200,
            qPrintable(QStringLiteral("poll %1 after %2 ms").arg(i).arg(msInterval)));
    }
    // Before any upload the device has nothing to report.
    for (const QList<QVariant> &reply : schedule)
        QCOMPARE(reply.first().toByteArray(), QByteArray("[]"));
    QVERIFY(failed.isEmpty());
}

// A poll goes out only once the last one has its answer; the answers come as they arrive.
void tst_UpgradeClientProxy::slowDeviceGetsOnePollAtATime()
{
    SimulatorOptions options = SimulatorFixture::options(deviceAddress);
    // The device holds each poll for 800 ms while the client ticks every 100 ms. The 400 ms wait
    // below therefore ends with the first poll still unanswered.
    options.pollDelayMs = 8 * fastPollMs;
    QVERIFY(startDevice(options));
    pClient->setPollIntervalMs(fastPollMs);
    QSignalSpy schedule(pClient, &UpgradeClientProxy::sig_replyUpdataSchedule);
    QSignalSpy failed(pClient, &UpgradeClientProxy::sig_replyUpdataFinished);

    pClient->startSchedule();
    QTRY_COMPARE_WITH_TIMEOUT(pDevice->pollTimes().size(), 1, 5000);
    // Several ticks pass while the device holds the poll.
    QTest::qWait(4 * fastPollMs);
    QCOMPARE(pDevice->pollTimes().size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(schedule.count(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(pDevice->pollTimes().size(), 2, 3000);
    pClient->stopSchedule();
    // Read after polling has stopped, when the number can no longer grow through new ticks. A poll
    // may still be outstanding, so the answers are given time to catch up with it.
    const int nPolls = pDevice->pollTimes().size();

    QTRY_COMPARE_WITH_TIMEOUT(schedule.count(), nPolls, 10000);
    for (const QList<QVariant> &reply : schedule)
        QCOMPARE(reply.first().toByteArray(), QByteArray("[]"));
    QVERIFY(failed.isEmpty());
}

void tst_UpgradeClientProxy::stopScheduleStillDeliversTheOutstandingReply()
{
    SimulatorOptions options = SimulatorFixture::options(deviceAddress);
    options.pollDelayMs = 3 * fastPollMs;
    QVERIFY(startDevice(options));
    pClient->setPollIntervalMs(fastPollMs);
    QSignalSpy schedule(pClient, &UpgradeClientProxy::sig_replyUpdataSchedule);

    pClient->startSchedule();
    QTRY_COMPARE_WITH_TIMEOUT(pDevice->pollTimes().size(), 1, 5000);
    pClient->stopSchedule();
    // Nothing has been delivered yet, which proves that the stop came while the poll was still
    // held for its 300 ms.
    QVERIFY(schedule.isEmpty());

    QTRY_COMPARE_WITH_TIMEOUT(schedule.count(), 1, 5000);
    QCOMPARE(schedule.first().first().toByteArray(), QByteArray("[]"));
    // Proving that no poll follows takes the time in which one would have.
    QTest::qWait(4 * fastPollMs);
    QCOMPARE(pDevice->pollTimes().size(), 1);
}

void tst_UpgradeClientProxy::pollFailureStopsPolling_data()
{
    QTest::addColumn<bool>("bDevice");
    QTest::addColumn<int>("nResetPoll");

    QTest::newRow("nothing listening") << false << 0;
    // The first poll is answered and the second breaks off, so polling has to stop from a running
    // state and not just fail at the start.
    QTest::newRow("second poll reset") << true << 2;
}

void tst_UpgradeClientProxy::pollFailureStopsPolling()
{
    QFETCH(bool, bDevice);
    QFETCH(int, nResetPoll);
    SimulatorOptions options = SimulatorFixture::options(deviceAddress);
    options.resetPoll = nResetPoll;
    if (bDevice)
        QVERIFY(startDevice(options));
    else
        pClient->setDeviceIp(silentAddress);
    pClient->setPollIntervalMs(fastPollMs);
    QSignalSpy schedule(pClient, &UpgradeClientProxy::sig_replyUpdataSchedule);
    QSignalSpy failed(pClient, &UpgradeClientProxy::sig_replyUpdataFinished);

    pClient->startSchedule();
    QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty(), 6000);
    QTRY_VERIFY_WITH_TIMEOUT(hasNoReplies(), 5000);
    // The number of failure signals is left open; only their value is fixed.
    for (int nCode : codes(failed))
        QCOMPARE(nCode, -1);
    // The failed poll's body is still handed on, empty.
    QVERIFY(!schedule.isEmpty());
    QCOMPARE(schedule.last().first().toByteArray(), QByteArray());

    const int nReplies = schedule.count();
    // Four intervals without another reply show that the timer is not running any more.
    QTest::qWait(4 * fastPollMs);
    QCOMPARE(schedule.count(), nReplies);
}

// Needs only a QCoreApplication, so the tests run without a display. The moc file is included
// because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_UpgradeClientProxy)
#include "tst_upgradeclientproxy.moc"
