/*
 * Runs NetworkRun against a scripted device on a loopback address and checks how the run ends,
 * what progress it reports and how many requests reach the device. Qt calls init() and cleanup()
 * around each test function and each data row, so device and run are new every time, while the
 * UpgradeClientProxy instance is shared and set up once. A test scripts the device's answers
 * first, then attaches its signal spies, then starts the run and waits in the event loop.
 */
#include <firmwarecfg/logic/networkrun.h>
#include <firmwarecfg/logic/upgradeclientproxy.h>
#include <support/scripteddevice.h>

#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using FirmwareCfg::Internal::ArmUpdataProgress;
using FirmwareCfg::Internal::NetworkRun;
using FirmwareCfg::Internal::UpgradeClientProxy;
using Answer = ScriptedDevice::Answer;
using Outcome = NetworkRun::Outcome;

// Needed for the table columns of Answer; QList<Answer> becomes usable in them with it.
Q_DECLARE_METATYPE(Answer)

namespace {

// The device of this test program; no other test program listens here.
const QString deviceAddress = QStringLiteral("127.0.0.16");
// The run's clock, short: a poll every 50 ms, a second of the request's time-outs lasting 100 ms,
// and a silence limit that a loaded machine does not reach between two answered polls.
constexpr int pollMs = 50;
constexpr int timeoutSecondMs = 100;
// Twelve poll intervals.
constexpr int silenceMs = 600;

Answer reply(const QByteArray &body, int nStatus = 200)
{
    return Answer::reply(body, nStatus);
}

} // namespace

class tst_NetworkRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void endsOnceWithTheTruth_data();
    void endsOnceWithTheTruth();
    void stuckRunDoesNotBlockTheNext();
    void lateAnswerOfAnEarlierRunIsIgnored();
    void endlessAnswerIsCutOff();
    void imageThatShrinksWhileSent();
    void readsTheRequestsTime_data();
    void readsTheRequestsTime();
    void blipIsSilenceNotFailure();
    void busyDeviceIsSentNothing();
    void knowsTheReturnByTheAnswer_data();
    void knowsTheReturnByTheAnswer();

private:
    void start();

    // Removes the images from the disk when the test object is destroyed, so they last for all
    // tests.
    QTemporaryDir dir;
    QString imagePath;
    std::unique_ptr<ScriptedDevice> pDevice;
    // Declared after the device, so that it is destroyed before it, as in cleanup().
    std::unique_ptr<NetworkRun> pRun;
};

void tst_NetworkRun::initTestCase()
{
    // Sends standard paths to test locations, away from the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    // The signal spies store arguments as QVariant and need these types registered by then.
    qRegisterMetaType<Outcome>();
    qRegisterMetaType<ArmUpdataProgress>();
    imagePath = dir.filePath(QStringLiteral("nx200.img"));
    QFile image(imagePath);
    QVERIFY(image.open(QIODevice::WriteOnly));
    // The file is flushed and closed when this function returns, before a test reads it.
    image.write(QByteArray(256 * 1024, 'i'));
    UpgradeClientProxy::instance()->setDeviceIp(deviceAddress);
    UpgradeClientProxy::instance()->setPollIntervalMs(pollMs);
}

// New objects bring the counters back to zero and undo limits that a test has changed, such as the
// longer silence limit of the blip test.
void tst_NetworkRun::init()
{
    pDevice = std::make_unique<ScriptedDevice>();
    QVERIFY(pDevice->listen(deviceAddress));
    pRun = std::make_unique<NetworkRun>(UpgradeClientProxy::instance());
    pRun->setSilenceLimitMs(silenceMs);
    pRun->setTimeoutSecondMs(timeoutSecondMs);
}

void tst_NetworkRun::cleanup()
{
    pRun.reset();
    pDevice.reset();
}

void tst_NetworkRun::start()
{
    pRun->start(imagePath, ScriptedDevice::shortRequest());
}

