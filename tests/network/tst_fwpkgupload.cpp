/*
 * Starts the fwpkg command as a separate process and judges it from outside: by exit code, printed
 * lines and what the device at the other end recorded. Simulators play devices that work or
 * refuse, while a scripted device gives exact, often broken answers. Test data functions supply
 * the rows, initTestCase makes the files they share, and expectUpload runs the command for the
 * tests with a scripted device. In these rows exit code 0 stands for success, 1 for a refusal,
 * silence or a fleet not fully upgraded, 2 for a usage error, 3 for a failure the device reports
 * and 4 for a timeout on a single device.
 */
#include <support/scripteddevice.h>
#include <support/simulatorfixture.h>
#include <support/swaponclose.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>

// QTest::addColumn and QFETCH carry values as metatypes, so both types are declared here, outside
// the namespace and before their first use. Declaring Answer also covers the QList<Answer>
// columns.
Q_DECLARE_METATYPE(DeviceSim::SimulatorOptions)
Q_DECLARE_METATYPE(ScriptedDevice::Answer)

using Answer = ScriptedDevice::Answer;
using DeviceSim::SimulatorOptions;

namespace {

// The device of this test program; no other test program listens here.
const QString deviceAddress = QStringLiteral("127.0.0.13");
// Further devices for an upload to several at once; no other test program listens here either.
const QStringList fleetAddresses
    = {QStringLiteral("127.0.0.47"), QStringLiteral("127.0.0.48"), QStringLiteral("127.0.0.49")};
// The command polls its devices this often, not every second.
const QStringList fastPolls {QStringLiteral("--poll-interval-ms"), QStringLiteral("50")};

// Runs the command on a pseudo-terminal of its own (script(1)); true when it ended with 0.
bool runOnTerminal(QStringList command, QByteArray *pOutput)
{
    // script hands the command to a shell as one string. The single quotes keep a path with blanks
    // in one word, but a word must not itself contain a single quote. The list was passed by
    // value, so the caller's copy stays unquoted.
    for (QString &word : command)
        word = QLatin1Char('\'') + word + QLatin1Char('\'');
    QProcess terminal;
    // -e passes on the command's own exit code, which the return value below depends on. -q leaves
    // out script's own messages, -f flushes the output as it comes, and /dev/null takes the
    // typescript file.
    terminal.start(QStringLiteral("script"),
        {QStringLiteral("-qefc"), command.join(QLatin1Char(' ')), QStringLiteral("/dev/null")});
    // Also false when script could not be started at all; *pOutput is then left as it was.
    if (!terminal.waitForFinished(30000))
        return false;
    *pOutput = terminal.readAllStandardOutput();
    return terminal.exitStatus() == QProcess::NormalExit && terminal.exitCode() == 0;
}

} // namespace

// QtTest runs initTestCase first and then the slots in the order they are declared, each test once
// per row of the function of the same name ending in _data. Nothing but the files made at the
// start is carried from one test to the next: devices are started anew in each run.
class tst_FwpkgUpload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void upload_data();
    void upload();
    void misbehavingDevice_data();
    void misbehavingDevice();
    void deviceStateIdentityAndReturn_data();
    void deviceStateIdentityAndReturn();
    void terminalShowsOneUpdatingLine();
    void uploadToSeveralDevices_data();
    void uploadToSeveralDevices();
    void severalDevicesInATable();
    void terminalShowsOneLinePerDevice();
    void usageErrors_data();
    void usageErrors();
    void imageRenamedOverAfterTheCheck();

private:
    // Leaves out the image, so that a test can put further options before it. Built anew on each
    // call because requestPath is empty until initTestCase has run.
    QStringList uploadArguments() const
    {
        return QStringList {QStringLiteral("upload"), QStringLiteral("--device"), deviceAddress,
                   QStringLiteral("--request"), requestPath}
        + fastPolls;
    }

    // Runs fwpkg upload with the short request against the scripted device, as a user runs it,
    // and checks its exit code, its last line of output and its error.
    void expectUpload(
        const QStringList &extraArguments, int nExitCode, const QString &lastLine, const QString &error);

    // Holds the files of all the tests and is removed with its contents when the test object goes.
    QTemporaryDir dir;
    QString imagePath;
    // Request for the runs against simulators; upload() also compares what arrives with its text.
    QString requestPath;
    // Request for the runs against the scripted device, see expectUpload. Its shorter limit keeps
    // the row that never finishes down to 3 s.
    QString shortRequestPath;
};

