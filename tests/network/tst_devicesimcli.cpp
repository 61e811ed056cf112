#include <support/simulatorfixture.h>

#include <QElapsedTimer>
#include <QFile>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// The address of this test program's devices; no other test program listens here.
const QString deviceAddress = QStringLiteral("127.0.0.31");
// DEVICESIM_BINARY comes from the build and has to expand to a string literal, because
// QStringLiteral is applied to it at compile time.
const QString devicesim = QStringLiteral(DEVICESIM_BINARY);

// Outcome of one request. nStatus stays 0 when no HTTP status arrived, which is how uploadFaults()
// tells a broken exchange from an answered one.
struct Answer
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int nStatus = 0;
    QByteArray body;
    qint64 msTaken = 0;
};

// A corvale-devicesim process for one test, stopped as an operator would stop it.
class DeviceProcess
{
public:
    explicit DeviceProcess(const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.setProcessEnvironment(environment);
        process.start(devicesim, arguments);
    }

    // The device's resident memory, from the kernel's account of it.
    qint64 residentKiB() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong();
        }
        return -1;
    }
    ~DeviceProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    // True once the device answers a progress poll at url.
    bool waitUntilListening(const QUrl &url)
    {
        // Retries for about ten seconds, but stops early once the process has exited. The limit is
        // checked between attempts, so the last attempt can run past it. A probe that reaches the
        // device is an ordinary progress poll, which matters to options that count polls, see
        // pollFaults().
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000 && process.state() != QProcess::NotRunning) {
            // A new manager for each attempt, so no connection state carries over from a failed
            // one.
            QNetworkAccessManager manager;
            QNetworkReply *pReply = manager.get(QNetworkRequest(url));
            QSignalSpy finished(pReply, &QNetworkReply::finished);
            finished.wait(2000);
            const bool bAnswered = pReply->error() == QNetworkReply::NoError;
            delete pReply;
            if (bAnswered)
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    // SIGTERM, and the exit status it ends with; -1 when it did not end normally.
    int terminate()
    {
        // Exit code 0 requires the device to handle the signal and leave normally; a process
        // killed by it counts as a crash exit and gives -1. After a timeout the process is still
        // running and the destructor kills it.
        process.terminate();
        if (!process.waitForFinished(10000))
            return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // Everything the device printed so far.
    QString output()
    {
        // Reading removes the text from the process buffer, so it is collected in printed.
        // Repeated calls, as QTRY_VERIFY makes them, thus still see earlier lines.
        printed += QString::fromLocal8Bit(process.readAllStandardOutput());
        return printed;
    }

    QProcess process;

private:
    QString printed;
};

// Lets the data rows give command lines as plain literals, which have to be Latin-1.
QStringList words(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *word : list)
        result.append(QLatin1String(word));
    return result;
}

QUrl deviceUrl(const char *path, int nPort = 8080)
{
    return QUrl(QStringLiteral("http://%1:%2%3").arg(deviceAddress).arg(nPort).arg(QLatin1String(path)));
}

// Runs the event loop until the reply finishes or msTimeout passes, and takes over the reply:
// callers must not touch it afterwards. The time is measured from this call, just after the
// request was issued.
Answer wait(QNetworkReply *pReply, int msTimeout)
{
    QElapsedTimer timer;
    timer.start();
    QSignalSpy finished(pReply, &QNetworkReply::finished);
    Answer answer;
    // The isFinished() check comes first because a reply that is already done emits no further
    // signal, and the spy would wait for the whole timeout.
    if (!pReply->isFinished() && !finished.wait(msTimeout)) {
        // The abort sets its own error on the reply, so the answer gets TimeoutError explicitly.
        // Status and body keep their defaults, and anything received in part is dropped.
        pReply->abort();
        answer.error = QNetworkReply::TimeoutError;
    } else {
        answer.error = pReply->error();
        answer.nStatus = pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = pReply->readAll();
    }
    answer.msTaken = timer.elapsed();
    // Deferred deletion, because the reply may still have work pending in the event loop.
    pReply->deleteLater();
    return answer;
}