// A negative nLastRate means that no progress may be reported at all. The upload and poll answers
// are the whole script of the device; the outcome is what the run must make of them.
void tst_NetworkRun::endsOnceWithTheTruth_data()
{
    QTest::addColumn<Answer>("upload");
    QTest::addColumn<QList<Answer>>("polls");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("nLastRate");

    const Answer ok = reply("ok");
    QTest::newRow("finished") << ok
                              << QList<Answer> {reply(ScriptedDevice::progress("1")),
                                     reply(ScriptedDevice::progress("0", "100", "0"))}
                              << Outcome::Succeeded << 100;
    // A rate of 100 is not the end: the run goes on while the result is 1 and finishes at 0.
    QTest::newRow("100 while upgrading, then finished")
        << ok
        << QList<Answer> {reply(ScriptedDevice::progress("1", "100")),
               reply(ScriptedDevice::progress("1", "100")), reply(ScriptedDevice::progress("0", "100"))}
        << Outcome::Succeeded << 100;
    // The overall result 0 ends the run, but the section's -3 keeps it from counting as a plain
    // success.
    QTest::newRow("a section failed, then finished")
        << ok
        << QList<Answer> {reply(ScriptedDevice::progress("1", "40", "-3")),
               reply(ScriptedDevice::progress("0", "100", "-3"))}
        << Outcome::SectionsFailed << 100;
    // A negative overall result ends the run at once and outranks the failed sections.
    QTest::newRow("negative result with failed sections")
        << ok << QList<Answer> {reply(ScriptedDevice::progress("-1", "40", "-3"))} << Outcome::DeviceFailed
        << 40;
    // The polls are answered, so silence never builds up and the deadline has to end the run.
    QTest::newRow("never finishes") << ok << QList<Answer> {reply(ScriptedDevice::progress("1"))}
                                    << Outcome::DeadlinePassed << 50;
    // The last answer's 150 must come out as 100.
    QTest::newRow("rates beyond 100 shown as 100")
        << ok
        << QList<Answer> {reply(ScriptedDevice::progress("1", "1000000000")),
               reply(ScriptedDevice::progress("0", "150"))}
        << Outcome::Succeeded << 100;
    QTest::newRow("negative rates shown as 0")
        << ok << QList<Answer> {reply(ScriptedDevice::progress("-2", "-40"))} << Outcome::DeviceFailed << 0;
    // None of these counts as progress, though each arrives in time: they lack the array, a result
    // or a whole number in its place, and the run ends as silent as if nothing had come.
    // 4294967297 is 2^32 + 1; cut to 32 bits it would read as 1, still upgrading.
    for (const char *document :
        {"[]", "[{}]", R"([{"deviceId": 2}])", R"([{"result": "1"}])", R"([{"result": null}])",
            R"([{"result": 1.5}])", R"([{"result": 4294967297}])", R"({"result": 0})",
            R"([{"result": 0, "inputCard": [{"sections": [{"rate": "100"}]}]}])", "busy"})
        QTest::addRow("no progress: %s", document)
            << ok << QList<Answer> {reply(document)} << Outcome::Silent << -1;
    QTest::newRow("polls held") << ok << QList<Answer> {Answer::hold()} << Outcome::Silent << -1;
    QTest::newRow("polls answered 500") << ok << QList<Answer> {reply("", 500)} << Outcome::Silent << -1;
    QTest::newRow("polls reset") << ok << QList<Answer> {Answer::offline(0)} << Outcome::Silent << -1;
    // Its result 0 at a rate of 100 would pass for success if the device and its cards were not
    // compared with the request.
    const QByteArray otherDevice
        = R"([{"deviceId": 99, "result": 0, "outputCard": [{"slotId": 3, "modelId": 7,
        "sections": [{"code": 17, "rate": 100, "result": 1}]}]}])";
    // The last reported rate stays 40: the foreign answer ends the run without being reported as
    // progress.
    QTest::newRow("another device id at 40 %")
        << ok << QList<Answer> {reply(ScriptedDevice::progress("1", "40")), reply(otherDevice)}
        << Outcome::ForeignDevice << 40;
    // With the id changed to 2 the device matches, and the card alone gives the answer away.
    QTest::newRow("a card not asked for, the asked one missing")
        << ok << QList<Answer> {reply(QByteArray(otherDevice).replace("99", "2"))} << Outcome::ForeignDevice
        << -1;
    // The replacement closes a new section 65 in front of section 33. Sections beyond the asked
    // ones do no harm while the asked ones are all there.
    QTest::newRow("the asked sections and one more")
        << ok
        << QList<Answer> {reply(
               QByteArray(ScriptedDevice::progress("0", "100"))
                   .replace(R"("code": 33)", R"("code": 65, "rate": 100, "result": 1}, {"code": 33)"))}
        << Outcome::Succeeded << 100;
    // Even 201 and 204 are failures here. The poll script says finished, so a run that polled in
    // spite of the status would show up as a success.
    for (int nStatus : {201, 204, 302, 500})
        QTest::addRow("upload answered %d", nStatus)
            << reply("ok", nStatus) << QList<Answer> {reply(ScriptedDevice::progress("0"))}
            << Outcome::UploadFailed << -1;
    // No answer to the upload is told apart from a refusing one.
    QTest::newRow("upload held") << Answer::hold() << QList<Answer> {reply(ScriptedDevice::progress("0"))}
                                 << Outcome::UploadSilent << -1;
}