// When a check in here fails, QtTest skips the tests, so they can count on all paths being set and
// all files being there.
void tst_FwpkgUpload::initTestCase()
{
    // Test mode holds for this process alone. The commands it starts are separate processes,
    // reached through the environment variable set below, which they inherit.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dir.isValid());
    // fwpkg records its uploads in the history of its data folder: this folder's, not the user's.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
    imagePath = dir.filePath(QStringLiteral("nx200.img"));
    QVERIFY(SimulatorFixture::writeImage(imagePath, 1 << 20));
    requestPath = dir.filePath(QStringLiteral("request.json"));
    // The file is closed and its data flushed when this object goes out of scope at the end of the
    // function, which is before any test starts a command.
    QFile request(requestPath);
    QVERIFY(request.open(QIODevice::WriteOnly));
    QVERIFY(request.write(SimulatorFixture::requestDocument()) > 0);
    shortRequestPath = dir.filePath(QStringLiteral("short-request.json"));
    QFile shortOne(shortRequestPath);
    QVERIFY(shortOne.open(QIODevice::WriteOnly));
    QVERIFY(shortOne.write(ScriptedDevice::shortRequest()) > 0);
    // Nobody ever writes to this FIFO, so a command that simply opened it for reading would hang.
    // usageErrors expects it to be turned down by its type instead.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
}

void tst_FwpkgUpload::upload_data()
{
    // Each row must stream its values in the order of these columns and with their types, and
    // upload() fetches them by these names. A plain string literal is turned into a QString on the
    // way.
    QTest::addColumn<SimulatorOptions>("options");
    QTest::addColumn<QStringList>("extraArguments");
    QTest::addColumn<int>("nExitCode");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("bDeviceFinishes");

    const SimulatorOptions fast = SimulatorFixture::options(deviceAddress);
    // Copies the fast options and lets one section fail. The last value, -3, is the result the
    // expected line has to show, and the part and code decide the name in it: inputCard with 0x21
    // is printed as "inputCard FPGA".
    const auto failing = [&fast](const char *part, int nCode) {
        SimulatorOptions options = fast;
        options.failSection = {QLatin1String(part), nCode, 40, -3};
        return options;
    };
    const auto answering = [&fast](int nStatus) {
        SimulatorOptions options = fast;
        options.uploadStatus = nStatus;
        return options;
    };
    SimulatorOptions resetting = fast;
    resetting.resetPoll = 1;
    SimulatorOptions endless = fast;
    endless.bNeverEnd = true;
    SimulatorOptions stalling = fast;
    stalling.bUploadStall = true;
    // The 60 s delay outlasts both the 1 s of --silence and the 30 s upload() waits for the
    // process, so the row passes only if the command gives up by itself.
    SimulatorOptions mute = fast;
    mute.pollDelayMs = 60000;
    // Shorter than the polls' pace would be of no use; a test need not wait the full 30 s.
    const QStringList shortSilence {QStringLiteral("--silence"), QStringLiteral("1")};
    const QString accepted = QStringLiteral("upload accepted by 127.0.0.13");
    const QString sent = QStringLiteral("upload 100%");

    QTest::newRow("finished") << fast << QStringList() << 0 << "100% finished" << QString() << true;
    // A failed section does not keep the device from finishing, hence true in the last column. The
    // failure shows in the last line of output and in exit code 3, while the error stream stays
    // empty.
    QTest::newRow("failed card section")
        << failing("inputCard", 0x21) << QStringList() << 3
        << "93% finished; failed: inputCard FPGA (result -3)" << QString() << true;
    QTest::newRow("failed ARM section")
        << failing("mainControl", 0x51) << QStringList() << 3
        << "93% finished; failed: mainControl ARM (result -3)" << QString() << true;
    QTest::newRow("failed Back-FPGA section")
        << failing("backPlane", 0x24) << QStringList() << 3
        << "93% finished; failed: backPlane Back-FPGA (result -3)" << QString() << true;
    // The last line is "upload 100%" because the body has gone out in full before the refusal is
    // read; no "accepted" line may follow.
    QTest::newRow("upload answered 500")
        << answering(500) << QStringList() << 1 << sent
        << "127.0.0.13 did not accept the upload: status 500: upload refused" << false;
    QTest::newRow("upload answered 404")
        << answering(404) << QStringList() << 1 << sent
        << "127.0.0.13 did not accept the upload: status 404: upload refused" << false;
    // A 204 answer has no body, so the message ends with the status instead of adding the device's
    // text.
    QTest::newRow("upload answered 204") << answering(204) << QStringList() << 1 << sent
                                         << "127.0.0.13 did not accept the upload: status 204" << false;
    // A redirect is not followed: it counts as a refusal like the 4xx and 5xx answers.
    QTest::newRow("upload answered 302")
        << answering(302) << QStringList() << 1 << sent
        << "127.0.0.13 did not accept the upload: status 302: upload refused" << false;
    // A connection reset during a poll must not end the upload, so the outcome is the same as in
    // the undisturbed row.
    QTest::newRow("polls reset for a moment")
        << resetting << QStringList() << 0 << "100% finished" << QString() << true;
    // The device goes on answering its polls, so silence is not what ends this run: the overall
    // limit of 4 s is, with an exit code of its own.
    QTest::newRow("never ends") << endless << QStringList {QStringLiteral("--timeout"), QStringLiteral("4")}
                                << 4 << "99% upgrading"
                                << "the device did not finish within 4 s" << false;
    // An empty last line means that upload() does not check it. The output may stop at any
    // percentage here.
    QTest::newRow("upload never answered")
        << stalling << shortSilence << 1 << QString() << "no answer from 127.0.0.13 for 1 s" << false;
    // Its state poll goes unanswered too: a device that may be busy is sent nothing.
    QTest::newRow("polls never answered, despite a long timeout")
        << mute << shortSilence + QStringList {QStringLiteral("--timeout"), QStringLiteral("600")} << 1
        << QString() << "no answer from 127.0.0.13 for 1 s" << false;
}