// Asks on the default port only; a device started with another --port is not reached this way.
Answer poll(QNetworkAccessManager &manager, int msTimeout = 5000)
{
    return wait(manager.get(QNetworkRequest(deviceUrl("/getUpgradeRate"))), msTimeout);
}

// The request document and an image of the fixture's device, as the page uploads them.
Answer upload(QNetworkAccessManager &manager, const QString &imagePath, int msTimeout = 10000)
{
    // An unreadable image gives ContentNotFoundError and status 0 without any request being sent.
    QFile image(imagePath);
    if (!image.open(QIODevice::ReadOnly))
        return Answer {QNetworkReply::ContentNotFoundError, 0, {}, 0};
    auto *pMultiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    pMultiPart->append(SimulatorFixture::formPart("text", "text.text", SimulatorFixture::requestDocument()));
    pMultiPart->append(SimulatorFixture::formPart("file", "file.jpg", image.readAll()));
    QNetworkReply *pReply = manager.post(QNetworkRequest(deviceUrl("/uploadUpgrade")), pMultiPart);
    // The reply reads from the multipart while sending, so it must live as long as the reply. As
    // its child it is freed together with it, after wait() has scheduled the deletion.
    pMultiPart->setParent(pReply);
    return wait(pReply, msTimeout);
}

// The body is an array whose first element is the progress object. For "[]", or a body that is not
// JSON, the chain yields an empty object instead of failing, so callers read values with a
// default.
QJsonObject progressOf(const Answer &answer)
{
    return QJsonDocument::fromJson(answer.body).array().first().toObject();
}

// The results of every section of a progress document, in document order.
QList<int> sectionResults(const QJsonObject &progress)
{
    // The group order comes from this list, not from the JSON object, whose keys have no document
    // order once parsed. sectionFault() relies on outputCard being last. A missing group adds
    // nothing.
    QList<int> results;
    for (const char *group : {"mainControl", "backPlane", "inputCard", "outputCard"}) {
        for (const QJsonValue &card : progress.value(QLatin1String(group)).toArray()) {
            for (const QJsonValue &section : card.toObject().value(QLatin1String("sections")).toArray())
                results.append(section.toObject().value(QLatin1String("result")).toInt());
        }
    }
    return results;
}

// Polls until the device reports the end (result 0) or ms have passed; the last progress read.
QJsonObject pollUntilEnd(QNetworkAccessManager &manager, int ms)
{
    // Failed polls are skipped and the last good progress is kept. The result is returned on a
    // timeout too, so callers that need the end must check for result 0 themselves. The time is
    // checked before each poll, so a slow last poll can exceed ms.
    QElapsedTimer timer;
    timer.start();
    QJsonObject progress;
    while (timer.elapsed() < ms) {
        const Answer answer = poll(manager);
        if (answer.error == QNetworkReply::NoError) {
            progress = progressOf(answer);
            // The default of -1 keeps a missing result from looking like the end: the "[]" of an
            // idle device becomes an empty object, reads as -1, and polling goes on.
            if (progress.value(QLatin1String("result")).toInt(-1) == 0)
                break;
        }
        QTest::qWait(50);
    }
    return progress;
}

} // namespace

class tst_DeviceSimCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void help();
    void refusedCommandLines_data();
    void refusedCommandLines();
    void cannotListen();
    void listensWhereAsked();
    void servesManyAddresses();
    void uploadFaults_data();
    void uploadFaults();
    void pollFaults();
    void sectionFault();
    void neverEnd();
    void restartAndComeback_data();
    void restartAndComeback();
    void memoryBoundedUnderSlowHeads();

private:
    QTemporaryDir dir;
    QString imagePath;
};

// A failed check here makes Qt Test skip the test functions, since uploads would have no image to
// send.
void tst_DeviceSimCli::initTestCase()
{
    QVERIFY(dir.isValid());
    imagePath = dir.filePath(QStringLiteral("device.img"));
    QVERIFY(SimulatorFixture::writeImage(imagePath, 4096));
}