// Whatever the device does, the run ends once, within its deadline, with the verdict a user
// would expect; its last progress shows rates within 0-100.
void tst_NetworkRun::endsOnceWithTheTruth()
{
    QFETCH(Answer, upload);
    QFETCH(QList<Answer>, polls);
    QFETCH(Outcome, outcome);
    QFETCH(int, nLastRate);
    pDevice->setUploadAnswer(upload);
    pDevice->setPollAnswers(polls);
    // Attached before the start, so that no signal is missed.
    QSignalSpy ended(pRun.get(), &NetworkRun::ended);
    QSignalSpy reported(pRun.get(), &NetworkRun::progressReported);

    start();
    // Two sections of 1 s, one silence limit of margin, a little for the machine.
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 2 * timeoutSecondMs + 2 * silenceMs + 2000);
    QCOMPARE(ended.first().first().value<Outcome>(), outcome);
    QCOMPARE(pRun->phase(), NetworkRun::Phase::Ended);
    // The second argument of progressReported is the overall rate.
    if (nLastRate < 0)
        QVERIFY(reported.isEmpty());
    else
        QCOMPARE(reported.last().at(1).toInt(), nLastRate);
    // A slow poll must not be overtaken by the next one.
    QVERIFY(pDevice->mostOpenPolls() <= 1);

    // Nothing follows the end: no poll, no second verdict, and nothing left open.
    const int nPolls = pDevice->pollCount();
    // Four intervals give a stray poll time to show itself.
    QTest::qWait(4 * pollMs);
    QCOMPARE(pDevice->pollCount(), nPolls);
    QCOMPARE(ended.count(), 1);
    // Closing reaches the device through the event loop, hence the repeated check.
    QTRY_COMPARE(pDevice->openConnections(), 0);
}

// A device that takes the image and then holds every poll: the run ends silent, its polls are
// aborted, and the next run against a device that answers succeeds.
void tst_NetworkRun::stuckRunDoesNotBlockTheNext()
{
    pDevice->setPollAnswers({Answer::hold()});
    QSignalSpy ended(pRun.get(), &NetworkRun::ended);
    start();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, silenceMs + 3000);
    QCOMPARE(ended.first().first().value<Outcome>(), Outcome::Silent);
    // The held poll stays the single one through the whole silence limit of 600 ms.
    QCOMPARE(pDevice->pollCount(), 1);
    QTRY_COMPARE(pDevice->openConnections(), 0);

    pDevice->setPollAnswers({reply(ScriptedDevice::progress("0", "100"))});
    // The same run object starts again; with the spy emptied, a count of 1 means the second run's
    // end.
    ended.clear();
    start();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, silenceMs + 3000);
    QCOMPARE(ended.first().first().value<Outcome>(), Outcome::Succeeded);
}

// The operator stops a run whose poll the device holds and starts another at once. The device
// then answers the held poll with "finished"; the answer belongs to the first run, and the
// second goes on with its own.
void tst_NetworkRun::lateAnswerOfAnEarlierRunIsIgnored()
{
    // The second run's state poll comes after the first upload.
    pDevice->setPollAnswers({Answer::hold(), reply("[]"), reply(ScriptedDevice::progress("1"))});
    QSignalSpy ended(pRun.get(), &NetworkRun::ended);
    // This run gets the held poll. The "[]" answers the second run's question before its upload,
    // and the result 1 its first progress poll.
    start();
    // Stopping earlier would end the run before the device holds a poll to answer late.
    QTRY_COMPARE_WITH_TIMEOUT(pDevice->pollCount(), 1, 5000);
    pRun->stop();
    // Read without waiting: stop() must emit ended() before it returns.
    QCOMPARE(ended.first().first().value<Outcome>(), Outcome::Stopped);

    QSignalSpy reported(pRun.get(), &NetworkRun::progressReported);
    start();
    // Taken for the second run's answer, this would end it as a success.
    pDevice->releaseHeldPolls(ScriptedDevice::progress("0", "100"));
    QTRY_VERIFY_WITH_TIMEOUT(!reported.isEmpty(), 5000);
    // The result is 1, not the late answer's 0, so the progress is the second run's own.
    QCOMPARE(reported.first().first().value<ArmUpdataProgress>().result, 1);
    // The one end is that of the stopped run; the second is still polling.
    QCOMPARE(ended.count(), 1);
    QCOMPARE(pRun->phase(), NetworkRun::Phase::Polling);
}