void tst_FwpkgUpload::upload()
{
    QFETCH(SimulatorOptions, options);
    QFETCH(QStringList, extraArguments);
    QFETCH(int, nExitCode);
    QFETCH(QString, lastLine);
    QFETCH(QString, error);
    QFETCH(bool, bDeviceFinishes);
    // Started before the command, which needs something to connect to, and destroyed at the end of
    // the row, which frees the address for the next one.
    const std::unique_ptr<DeviceSim::Simulator> pDevice = SimulatorFixture::start(options);
    QVERIFY(pDevice);
    // Watches from before the command starts, so that an early finish is not missed.
    QSignalSpy finished(pDevice.get(), &DeviceSim::Simulator::sig_upgradeFinished);

    QProcess fwpkg;
    fwpkg.start(QStringLiteral(FWPKG_BINARY), uploadArguments() + extraArguments + QStringList {imagePath});
    // This wait blocks the thread without running its event loop, which works because the
    // simulator can answer without it. The scripted device cannot, so expectUpload waits in
    // another way.
    QVERIFY(fwpkg.waitForFinished(30000));
    const QString output = QString::fromLocal8Bit(fwpkg.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(fwpkg.readAllStandardError());
    QVERIFY2(fwpkg.exitStatus() == QProcess::NormalExit, qPrintable(errors));
    QVERIFY2(fwpkg.exitCode() == nExitCode, qPrintable(output + errors));

    // One line per change, none repeated.
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // value() gives an empty string for an index out of range. With no output at all the index is
    // -1, and the comparison fails with a message instead of crashing.
    if (!lastLine.isEmpty())
        QCOMPARE(lines.value(lines.size() - 1), lastLine);
    // Only neighbours are compared: a line may return after a different one.
    for (int i = 1; i < lines.size(); ++i)
        QVERIFY2(lines.at(i) != lines.at(i - 1), qPrintable(output));
    // An empty expectation is strict: nothing at all may be on the error stream.
    if (error.isEmpty())
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
    else
        QVERIFY2(errors.contains(QStringLiteral("fwpkg upload: ") + error), qPrintable(errors));
    // The count is looked at first because wait() waits for a further signal and would run into
    // its 5 s if the one expected had already come.
    if (bDeviceFinishes)
        QVERIFY(finished.count() == 1 || finished.wait(5000));
    QCOMPARE(finished.count(), bDeviceFinishes ? 1 : 0);
    // The request document goes out as the file holds it.
    const bool bSent = !options.bUploadStall && options.pollDelayMs == 0;
    // A refused upload is recorded too: with status 500 the size is still 1. There is none when
    // the upload stalls, or when the state poll goes unanswered and the command therefore sends
    // nothing.
    QCOMPARE(pDevice->uploads().size(), bSent ? 1 : 0);
    if (bSent)
        QCOMPARE(pDevice->uploads().first().requestText, SimulatorFixture::requestDocument());
}

void tst_FwpkgUpload::misbehavingDevice_data()
{
    QTest::addColumn<Answer>("upload");
    QTest::addColumn<QList<Answer>>("polls");
    QTest::addColumn<int>("nExitCode");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<QString>("error");

    const Answer ok = Answer::reply("ok");
    // The 1.5 s is the --silence that expectUpload passes; the two must be changed together.
    const QString silent = QStringLiteral("no answer from 127.0.0.13 for 1.5 s");
    // The three values are the overall result, the rate and a section's result. They return in the
    // expected line as "result -1", "40%" and "(result -3)".
    QTest::newRow("negative result with failed sections")
        << ok << QList<Answer> {Answer::reply(ScriptedDevice::progress("-1", "40", "-3"))} << 3
        << "40% result -1; failed: inputCard MCU (result -3)"
        << "127.0.0.13 reports the upgrade failed: result -1";
    // The 3 s limit is not among the options expectUpload passes; it comes with the short request.
    QTest::newRow("never finishes") << ok << QList<Answer> {Answer::reply(ScriptedDevice::progress("1"))} << 4
                                    << "50% upgrading"
                                    << "the device did not finish within 3 s";
    // Rates are capped for display: the document with result 0 has a rate of 150, and the last
    // line must still say 100%.
    QTest::newRow("rates beyond 100")
        << ok
        << QList<Answer> {Answer::reply(ScriptedDevice::progress("1", "1000000000")),
               Answer::reply(ScriptedDevice::progress("0", "150"))}
        << 0 << "100% finished" << QString();
    // The lower bound: a rate of -40 is shown as 0%, while the negative result is printed
    // unchanged.
    QTest::newRow("negative rates") << ok
                                    << QList<Answer> {Answer::reply(ScriptedDevice::progress("-2", "-40"))}
                                    << 3 << "0% result -2"
                                    << "127.0.0.13 reports the upgrade failed: result -2";
    // None of these holds a usable integer result, so they count as no answer and the silence
    // limit ends the run. The last number is 2^32 + 1: cut down to 32 bits it would be 1, which
    // means still upgrading, and the run would end with 4 instead of 1.
    for (const char *document : {"[]", "[{}]", R"([{"deviceId": 2}])", R"([{"result": "1"}])",
             R"([{"result": null}])", R"([{"result": 1.5}])", R"([{"result": 4294967297}])"})
        QTest::addRow("no progress: %s", document) << ok << QList<Answer> {Answer::reply(document)} << 1
                                                   << "upload accepted by 127.0.0.13" << silent;
    QTest::newRow("polls held") << ok << QList<Answer> {Answer::hold()} << 1
                                << "upload accepted by 127.0.0.13" << silent;
    QTest::newRow("a gibibyte answer")
        << ok << QList<Answer> {Answer::endless()} << 1 << "upload accepted by 127.0.0.13" << silent;
    // The poll answer would report a finished upgrade, so a command that took one of these
    // statuses for acceptance would end with 0. Even 201 and 204, successes in HTTP, are refusals
    // here.
    for (int nStatus : {201, 204, 302})
        QTest::addRow("upload answered %d", nStatus)
            << Answer::reply("", nStatus) << QList<Answer> {Answer::reply(ScriptedDevice::progress("0"))} << 1
            << QString() << QStringLiteral("127.0.0.13 did not accept the upload: status %1").arg(nStatus);
}

// A device of the tests' own that misbehaves: fwpkg upload judges it with the page's code and
// ends within the time the request allows with the outcome a user would expect.
void tst_FwpkgUpload::misbehavingDevice()
{
    QFETCH(Answer, upload);
    QFETCH(QList<Answer>, polls);
    QFETCH(int, nExitCode);
    QFETCH(QString, lastLine);
    QFETCH(QString, error);
    ScriptedDevice device;
    // The answers can be set after listening, because the device serves requests from this
    // thread's event loop, which does not run until expectUpload waits.
    QVERIFY(device.listen(deviceAddress));
    device.setUploadAnswer(upload);
    device.setPollAnswers(polls);
    expectUpload({}, nExitCode, lastLine, error);
    // A failed check inside expectUpload returns from that function only. Without this test the
    // checks below would run on and report follow-up errors.
    if (QTest::currentTestFailed())
        return;
    // A new poll must wait for the one before. When polls are held, one every 50 ms would
    // otherwise pile up to about 30 within the 1.5 s of silence.
    QVERIFY(device.mostOpenPolls() <= 1);
    // Allows for what the socket buffers take, but 16 MiB is far below the gibibyte on offer: the
    // command has to stop reading early.
    QVERIFY2(
        device.endlessBytesSent() < 16 * 1024 * 1024, qPrintable(QString::number(device.endlessBytesSent())));
}

void tst_FwpkgUpload::expectUpload(
    const QStringList &extraArguments, int nExitCode, const QString &lastLine, const QString &error)
{
    QProcess fwpkg;
    // Connected before the start so that the signal cannot be missed. QOverload picks the signal
    // that also carries the exit status.
    QSignalSpy finished(&fwpkg, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
    // extraArguments come after the defaults, so that a row can pass --silence again. The row
    // whose device is offline for 2.5 s depends on its later value of 5 s winning over 1.5 s.
    fwpkg.start(QStringLiteral(FWPKG_BINARY),
        QStringList {QStringLiteral("upload"), QStringLiteral("--device"), deviceAddress,
            QStringLiteral("--request"), shortRequestPath, QStringLiteral("--silence"), QStringLiteral("1.5"),
            fastPolls.at(0), fastPolls.at(1)}
            + extraArguments + QStringList {imagePath});
    // The device answers from this event loop.
    QVERIFY(finished.wait(20000));
    const QString output = QString::fromLocal8Bit(fwpkg.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(fwpkg.readAllStandardError());
    QVERIFY2(fwpkg.exitStatus() == QProcess::NormalExit && fwpkg.exitCode() == nExitCode,
        qPrintable(output + errors));
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // As in upload(), an empty last line means unchecked, whereas an empty error demands an empty
    // error stream.
    if (!lastLine.isEmpty())
        QCOMPARE(lines.value(lines.size() - 1), lastLine);
    if (error.isEmpty())
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
    else
        QVERIFY2(errors.contains(QStringLiteral("fwpkg upload: ") + error), qPrintable(errors));
}

void tst_FwpkgUpload::deviceStateIdentityAndReturn_data()
{
    QTest::addColumn<Answer>("state");
    QTest::addColumn<QList<Answer>>("polls");
    QTest::addColumn<QStringList>("extraArguments");
    QTest::addColumn<int>("nExitCode");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<QString>("error");

    // An empty list reports no upgrade: before the upload it lets the command go ahead, and after
    // a restart it shows that the device is back.
    const Answer idle = Answer::reply("[]");
    const Answer upgrading = Answer::reply(ScriptedDevice::progress("1", "40"));
    const Answer finished = Answer::reply(ScriptedDevice::progress("0", "100"));
    const QStringList restartWindow {QStringLiteral("--restart-window"), QStringLiteral("5")};
    // The poll answer would report success, so a command that went on in spite of the state would
    // be caught by its exit code.
    QTest::newRow("still upgrading: nothing sent")
        << Answer::reply(ScriptedDevice::progress("1", "60")) << QList<Answer> {finished} << QStringList()
        << 1 << QString() << "127.0.0.13: the device is still upgrading (60 %), nothing sent";
    // The second document says result 0, finished, but under another deviceId. Judged by its
    // result alone it would wrongly count as success.
    QTest::newRow("another device at 40 %")
        << idle
        << QList<Answer> {upgrading,
               Answer::reply(R"([{"deviceId": 99, "result": 0, "outputCard": [{"slotId": 3, "modelId": 7,
                   "sections": [{"code": 17, "rate": 100, "result": 1}]}]}])")}
        << QStringList() << 1 << "40% upgrading"
        << "127.0.0.13: the device answering is not the one being upgraded";
    // 2.5 s offline stays within the 5 s of silence passed here and would exceed the default of
    // 1.5 s.
    QTest::newRow("refuses connections for 2.5 s at 40 %, then finishes")
        << idle << QList<Answer> {upgrading, Answer::offline(2500), finished}
        << QStringList {QStringLiteral("--silence"), QStringLiteral("5")} << 0 << "100% finished"
        << QString();
    QTest::newRow("back after its restart") << idle << QList<Answer> {finished, Answer::offline(1000), idle}
                                            << restartWindow << 0 << "127.0.0.13 is back" << QString();
    // The 6.5 s in the message matches the 5 s restart window plus the 1.5 s of silence from
    // expectUpload. The device stays away for 60 s, well past that.
    QTest::newRow("not back within the window")
        << idle << QList<Answer> {finished, Answer::offline(60000)} << restartWindow << 1
        << "127.0.0.13 finished and restarts; waiting for it to answer again"
        << "127.0.0.13 did not come back within 6.5 s of its end";
}