// Asking for help is a success: exit status 0, with the text on standard output.
void tst_DeviceSimCli::help()
{
    QProcess process;
    process.start(devicesim, {QStringLiteral("--help")});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    // The last three entries are pieces of the help text rather than options. Changing that
    // wording or a default means changing this list as well.
    for (const char *option : {"--listen", "--port", "--rate", "--restart-ms", "--fail-section", "--fail-at",
             "--fail-result", "--upload-status", "--upload-reset", "--upload-stall", "--poll-delay-ms",
             "--reset-poll", "--not-json-poll", "--never-end", "--no-comeback", "Exit status",
             "keeps the last 100 uploads", "100000 (default 20)"})
        QVERIFY2(out.contains(QLatin1String(option)), option);
}

// Each message is a fragment that standard error must contain. Numeric rows mostly sit just
// outside a limit, such as 0 and 65536 for the ports 1 to 65535.
void tst_DeviceSimCli::refusedCommandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown option") << words({"--frobnicate"}) << QStringLiteral("frobnicate");
    QTest::newRow("positional argument") << words({"extra"}) << QStringLiteral("unexpected argument 'extra'");
    QTest::newRow("option without value") << words({"--rate"}) << QStringLiteral("rate");
    QTest::newRow("port 0") << words({"--port", "0"})
                            << QStringLiteral("--port takes a whole number from 1 to 65535, not '0'");
    QTest::newRow("port 65536") << words({"--port", "65536"})
                                << QStringLiteral("--port takes a whole number");
    QTest::newRow("rate 0") << words({"--rate", "0"})
                            << QStringLiteral("--rate takes a whole number from 1 to 100000, not '0'");
    // Beyond it a section would take no time at all, and the progress is a share of that time.
    QTest::newRow("rate 200000") << words(
        {"--rate", "200000"}) << QStringLiteral("--rate takes a whole number from 1 to 100000, not '200000'");
    QTest::newRow("rate not a number")
        << words({"--rate", "fast"}) << QStringLiteral("--rate takes a whole number");
    QTest::newRow("rate with a fraction")
        << words({"--rate", "2.5"}) << QStringLiteral("--rate takes a whole number");
    // The value begins with a dash but must still be taken as the option's value, so the range
    // message is expected and not one about an unknown option.
    QTest::newRow("negative restart")
        << words({"--restart-ms", "-1"}) << QStringLiteral("--restart-ms takes");
    QTest::newRow("restart beyond ten minutes") << words(
        {"--restart-ms", "600001"}) << QStringLiteral("--restart-ms takes a whole number from 0 to 600000");
    QTest::newRow("fail-at beyond 100") << words({"--fail-at", "101"}) << QStringLiteral("--fail-at takes");
    QTest::newRow("upload status 1000")
        << words({"--upload-status", "1000"})
        << QStringLiteral("--upload-status takes a whole number from 100 to 999");
    QTest::newRow("poll delay beyond ten minutes")
        << words({"--poll-delay-ms", "600001"}) << QStringLiteral("--poll-delay-ms takes");
    QTest::newRow("negative fail-at") << words({"--fail-at", "-5"}) << QStringLiteral("--fail-at takes");
    QTest::newRow("fail-result not a number")
        << words({"--fail-result", "x"}) << QStringLiteral("--fail-result takes");
    QTest::newRow("upload status 99")
        << words({"--upload-status", "99"}) << QStringLiteral("--upload-status takes");
    QTest::newRow("negative poll delay")
        << words({"--poll-delay-ms", "-10"}) << QStringLiteral("--poll-delay-ms takes");
    QTest::newRow("reset poll 0") << words({"--reset-poll", "0"}) << QStringLiteral("--reset-poll takes");
    QTest::newRow("not-json poll 0") << words({"--not-json-poll", "0"})
                                     << QStringLiteral("--not-json-poll takes");
    // The code 0x11 is well formed, so the refusal is about the unknown part name before the
    // colon.
    QTest::newRow("fail-section unknown group")
        << words({"--fail-section", "sideCard:0x11"}) << QStringLiteral("--fail-section takes [PART:]CODE");
    QTest::newRow("fail-section negative code")
        << words({"--fail-section", "-3"}) << QStringLiteral("--fail-section takes");
    QTest::newRow("fail-section no code")
        << words({"--fail-section", "inputCard:"}) << QStringLiteral("--fail-section takes");
    // The short form gives only the last number of the end address. Here the end, 32, lies below
    // the start, 33.
    QTest::newRow("range backwards") << words({"--listen", "127.0.0.33-32"})
                                     << QStringLiteral("--listen takes");
    // The end may also be a full address, but it has to share the first three numbers with the
    // start; 127.0.0 and 127.0.1 differ.
    QTest::newRow("range beyond its /24")
        << words({"--listen", "127.0.0.32-127.0.1.2"}) << QStringLiteral("--listen takes");
    // Works together with refusedCommandLines(), which already passes --listen 127.0.0.31. The
    // range covers 30 and 31, so 31 is listed a second time.
    QTest::newRow("address twice") << words({"--listen", "127.0.0.30-31"})
                                   << QStringLiteral("more than once");
    QTest::newRow("workers 0") << words({"--workers", "0"}) << QStringLiteral("--workers takes");
}