// A poll answered with a gibibyte is cut off once the client has read past the limit (what
// went out beyond it sits in the sockets' buffers), and is no progress.
void tst_NetworkRun::endlessAnswerIsCutOff()
{
    pDevice->setPollAnswers({Answer::endless()});
    QSignalSpy ended(pRun.get(), &NetworkRun::ended);
    start();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, silenceMs + 5000);
    // Cutting the answer off does not fail the run at once; it counts as silence until the limit
    // passes.
    QCOMPARE(ended.first().first().value<Outcome>(), Outcome::Silent);
    QVERIFY2(pDevice->endlessBytesSent() < 16 * UpgradeClientProxy::maxProgressAnswerBytes,
        qPrintable(QString::number(pDevice->endlessBytesSent())));
}

// The image is cut from 64 MiB to 1 KiB at the first upload progress, while most of it is still to
// be sent, so the run can no longer deliver the length it started with. It must say so instead of
// blaming the device.
void tst_NetworkRun::imageThatShrinksWhileSent()
{
    const QString path = dir.filePath(QStringLiteral("shrinking.img"));
    QFile image(path);
    QVERIFY(image.open(QIODevice::WriteOnly));
    QVERIFY(image.resize(64 << 20));
    image.close();
    QSignalSpy ended(pRun.get(), &NetworkRun::ended);
    // The file is closed by now; resize() then works on it by its name.
    connect(pRun.get(), &NetworkRun::uploadProgress, this, [&image] { image.resize(1024); });

    pRun->start(path, ScriptedDevice::shortRequest());
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, silenceMs + 5000);
    QCOMPARE(ended.first().first().value<Outcome>(), Outcome::ImageChanged);
    QCOMPARE(UpgradeClientProxy::instance()->uploadAnswer(),
        QStringLiteral("the image changed while it was being sent"));
}

void tst_NetworkRun::readsTheRequestsTime_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<qint64>("nSeconds");

    // 60 + 60 + 30 + 5 = 155: the sum goes over groups, cards and sections alike.
    QTest::newRow("sections of every group")
        << QByteArray(R"([{"mainControl": [{"sections": [{"timeout": 60}]}],
        "backPlane": [{"sections": [{"timeout": 60}, {"timeout": 30}]}], "outputCard": [{"sections": [{"timeout": 5}]}]}])")
        << qint64(155);
    QTest::newRow("no time-outs") << QByteArray(R"([{"inputCard": [{"sections": [{"code": 17}]}]}])")
                                  << qint64(0);
    // Each of the three adds nothing, and a number written as text is not converted.
    QTest::newRow("not whole, negative or not numbers") << QByteArray(
        R"([{"inputCard": [{"sections": [{"timeout": 1.5}, {"timeout": -60}, {"timeout": "60"}]}]}])")
                                                        << qint64(0);
    // Twice 2^53 seconds is held down to a week, 604800 seconds, which keeps the deadline computed
    // from it in range.
    QTest::newRow("beyond a week") << QByteArray(
        R"([{"inputCard": [{"sections": [{"timeout": 9007199254740992},
        {"timeout": 9007199254740992}]}]}])")
                                   << qint64(7 * 24 * 3600);
    // A document that cannot be parsed gives 0, the same as one without time-outs.
    QTest::newRow("not JSON") << QByteArray("{") << qint64(0);
}

void tst_NetworkRun::readsTheRequestsTime()
{
    QFETCH(QByteArray, document);
    QFETCH(qint64, nSeconds);
    QCOMPARE(NetworkRun::requestSeconds(document), nSeconds);
}