// What the device says before the upload, who answers the polls, and whether it answers again
// after its restart decide the exit code, never the last document alone.
void tst_FwpkgUpload::deviceStateIdentityAndReturn()
{
    QFETCH(Answer, state);
    QFETCH(QList<Answer>, polls);
    QFETCH(QStringList, extraArguments);
    QFETCH(int, nExitCode);
    QFETCH(QString, lastLine);
    QFETCH(QString, error);
    ScriptedDevice device;
    QVERIFY(device.listen(deviceAddress));
    device.setStateAnswer(state);
    device.setPollAnswers(polls);
    expectUpload(extraArguments, nExitCode, lastLine, error);
    if (QTest::currentTestFailed())
        return;
    // The condition reads as (one state poll and no expected last line) ? 0 : 1. The row that is
    // still upgrading expects no last line, so no upload may have arrived; the others name a last
    // line and need exactly one. A second state poll in the first row would fail it too.
    QCOMPARE(device.uploadCount(), device.statePollCount() == 1 && lastLine.isEmpty() ? 0 : 1);
}

// On a terminal the progress is one line written over in place.
void tst_FwpkgUpload::terminalShowsOneUpdatingLine()
{
    const std::unique_ptr<DeviceSim::Simulator> pDevice
        = SimulatorFixture::start(SimulatorFixture::options(deviceAddress));
    QVERIFY(pDevice);
    QStringList command {QStringLiteral(FWPKG_BINARY)};
    command += uploadArguments() + QStringList {imagePath};
    QByteArray output;
    QVERIFY(runOnTerminal(command, &output));
    // \r returns to the start of the line and ESC[K clears what is right of the cursor, so a
    // shorter text leaves no remains of a longer one.
    QVERIFY2(output.contains("\rupload 100%\x1b[K"), output.constData());
    // The final state alone is followed by a line break. The terminal turns \n into \r\n, which is
    // why both characters are expected.
    QVERIFY2(output.contains("\r100% finished\x1b[K\r\n"), output.constData());
    // What was checked, the upload's line, the accepted one and the device's line.
    QVERIFY2(output.startsWith(imagePath.toLocal8Bit() + ": no checksum list: not checked\r\n"),
        output.constData());
    // Updates in place add no line break, so the count stays at 4 however many polls there were.
    QCOMPARE(output.count('\n'), 4);
}