// A refused command line ends with status 2, unlike the 1 of cannotListen(). If the device
// accepted the arguments and kept running, waitForFinished() would time out and fail the test.
void tst_DeviceSimCli::refusedCommandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QProcess process;
    process.start(devicesim, QStringList {QStringLiteral("--listen"), deviceAddress} + arguments);
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 2);
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(err.contains(message), qPrintable(err));
    QVERIFY2(err.contains(QLatin1String("--help")), qPrintable(err));
}

// Status 1 is expected both for an address already in use and for text that is no address. The
// first device must survive the attempts and still end with 0.
void tst_DeviceSimCli::cannotListen()
{
    DeviceProcess first({QStringLiteral("--listen"), deviceAddress});
    // The first device has to hold the port before the second one starts, otherwise the second
    // could get it.
    QVERIFY(first.waitUntilListening(deviceUrl("/getUpgradeRate")));

    for (const QStringList &arguments : {QStringList {QStringLiteral("--listen"), deviceAddress},
             QStringList {QStringLiteral("--listen"), QStringLiteral("not-an-address")}}) {
        QProcess second;
        second.start(devicesim, arguments);
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 1);
        QVERIFY(!second.readAllStandardError().isEmpty());
    }
    QCOMPARE(first.terminate(), 0);
}

void tst_DeviceSimCli::listensWhereAsked()
{
    DeviceProcess device(
        {QStringLiteral("--listen"), deviceAddress, QStringLiteral("--port"), QStringLiteral("8181")});
    QVERIFY(device.waitUntilListening(deviceUrl("/getUpgradeRate", 8181)));
    QNetworkAccessManager manager;
    // poll() goes to port 8080. A refused connection, rather than a timeout, shows that nothing
    // listens there when --port names another one.
    QCOMPARE(poll(manager).error, QNetworkReply::ConnectionRefusedError);
    QCOMPARE(device.terminate(), 0);
}

// One process, a device on each address of the command line; each keeps its own upgrade.
void tst_DeviceSimCli::servesManyAddresses()
{
    DeviceProcess device({QStringLiteral("--listen"), deviceAddress, QStringLiteral("--listen"),
        QStringLiteral("127.0.0.32-33"), QStringLiteral("--rate"), QStringLiteral("400"),
        QStringLiteral("--restart-ms"), QStringLiteral("200")});
    QVERIFY(device.waitUntilListening(deviceUrl("/getUpgradeRate")));
    QNetworkAccessManager manager;
    for (const char *other : {"127.0.0.32", "127.0.0.33"}) {
        const Answer answer
            = wait(manager.get(QNetworkRequest(
                       QUrl(QStringLiteral("http://%1:8080/getUpgradeRate").arg(QLatin1String(other))))),
                5000);
        QCOMPARE(answer.nStatus, 200);
        // A device without an upload reports an empty array, so the whole body can be compared.
        QCOMPARE(answer.body, QByteArray("[]"));
    }
    QCOMPARE(upload(manager, imagePath).nStatus, 200);
    QCOMPARE(pollUntilEnd(manager, 10000).value(QLatin1String("result")).toInt(-1), 0);
    QTRY_VERIFY(device.output().contains(deviceAddress + QStringLiteral(": upgrade finished")));
    QVERIFY(!device.output().contains(QLatin1String("127.0.0.32:")));
    QCOMPARE(device.terminate(), 0);
}