// At 40 % the device refuses connections for 2.5 s and then finishes: the refused and reset
// polls are silence within the limit, and the run ends with the device's verdict.
void tst_NetworkRun::blipIsSilenceNotFailure()
{
    // The limit has to exceed the 2.5 s of absence; with the usual 600 ms the run would end
    // silent.
    pRun->setSilenceLimitMs(5000);
    pDevice->setPollAnswers({reply(ScriptedDevice::progress("1", "40")), Answer::offline(2500),
        reply(ScriptedDevice::progress("0", "100"))});
    QSignalSpy ended(pRun.get(), &NetworkRun::ended);
    start();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QCOMPARE(ended.first().first().value<Outcome>(), Outcome::Succeeded);
    // The poll that meets the start of the absence is counted, the refused connections after it
    // are not.
    QCOMPARE(pDevice->pollCount(), 3);
}

// The run asks for the device's state before it uploads. A result of 1 at 60 % means an upgrade is
// under way, so the run ends there after one question and without sending the image.
void tst_NetworkRun::busyDeviceIsSentNothing()
{
    pDevice->setStateAnswer(reply(ScriptedDevice::progress("1", "60")));
    QSignalSpy ended(pRun.get(), &NetworkRun::ended);
    start();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 5000);
    QCOMPARE(ended.first().first().value<Outcome>(), Outcome::DeviceBusy);
    QCOMPARE(pRun->reason(), QStringLiteral("the device is still upgrading (60 %)"));
    QCOMPARE(pDevice->statePollCount(), 1);
    QCOMPARE(pDevice->uploadCount(), 0);
}

// The answers here follow the one that finishes the upgrade. Two things show a restart: a gap in
// the answers, or an answer that no longer knows of the upgrade.
void tst_NetworkRun::knowsTheReturnByTheAnswer_data()
{
    QTest::addColumn<QList<Answer>>("afterTheEnd");
    QTest::addColumn<bool>("bBack");

    QTest::newRow("away, then knows of no upgrade")
        << QList<Answer> {Answer::offline(1200), reply("[]")} << true;
    // The same end as before counts as a return because the device was away in between.
    QTest::newRow("away, then its end again")
        << QList<Answer> {Answer::offline(1200), reply(ScriptedDevice::progress("0", "100"))} << true;
    // No gap was seen, but a device that has forgotten the upgrade must have restarted.
    QTest::newRow("back before the next poll") << QList<Answer> {reply("[]")} << true;
    // The old end without a gap shows a device that is still running as before.
    QTest::newRow("answers its end, never restarts")
        << QList<Answer> {reply(ScriptedDevice::progress("0", "100"))} << false;
    // A minute away, far beyond the window of 4 s.
    QTest::newRow("away for good") << QList<Answer> {Answer::offline(60000)} << false;
}

// The device's return is its answer at its address after the end; the run waits no longer
// than the restart window, and a device that does not answer in time is not back.
void tst_NetworkRun::knowsTheReturnByTheAnswer()
{
    QFETCH(QList<Answer>, afterTheEnd);
    QFETCH(bool, bBack);
    constexpr int restartWindowMs = 4000;
    // Makes the run wait for the device after a success; the other tests leave it unset, and their
    // runs are over as soon as ended() comes.
    pRun->setRestartWindowMs(restartWindowMs);
    pDevice->setPollAnswers(QList<Answer> {reply(ScriptedDevice::progress("0", "100"))} + afterTheEnd);
    QSignalSpy ended(pRun.get(), &NetworkRun::ended);
    QSignalSpy returned(pRun.get(), &NetworkRun::returned);
    QSignalSpy missed(pRun.get(), &NetworkRun::returnMissed);
    start();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 5000);
    QCOMPARE(ended.first().first().value<Outcome>(), Outcome::Succeeded);
    // ended() brings the upgrade's verdict first, and the wait for the return begins with it.
    QVERIFY(pRun->isAwaitingReturn());

    QTRY_COMPARE_WITH_TIMEOUT(pRun->phase(), NetworkRun::Phase::Ended, restartWindowMs + silenceMs + 2000);
    QCOMPARE(returned.count(), int(bBack));
    QCOMPARE(missed.count(), int(!bBack));
    // A missed return changes outcome() afterwards, but ended() is not emitted again for it.
    QCOMPARE(pRun->outcome(), bBack ? Outcome::Succeeded : Outcome::NotBack);
    QCOMPARE(ended.count(), 1);
}

// Sockets and timers need the event loop of a core application, though no GUI.
QTEST_GUILESS_MAIN(tst_NetworkRun)
#include "tst_networkrun.moc"