void tst_FwpkgUpload::uploadToSeveralDevices_data()
{
    // One status per address in fleetAddresses, in the same order; 0 leaves the upload accepted.
    // The outcomes follow that order as well.
    QTest::addColumn<QList<int>>("uploadStatuses");
    QTest::addColumn<QStringList>("extraArguments");
    QTest::addColumn<int>("nExitCode");
    QTest::addColumn<QStringList>("outcomes");

    const QString ok = QStringLiteral("succeeded");
    const QString failed = QStringLiteral("failed");
    QTest::newRow("every device upgraded")
        << QList<int> {0, 0, 0} << QStringList() << 0 << QStringList {ok, ok, ok};
    QTest::newRow("one at a time") << QList<int> {0, 0, 0}
                                   << QStringList {QStringLiteral("--parallel"), QStringLiteral("1")} << 0
                                   << QStringList {ok, ok, ok};
    // One refusal makes the exit code 1 but must not hold up the other two, which still succeed.
    QTest::newRow("one refuses the upload")
        << QList<int> {0, 503, 0} << QStringList() << 1 << QStringList {ok, failed, ok};
    // With several devices a timeout gives 1, not the 4 of a single device; the outcome column
    // tells it apart from a failure.
    QTest::newRow("stopped by the timeout")
        << QList<int> {0, 0, 0}
        << QStringList {QStringLiteral("--timeout"), QStringLiteral("1"), QStringLiteral("--parallel"),
               QStringLiteral("2")}
        << 1 << QStringList {QStringLiteral("stopped"), QStringLiteral("stopped"), QStringLiteral("stopped")};
}