// Rows that expect no answer use status 0, the value Answer keeps when no status was received.
void tst_DeviceSimCli::uploadFaults_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("answered");

    QTest::newRow("no fault") << QStringList() << 200 << true;
    QTest::newRow("upload-status 503") << words({"--upload-status", "503"}) << 503 << true;
    QTest::newRow("upload-reset") << words({"--upload-reset"}) << 0 << false;
    QTest::newRow("upload-stall") << words({"--upload-stall"}) << 0 << false;
}

void tst_DeviceSimCli::uploadFaults()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(bool, answered);
    DeviceProcess device(QStringList {QStringLiteral("--listen"), deviceAddress} + arguments);
    QVERIFY(device.waitUntilListening(deviceUrl("/getUpgradeRate")));
    QNetworkAccessManager manager;
    // With --upload-stall the three seconds run out and wait() reports TimeoutError; a reset shows
    // up as a network error. Both leave nStatus at 0.
    const Answer answer = upload(manager, imagePath, 3000);
    if (answered) {
        QCOMPARE(answer.nStatus, status);
    } else {
        QVERIFY(answer.error != QNetworkReply::NoError);
        QCOMPARE(answer.nStatus, 0);
    }
    QCOMPARE(device.terminate(), 0);
}

void tst_DeviceSimCli::pollFaults()
{
    // Polls count from the readiness probe: it is poll 1, poll 2 gets the body that is not JSON,
    // and poll 3 is reset. Adding a poll in between would shift both faults. The delay of 700 ms
    // is below the 2000 ms a probe waits, so one probe is enough.
    DeviceProcess device({QStringLiteral("--listen"), deviceAddress, QStringLiteral("--poll-delay-ms"),
        QStringLiteral("700"), QStringLiteral("--reset-poll"), QStringLiteral("3"),
        QStringLiteral("--not-json-poll"), QStringLiteral("2")});
    // The readiness probe is the first poll and the first slow one.
    QVERIFY(device.waitUntilListening(deviceUrl("/getUpgradeRate")));
    QNetworkAccessManager manager;
    const Answer second = poll(manager);
    QCOMPARE(second.error, QNetworkReply::NoError);
    // Allows 50 ms less than the delay, because the timer in wait() starts only after the request
    // was issued.
    QVERIFY2(second.msTaken >= 650, qPrintable(QString::number(second.msTaken)));
    QCOMPARE(second.body, QByteArray("busy"));
    QVERIFY(poll(manager).error != QNetworkReply::NoError);
    QCOMPARE(device.terminate(), 0);
}

void tst_DeviceSimCli::sectionFault()
{
    DeviceProcess device(
        {QStringLiteral("--listen"), deviceAddress, QStringLiteral("--rate"), QStringLiteral("2000"),
            QStringLiteral("--fail-section"), QStringLiteral("outputCard:0x22"), QStringLiteral("--fail-at"),
            QStringLiteral("0"), QStringLiteral("--fail-result"), QStringLiteral("-7")});
    QVERIFY(device.waitUntilListening(deviceUrl("/getUpgradeRate")));
    QNetworkAccessManager manager;
    QCOMPARE(upload(manager, imagePath).nStatus, 200);
    const QList<int> results = sectionResults(pollUntilEnd(manager, 10000));
    // Has to pass before the at() call below, which needs at least two results.
    QCOMPARE(results.size(), SimulatorFixture::requestedSections());
    // Only the second output-card section fails, with the result asked for.
    QCOMPARE(results.count(-7), 1);
    // Output cards come last in sectionResults(), so the next to last entry is the failing one: of
    // six results it would be index 4.
    QCOMPARE(results.at(results.size() - 2), -7);
    QCOMPARE(device.terminate(), 0);
}