// --json writes the table of every device's outcome, and only that; the exit status says
// whether every device succeeded.
void tst_FwpkgUpload::uploadToSeveralDevices()
{
    QFETCH(QList<int>, uploadStatuses);
    QFETCH(QStringList, extraArguments);
    QFETCH(int, nExitCode);
    QFETCH(QStringList, outcomes);
    // Keeps the simulators alive until the test ends, as their recorded uploads are read after the
    // command has finished.
    std::vector<std::unique_ptr<DeviceSim::Simulator>> devices;
    QStringList arguments {
        QStringLiteral("upload"), QStringLiteral("--request"), requestPath, QStringLiteral("--json")};
    arguments += fastPolls;
    for (int i = 0; i < fleetAddresses.size(); ++i) {
        SimulatorOptions options = SimulatorFixture::options(fleetAddresses.at(i));
        options.uploadStatus = uploadStatuses.at(i);
        // A device the time-out stops has not finished by then, however fast the machine.
        options.bNeverEnd = outcomes.at(i) == QLatin1String("stopped");
        devices.push_back(SimulatorFixture::start(options));
        QVERIFY(devices.back());
        arguments += {QStringLiteral("--device"), fleetAddresses.at(i)};
    }

    QProcess fwpkg;
    fwpkg.start(QStringLiteral(FWPKG_BINARY), arguments + extraArguments + QStringList {imagePath});
    QVERIFY(fwpkg.waitForFinished(30000));
    const QByteArray output = fwpkg.readAllStandardOutput();
    QVERIFY2(fwpkg.exitCode() == nExitCode, output.constData());
    // Text that is not pure JSON gives an empty array, so any stray line of progress in the output
    // fails the size check below.
    const QJsonArray table = QJsonDocument::fromJson(output).array();
    QCOMPARE(table.size(), fleetAddresses.size());
    const QByteArray imageSha = SimulatorFixture::sha256(imagePath);
    for (int i = 0; i < fleetAddresses.size(); ++i) {
        const QJsonObject row = table.at(i).toObject();
        // Rows must come in the order of the --device options, whichever device finishes first.
        QCOMPARE(row.value(QLatin1String("ip")).toString(), fleetAddresses.at(i));
        QCOMPARE(row.value(QLatin1String("outcome")).toString(), outcomes.at(i));
        // A reason is given exactly when the outcome is not success.
        QCOMPARE(row.value(QLatin1String("reason")).toString().isEmpty(),
            outcomes.at(i) == QLatin1String("succeeded"));
        if (outcomes.at(i) == QLatin1String("succeeded")) {
            // Success has to be real: one upload, and the file part identical to the image by
            // checksum.
            QCOMPARE(devices.at(i)->uploads().size(), 1);
            QCOMPARE(devices.at(i)->uploads().first().part("file").sha256, imageSha);
        }
    }
    // The refusing device is the second in its row of test data, hence index 1. Its reason must
    // name the status.
    if (uploadStatuses.contains(503))
        QVERIFY(
            table.at(1).toObject().value(QLatin1String("reason")).toString().contains(QLatin1String("503")));
}

// Without --json each change is a line naming its device, and a table closes the output.
void tst_FwpkgUpload::severalDevicesInATable()
{
    std::vector<std::unique_ptr<DeviceSim::Simulator>> devices;
    QStringList arguments
        = QStringList {QStringLiteral("upload"), QStringLiteral("--request"), requestPath} + fastPolls;
    for (const QString &address : fleetAddresses.mid(0, 2)) {
        devices.push_back(SimulatorFixture::start(SimulatorFixture::options(address)));
        QVERIFY(devices.back());
        arguments += {QStringLiteral("--device"), address};
    }
    QProcess fwpkg;
    fwpkg.start(QStringLiteral(FWPKG_BINARY), arguments + QStringList {imagePath});
    QVERIFY(fwpkg.waitForFinished(30000));
    QCOMPARE(fwpkg.exitCode(), 0);
    // Empty parts are kept here, unlike in upload(), because the empty line marks where the table
    // starts.
    const QStringList lines = QString::fromLocal8Bit(fwpkg.readAllStandardOutput()).split(QLatin1Char('\n'));
    // What was checked, the progress lines, each naming its device, then an empty line and the table.
    QCOMPARE(lines.value(0), imagePath + QStringLiteral(": no checksum list: not checked"));
    // A null string equals an empty one, so this finds the first empty line. An index above 1
    // means that at least one progress line came before it.
    const int nTable = lines.indexOf(QString());
    QVERIFY(nTable > 1);
    for (const QString &line : lines.mid(1, nTable - 1))
        QVERIFY2(
            line.startsWith(QLatin1String("127.0.0.47 ")) || line.startsWith(QLatin1String("127.0.0.48 ")),
            qPrintable(line));
    for (const QString &address : fleetAddresses.mid(0, 2)) {
        QVERIFY2(lines.contains(address.leftJustified(15) + QStringLiteral("  succeeded")),
            qPrintable(lines.join(QLatin1Char('\n'))));
        // The time in seconds sets the table row apart from the progress line, which also says
        // "succeeded". The blanks at the end are the empty reason column.
        const QStringList tableRows = lines.filter(QRegularExpression(
            QStringLiteral("^%1 +succeeded +[0-9.]+ s +$").arg(QRegularExpression::escape(address))));
        QCOMPARE(tableRows.size(), 1);
    }
    QCOMPARE(lines.value(nTable + 1), QStringLiteral("DEVICE           OUTCOME       TIME  REASON"));
}

// On a terminal every device keeps one line, all of them written over in place.
void tst_FwpkgUpload::terminalShowsOneLinePerDevice()
{
    std::vector<std::unique_ptr<DeviceSim::Simulator>> devices;
    QStringList command {
        QStringLiteral(FWPKG_BINARY), QStringLiteral("upload"), QStringLiteral("--request"), requestPath};
    command += fastPolls;
    for (const QString &address : fleetAddresses.mid(0, 2)) {
        devices.push_back(SimulatorFixture::start(SimulatorFixture::options(address)));
        QVERIFY(devices.back());
        command += {QStringLiteral("--device"), address};
    }
    command.append(imagePath);
    QByteArray output;
    QVERIFY(runOnTerminal(command, &output));
    // Back up over both lines, then each line anew.
    QVERIFY2(output.contains("\x1b[2A\r127.0.0.47 "), output.constData());
    // An example for the count below: with 3 backings up there are 4 drawings of 2 lines, the
    // checked line and the empty one, so 10 line breaks before the table. (10 - 1) / 2 is 4 in
    // whole numbers, the same as 3 + 1.
    QVERIFY2(output.contains("\r127.0.0.48       succeeded\x1b[K\r\n"), output.constData());
    // What was checked, two lines drawn, then drawn over after each backing up, then an empty line
    // and the table.
    QCOMPARE(output.count("\x1b[2A") + 1, (output.left(output.indexOf("DEVICE")).count('\n') - 1) / 2);
}

// Every string contains the empty one, so a row with an empty message checks just the exit code,
// the prefix and the silent standard output.
void tst_FwpkgUpload::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // This path is never created; it serves as a missing image and as a missing request.
    const QString missing = dir.filePath(QStringLiteral("missing"));
    // Complete except for the image, so that a row can add the one argument it is about.
    const QStringList device {
        QStringLiteral("--device"), deviceAddress, QStringLiteral("--request"), requestPath};
    QTest::newRow("no device") << QStringList {QStringLiteral("--request"), requestPath, imagePath}
                               << QString();
    QTest::newRow("no request") << QStringList {QStringLiteral("--device"), deviceAddress, imagePath}
                                << QString();
    QTest::newRow("no image") << device << QString();
    QTest::newRow("missing image") << device + QStringList {missing}
                                   << missing + QStringLiteral(": does not exist");
    // A FIFO or a device once blocked the command for ever, a folder failed with "Unknown error".
    QTest::newRow("image a folder") << device + QStringList {dir.path()}
                                    << dir.path() + QStringLiteral(": is a folder, not a file");
    QTest::newRow("image a FIFO") << device + QStringList {dir.filePath(QStringLiteral("fifo"))}
                                  << QStringLiteral("fifo: is a FIFO (named pipe), not a regular file");
    // Reading /dev/zero never reaches an end, so the type has to be checked before any content is
    // read.
    QTest::newRow("image a device node")
        << device + QStringList {QStringLiteral("/dev/zero")}
        << QStringLiteral("/dev/zero: is a character device, not a regular file");
    QTest::newRow("missing request") << QStringList {QStringLiteral("--device"), deviceAddress,
        QStringLiteral("--request"), missing, imagePath}
                                     << QString();
    // The image stands in as the request: a file that exists and can be read but does not parse.
    QTest::newRow("request not JSON") << QStringList {QStringLiteral("--device"), deviceAddress,
        QStringLiteral("--request"), imagePath, imagePath}
                                      << QString();
    QTest::newRow("device no address") << QStringList {QStringLiteral("--device"), QStringLiteral("device-b"),
        QStringLiteral("--request"), requestPath, imagePath}
                                       << QString();
    QTest::newRow("a device twice") << QStringList {QStringLiteral("--device"), deviceAddress,
        QStringLiteral("--device"), deviceAddress, QStringLiteral("--request"), requestPath, imagePath}
                                    << QString();
    // Two different devices, so that the 0 is the only thing wrong with the command line.
    QTest::newRow("parallel 0") << QStringList {QStringLiteral("--device"), deviceAddress,
        QStringLiteral("--device"), QStringLiteral("127.0.0.47"), QStringLiteral("--parallel"),
        QStringLiteral("0"), QStringLiteral("--request"), requestPath, imagePath}
                                << QString();
    QTest::newRow("timeout no number") << QStringList {QStringLiteral("--device"), deviceAddress,
        QStringLiteral("--request"), requestPath, QStringLiteral("--timeout"), QStringLiteral("soon"),
        imagePath} << QString();
    // mid(0, 1) takes the option's name without its value of 50. Zero is a number but no usable
    // interval, and the message quotes it back.
    QTest::newRow("poll interval no number")
        << device + fastPolls.mid(0, 1) + QStringList {QStringLiteral("0"), imagePath}
        << QStringLiteral("--poll-interval-ms takes a number of milliseconds, not '0'");
}