void tst_DeviceSimCli::neverEnd()
{
    DeviceProcess device({QStringLiteral("--listen"), deviceAddress, QStringLiteral("--rate"),
        QStringLiteral("2000"), QStringLiteral("--never-end")});
    QVERIFY(device.waitUntilListening(deviceUrl("/getUpgradeRate")));
    QNetworkAccessManager manager;
    QCOMPARE(upload(manager, imagePath).nStatus, 200);
    // Since result 0 is not expected, this polls for the full two seconds and returns the last
    // progress read.
    const QJsonObject progress = pollUntilEnd(manager, 2000);
    // An empty progress would read as 0 and fail here, so this also proves that a progress was
    // received.
    QCOMPARE(progress.value(QLatin1String("result")).toInt(), 1);
    QCOMPARE(
        progress.value(QLatin1String("updateBaseSections")).toObject().value(QLatin1String("rate")).toInt()
            < 100,
        true);
    QCOMPARE(device.terminate(), 0);
}

// The announcement repeats the number from the command line, so 400 has to be changed in both
// places.
void tst_DeviceSimCli::restartAndComeback_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("announcement");
    QTest::addColumn<bool>("comesBack");

    QTest::newRow("restart-ms 400") << words({"--restart-ms", "400"})
                                    << QStringLiteral("upgrade finished; the device restarts for 400 ms")
                                    << true;
    QTest::newRow("no-comeback") << words({"--no-comeback"})
                                 << QStringLiteral("upgrade finished; the device does not come back")
                                 << false;
}

void tst_DeviceSimCli::restartAndComeback()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, announcement);
    QFETCH(bool, comesBack);
    DeviceProcess device(QStringList {QStringLiteral("--listen"), deviceAddress, QStringLiteral("--rate"),
                             QStringLiteral("2000")}
        + arguments);
    QVERIFY(device.waitUntilListening(deviceUrl("/getUpgradeRate")));
    QNetworkAccessManager manager;
    QCOMPARE(upload(manager, imagePath).nStatus, 200);
    QCOMPARE(pollUntilEnd(manager, 10000).value(QLatin1String("result")).toInt(-1), 0);
    // Waits for the printed line before testing for silence; right after the final progress the
    // device might still answer.
    QTRY_VERIFY_WITH_TIMEOUT(device.output().contains(announcement), 5000);
    // Restarting: no answer for a while.
    QVERIFY(poll(manager, 300).error != QNetworkReply::NoError);
    QTest::qWait(800);
    QCOMPARE(poll(manager, 1000).error == QNetworkReply::NoError, comesBack);
    QCOMPARE(device.terminate(), 0);
}

// 2 000 clients that each send 60 KiB of a head and never its end would take 117 MiB of the
// device held in full; it holds 16 MiB of them at most and lets the others go.
void tst_DeviceSimCli::memoryBoundedUnderSlowHeads()
{
    // Memory the sanitizer keeps back from reuse would hide what the device holds.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
        environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":quarantine_size_mb=0"));
    DeviceProcess device({QStringLiteral("--listen"), deviceAddress}, environment);
    QVERIFY(device.waitUntilListening(deviceUrl("/getUpgradeRate")));
    const qint64 nKiBBefore = device.residentKiB();

    const QByteArray head = "GET /getUpgradeRate HTTP/1.1\r\nX-Pad: " + QByteArray(60 * 1024, 'p');
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (int i = 0; i < 2000; ++i) {
        sockets.push_back(std::make_unique<QTcpSocket>());
        sockets.back()->connectToHost(deviceAddress, 8080);
        QVERIFY(sockets.back()->waitForConnected(10000));
        sockets.back()->write(head);
        sockets.back()->flush();
    }
    QTest::qWait(1500);
    QNetworkAccessManager manager;
    const Answer answer = poll(manager, 1000);
    QCOMPARE(answer.nStatus, 200);
    const qint64 nGrownKiB = device.residentKiB() - nKiBBefore;
    QVERIFY2(nGrownKiB < 48 * 1024, qPrintable(QString::number(nGrownKiB)));
}

// No GUI is needed, but the core application this macro creates is, since the network and process
// classes depend on its event loop. The moc output is included below because the Q_OBJECT class is
// defined in a source file.
QTEST_GUILESS_MAIN(tst_DeviceSimCli)
#include "tst_devicesimcli.moc"