// Nothing listens here: a usage error must end the command before anything is sent.
void tst_FwpkgUpload::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    QProcess fwpkg;
    fwpkg.start(QStringLiteral(FWPKG_BINARY), QStringList {QStringLiteral("upload")} + arguments);
    QVERIFY(fwpkg.waitForFinished(30000));
    QCOMPARE(fwpkg.exitCode(), 2);
    // A usage error leaves standard output empty, so a caller that reads results from it gets none
    // by mistake.
    QVERIFY(fwpkg.readAllStandardOutput().isEmpty());
    const QString err = QString::fromLocal8Bit(fwpkg.readAllStandardError());
    QVERIFY2(err.startsWith(QLatin1String("fwpkg upload: ")), qPrintable(err));
    QVERIFY2(err.contains(message), qPrintable(err));
}

// Another image of the same length renamed over the checked one the moment the check has closed
// it: the device takes the checked image (the upload had it open already) or none (the upload read
// the other and never ended its body), never the other one.
void tst_FwpkgUpload::imageRenamedOverAfterTheCheck()
{
    const std::unique_ptr<DeviceSim::Simulator> pDevice
        = SimulatorFixture::start(SimulatorFixture::options(deviceAddress));
    QVERIFY(pDevice);
    const QString image = dir.filePath(QStringLiteral("swapped.img"));
    const QString other = dir.filePath(QStringLiteral("other.img"));
    QVERIFY(SimulatorFixture::writeImage(image, 4 << 20));
    QVERIFY(QFile::copy(image, other));
    QFile otherFile(other);
    // Changes the last byte alone: the length stays equal and the checksum differs, and an upload
    // reading this file meets the difference only at its very end.
    QVERIFY(otherFile.open(QIODevice::ReadWrite) && otherFile.seek(otherFile.size() - 1));
    otherFile.write("!");
    // Closing writes the change out, so the file is complete before it can be renamed.
    otherFile.close();
    // Taken before the swap, since afterwards the same path leads to the other content.
    const QByteArray checked = SimulatorFixture::sha256(image);

    // Set up after the checksum has been read and before the command starts, so that it is the
    // command's close of the image that sets off the renaming.
    SwapOnClose swap(image, 1, SwapOnClose::renameOver(other, image));
    QProcess fwpkg;
    fwpkg.start(QStringLiteral(FWPKG_BINARY), uploadArguments() + QStringList {image});
    QVERIFY(fwpkg.waitForFinished(30000));
    // Without a swap the checks below would pass and prove nothing.
    QVERIFY(swap.hasSwapped());
    const QString errors = QString::fromLocal8Bit(fwpkg.readAllStandardError());
    const QList<DeviceSim::UploadRecord> uploads = pDevice->uploads();
    // Both outcomes are allowed, since timing decides which file the upload has open. What follows
    // checks that the outcome is consistent in itself.
    const bool bAccepted = std::any_of(uploads.cbegin(), uploads.cend(),
        [](const DeviceSim::UploadRecord &upload) { return upload.status == 200; });
    // Holds in both directions: an accepted upload must carry the checked image, and a recorded
    // one that was not accepted must not be that image in full.
    for (const DeviceSim::UploadRecord &upload : uploads)
        QCOMPARE(upload.status == 200, upload.part("file").sha256 == checked);
    QCOMPARE(fwpkg.exitCode(), bAccepted ? 0 : 1);
    if (!bAccepted)
        QVERIFY2(
            errors.contains(QLatin1String("the image is not the one that was checked")), qPrintable(errors));
}

// Runs the tests under a QCoreApplication: no display is needed, yet there is the event loop the
// scripted device answers from. The moc include after it is required because a class with Q_OBJECT
// is defined in a source file.
QTEST_GUILESS_MAIN(tst_FwpkgUpload)
#include "tst_fwpkgupload.moc"
