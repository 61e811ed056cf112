/*
 * Runs a simulated device inside the test process on a loopback address, talks to it over HTTP,
 * and checks both its answers and the uploads and polls it has recorded. Ordinary exchanges go
 * through post() and poll(), which hand their reply to wait() and get back a plain Answer.
 * Requests that are slow, endless, oversized or pipelined are written to raw sockets. A test
 * starts its own device with the options it needs, and cleanup() destroys it, which frees the
 * address for the next one. The timing tests rely on deadlines shortened to a few seconds.
 */
#include <devicesim/boundedserver.h>
#include <firmwarecfg/logic/armupdataprogress.h>
#include <support/simulatorfixture.h>

#include <QElapsedTimer>
#include <QFile>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <QTimer>
#include <QtEndian>
#include <cerrno>
#include <cstring>

#include <memory>
#include <optional>
#include <vector>

using DeviceSim::SimulatorOptions;
using FirmwareCfg::Internal::ArmUpdataProgress;

namespace {

// The device of this test program; no other test program listens here.
const QString deviceAddress = QStringLiteral("127.0.0.12");

// The device's deadlines for the tests that see them at work: short, yet far above what a client
// of these tests needs between two of its bytes (a slow client sends one every DribbleMs).
DeviceSim::ConnectionDeadlines shortDeadlines()
{
    DeviceSim::ConnectionDeadlines deadlines;
    // With a byte every 250 ms, a slow client sends about four bytes within readMs and about
    // twelve within headMs or bodyStepMs. So it stays inside the limit for a single read and is
    // caught by the limit for the whole head or body step.
    deadlines.idleMs = 1500;
    deadlines.headMs = 3000;
    deadlines.bodyStepMs = 3000;
    deadlines.readMs = 1000;
    deadlines.writeMs = 1000;
    return deadlines;
}

constexpr int DribbleMs = 250;

SimulatorOptions withShortDeadlines()
{
    SimulatorOptions options = SimulatorFixture::options(deviceAddress);
    options.deadlines = shortDeadlines();
    return options;
}

QUrl deviceUrl(const char *path)
{
    // The path must begin with a slash, as it follows the port directly. The raw sockets further
    // down connect to the same port 8080.
    return QUrl(QStringLiteral("http://%1:8080%2").arg(deviceAddress, QLatin1String(path)));
}

struct Answer
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    // Stays 0 when no HTTP status arrived, for instance when the device closed the connection
    // without an answer.
    int nStatus = 0;
    QByteArray body;
};

// Part bodies by name; a part left out is not sent.
struct Upload
{
    // An unset optional leaves the part out of the request, while an empty byte array would still
    // send a part without content.
    std::optional<QByteArray> text;
    std::optional<QByteArray> file;
};

// An image: the length field for header, header itself, then a small payload.
QByteArray image(const QByteArray &header, qint32 nLength)
{
    // The length is passed apart from the header so that a row can make the two disagree. The
    // result has 4 + header size + 512 bytes, so an empty header gives the 516 bytes quoted in the
    // expected messages.
    uchar lengthField[4];
    qToLittleEndian<qint32>(nLength, lengthField);
    return QByteArray(reinterpret_cast<const char *>(lengthField), 4) + header + QByteArray(512, 'p');
}

// The consistent case: the length field tells the true size of the header.
QByteArray image(const QByteArray &header)
{
    return image(header, header.size());
}

// An image whose header is the JSON text json.
QByteArray imageOf(const QByteArray &json)
{
    return image(json.toBase64());
}

} // namespace

Q_DECLARE_METATYPE(Upload)

class tst_DeviceSim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void uploadIsJudged_data();
    void uploadIsJudged();
    void notMultipartIsRefused();
    void upgradeRunsThenRestarts_data();
    void upgradeRunsThenRestarts();
    void nthPollIsNoJson();
    void stopEndsStalledExchanges();
    void addressInUseRefusesToStart();
    void slowClientsDoNotStarvePolls();
    void headFloodIsCut();
    void bodyRefusedWhereNotRead();
    void slowBodiesDoNotStarvePolls();
    void pipelinedRequestsAreAnsweredInOrder();
    void idleAndSlowConnectionsHoldNoWorker_data();
    void idleAndSlowConnectionsHoldNoWorker();
    void historyIsBounded();

private:
    Answer wait(QNetworkReply *pReply);
    Answer post(const Upload &upload);
    Answer poll();

    QNetworkAccessManager manager;
    QByteArray validImage;
    std::unique_ptr<DeviceSim::Simulator> pDevice;
};

void tst_DeviceSim::initTestCase()
{
    // Keeps standard locations such as settings and data folders apart from the user's real ones
    // while the tests run.
    QStandardPaths::setTestModeEnabled(true);
    // The directory and its file vanish when this function returns; the tests use the bytes kept
    // in validImage.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nx200.img"));
    QVERIFY(SimulatorFixture::writeImage(path, 4096));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    validImage = file.readAll();
}

void tst_DeviceSim::cleanup()
{
    // QTest calls this after each test function and each data row, also after a failed check, so
    // the address is free before the next device starts.
    pDevice.reset();
}

Answer tst_DeviceSim::wait(QNetworkReply *pReply)
{
    // Takes ownership: the reply is deleted on return, after the Answer has copied its error,
    // status and body. The caller must not touch the pointer afterwards.
    std::unique_ptr<QNetworkReply> reply(pReply);
    QSignalSpy finished(pReply, &QNetworkReply::finished);
    // A reply that finished earlier emits no second signal, so isFinished() is asked first. After
    // a timeout the Answer is built from what is there, usually no error and status 0, and the
    // caller's comparison then fails.
    if (!pReply->isFinished() && !finished.wait(10000))
        qWarning("no answer within 10 s");
    return Answer {pReply->error(), pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
        pReply->readAll()};
}

Answer tst_DeviceSim::post(const Upload &upload)
{
    auto *pMultiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    if (upload.text)
        pMultiPart->append(SimulatorFixture::formPart("text", "text.text", *upload.text));
    if (upload.file)
        pMultiPart->append(SimulatorFixture::formPart("file", "file.jpg", *upload.file));
    QNetworkRequest request(deviceUrl("/uploadUpgrade"));
    QNetworkReply *pReply = manager.post(request, pMultiPart);
    // The parts must live until they are sent; as a child of the reply, the multipart is deleted
    // together with it in wait().
    pMultiPart->setParent(pReply);
    return wait(pReply);
}

Answer tst_DeviceSim::poll()
{
    return wait(manager.get(QNetworkRequest(deviceUrl("/getUpgradeRate"))));
}

void tst_DeviceSim::uploadIsJudged_data()
{
    QTest::addColumn<Upload>("upload");
    QTest::addColumn<int>("nStatus");
    QTest::addColumn<QByteArray>("answer");

    const QByteArray request = SimulatorFixture::requestDocument();
    // As in the request itself, groups is empty or begins with a comma, because it is inserted
    // into an object that is still open.
    const auto settings = [](const char *groups) {
        return QByteArray("[{\"deviceId\": 2, \"upgradeType\": 1, \"filePath\": \"\", \"reboot\": 1, "
                          "\"deleteUpgradeFile\": 1")
            + groups + "}]";
    };
    // Fills in model and section code as decimal numbers: inputCard(43, 0x11) asks for section 17
    // of model 43.
    const auto inputCard = [&settings](int nModelId, int nCode) {
        return settings(QByteArray(", \"inputCard\": [{\"slotId\": 0, \"modelId\": %1, \"sections\": "
                                   "[{\"code\": %2, \"timeout\": 60}]}]")
                            .replace("%1", QByteArray::number(nModelId))
                            .replace("%2", QByteArray::number(nCode))
                            .constData());
    };
    // An image whose input card of model 42 offers just the sections 53 and 65, used by the
    // library rows at the end.
    const QByteArray imageLibraries
        = imageOf(R"([{"inputCard": [{"modelId": 42, "sections": [{"code": 53}, {"code": 65}]}]}])");

    QTest::newRow("accepted") << Upload {request, validImage} << 200 << QByteArray("ok");
    QTest::newRow("no text part") << Upload {std::nullopt, validImage} << 400
                                  << QByteArray("the upload has no \"text\" part");
    QTest::newRow("no file part") << Upload {request, std::nullopt} << 400
                                  << QByteArray("the upload has no \"file\" part");
    QTest::newRow("request not JSON") << Upload {"deviceId=2", validImage} << 400
                                      << QByteArray("request: not JSON (illegal value at offset 1)");
    QTest::newRow("request an object") << Upload {"{\"deviceId\": 2}", validImage} << 400
                                       << QByteArray("request: not an array holding one object");
    QTest::newRow("request of two objects")
        << Upload {"[{}, {}]", validImage} << 400 << QByteArray("request: not an array holding one object");
    QTest::newRow("request without settings") << Upload {"[{\"deviceId\": 2}]", validImage} << 400
                                              << QByteArray("request: \"upgradeType\" is missing");
    QTest::newRow("request without cards")
        << Upload {settings(""), validImage} << 400 << QByteArray("request: names no card");
    QTest::newRow("card without model") << Upload {settings(", \"inputCard\": [{\"slotId\": 1}]"), validImage}
                                        << 400 << QByteArray("inputCard card 0: \"modelId\" is missing");
    QTest::newRow("section code not an integer") << Upload {
        settings(", \"outputCard\": [{\"slotId\": 4, \"modelId\": 74, \"sections\": "
                 "[{\"code\": \"MCU\", \"timeout\": 60}]}]"),
        validImage} << 400 << QByteArray("outputCard card 0 section 0: \"code\" is not an integer");
    // Two bytes cannot hold the length field, which takes four.
    QTest::newRow("image shorter than its length field") << Upload {request,
        QByteArray("\x10\x00", 2)} << 400 << QByteArray("the image is shorter than its header length field");
    // The length field claims 65536 bytes while the whole image has 4 + 0 + 512 = 516.
    QTest::newRow("header length beyond the image")
        << Upload {request, image("", 0x10000)} << 400
        << QByteArray("the image header length 65536 exceeds the image of 516 bytes");
    QTest::newRow("negative header length") << Upload {request,
        image("", -1)} << 400 << QByteArray("the image header length -1 exceeds the image of 516 bytes");
    // 514 is less than the image's 516 bytes and so passes the check above, but only 512 bytes
    // follow the length field. The limit has to count those four bytes as well.
    QTest::newRow("image ends inside its header") << Upload {
        request, image("", 514)} << 400 << QByteArray("the image ends inside its header of 514 bytes");
    // The exclamation mark is not in the Base64 alphabet; a decoder that skips such characters
    // would let this header through.
    QTest::newRow("header not Base64")
        << Upload {request, image("W3t9XQ==!")} << 400 << QByteArray("the image header is not Base64");
    QTest::newRow("header not JSON") << Upload {request,
        imageOf("not JSON")} << 400 << QByteArray("the image header is not JSON (illegal value at offset 1)");
    QTest::newRow("header an object")
        << Upload {request, imageOf(R"({"inputCard": []})")} << 400
        << QByteArray("the image header is not an array beginning with an object");
    QTest::newRow("header without modules") << Upload {request, imageOf(R"([{"version": "V1"}])")} << 400
                                            << QByteArray("the image header lists no module");
    QTest::newRow("header card without model")
        << Upload {request, imageOf(R"([{"inputCard": [{"sections": []}]}])")} << 400
        << QByteArray("image header inputCard card 0: \"modelId\" is missing");
    QTest::newRow("header section code not an integer")
        << Upload {request, imageOf(R"([{"inputCard": [{"modelId": 42, "sections": [{"code": "MCU"}]}]}])")}
        << 400 << QByteArray("image header inputCard card 0 section 0: \"code\" is not an integer");
    QTest::newRow("request for a model the image lacks") << Upload {inputCard(43, 0x11),
        validImage} << 400 << QByteArray("the image carries no inputCard card of model 43");
    QTest::newRow("request for a section the image lacks")
        << Upload {inputCard(42, 0x22), validImage} << 400
        << QByteArray("the image carries no section 34 for the inputCard card of model 42");
    // The request asks for code 0x31, which is 49, and the image offers 53: for an image library
    // the codes need not be equal. The last row shows that this does not extend to code 17, which
    // neither library can serve.
    QTest::newRow("any image library serves the request")
        << Upload {inputCard(42, 0x31), imageLibraries} << 200 << QByteArray("ok");
    QTest::newRow("any font library serves the request")
        << Upload {inputCard(42, 0x41), imageLibraries} << 200 << QByteArray("ok");
    QTest::newRow("a library is no MCU")
        << Upload {inputCard(42, 0x11), imageLibraries} << 400
        << QByteArray("the image carries no section 17 for the inputCard card of model 42");
}

void tst_DeviceSim::uploadIsJudged()
{
    QFETCH(Upload, upload);
    QFETCH(int, nStatus);
    QFETCH(QByteArray, answer);
    pDevice = SimulatorFixture::start(SimulatorFixture::options(deviceAddress));
    QVERIFY(pDevice);

    const Answer reply = post(upload);
    QCOMPARE(reply.nStatus, nStatus);
    QCOMPARE(reply.body, answer);
    // Refused uploads are recorded too, and the device is new for each row, so there is exactly
    // one record.
    QCOMPARE(pDevice->uploads().size(), 1);
    const DeviceSim::UploadRecord record = pDevice->uploads().first();
    QCOMPARE(record.status, nStatus);
    QVERIFY(record.msRead >= record.msBegun);
    // Only an accepted upload starts an upgrade.
    QCOMPARE(poll().body == "[]", nStatus != 200);
}

void tst_DeviceSim::notMultipartIsRefused()
{
    pDevice = SimulatorFixture::start(SimulatorFixture::options(deviceAddress));
    QVERIFY(pDevice);
    QNetworkRequest request(deviceUrl("/uploadUpgrade"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));

    // The body is a valid request document, so the refusal can only come from the content type.
    const Answer reply = wait(manager.post(request, SimulatorFixture::requestDocument()));
    QCOMPARE(reply.nStatus, 400);
    QCOMPARE(reply.body, QByteArray("not a multipart/form-data request"));
}

void tst_DeviceSim::upgradeRunsThenRestarts_data()
{
    QTest::addColumn<bool>("bComesBack");

    QTest::newRow("comes back") << true;
    QTest::newRow("never comes back") << false;
}

void tst_DeviceSim::upgradeRunsThenRestarts()
{
    QFETCH(bool, bComesBack);
    SimulatorOptions options = SimulatorFixture::options(deviceAddress);
    options.bNoComeback = !bComesBack;
    // Long enough for the poll below to fall into the restart, short enough to wait out in the
    // test.
    options.restartMs = 800;
    pDevice = SimulatorFixture::start(options);
    QVERIFY(pDevice);
    // Watches from before the upload, so a signal sent early in the upgrade is counted as well.
    QSignalSpy finished(pDevice.get(), &DeviceSim::Simulator::sig_upgradeFinished);
    QCOMPARE(post(Upload {SimulatorFixture::requestDocument(), validImage}).body, QByteArray("ok"));

    ArmUpdataProgress progress;
    // The first poll must still find the upgrade running, with result 1 and a rate below 100; an
    // upgrade that ended at once would fail here.
    int nRate = progress.fromJsonArray(QJsonDocument::fromJson(poll().body).array());
    QCOMPARE(progress.result, 1);
    QVERIFY(nRate < 100);
    QCOMPARE(progress.mainControl.first().sections.first().result, 2);

    // Each document's rate is at least the last one's, until the end is reported.
    QElapsedTimer clock;
    clock.start();
    // Leaves the loop when the result is no longer 1 or after 10 s; in the second case the result
    // is still 1 and the check for 0 below fails.
    while (progress.result == 1 && clock.elapsed() < 10000) {
        const int nLastRate = nRate;
        nRate = progress.fromJsonArray(QJsonDocument::fromJson(poll().body).array());
        QVERIFY(nRate >= nLastRate);
    }
    QCOMPARE(progress.result, 0);
    QCOMPARE(nRate, 100);
    QVERIFY(progress.failures.isEmpty());
    // Waits for the signal, which need not have arrived by the time a poll reports the end.
    QTRY_COMPARE(finished.count(), 1);

    // Restarting: the device answers nothing.
    QCOMPARE(poll().error, QNetworkReply::RemoteHostClosedError);
    // Waits 900 ms, that is 100 ms past the restart time. A device told not to come back must
    // still close the connection unanswered at that point.
    QTest::qWait(options.restartMs + 100);
    const Answer afterRestart = poll();
    if (bComesBack)
        QCOMPARE(afterRestart.body, QByteArray("[]"));
    else
        QCOMPARE(afterRestart.error, QNetworkReply::RemoteHostClosedError);
    // Neither the restart nor the polls after it may report the same upgrade as finished again.
    QCOMPARE(finished.count(), 1);
}

void tst_DeviceSim::nthPollIsNoJson()
{
    SimulatorOptions options = SimulatorFixture::options(deviceAddress);
    // Makes just the second poll answer "busy" with status 200, so a client cannot tell it from a
    // good one by the status. The third poll must be JSON again.
    options.notJsonPoll = 2;
    pDevice = SimulatorFixture::start(options);
    QVERIFY(pDevice);
    QCOMPARE(post(Upload {SimulatorFixture::requestDocument(), validImage}).body, QByteArray("ok"));

    QVERIFY(QJsonDocument::fromJson(poll().body).isArray());
    const Answer second = poll();
    QCOMPARE(second.nStatus, 200);
    QCOMPARE(second.body, QByteArray("busy"));
    QVERIFY(QJsonDocument::fromJson(poll().body).isArray());
}

void tst_DeviceSim::stopEndsStalledExchanges()
{
    SimulatorOptions options = SimulatorFixture::options(deviceAddress);
    options.bUploadStall = true;
    // Far longer than the 2 s granted to stop() below, so a stop that waited for the delayed
    // answer would fail the test.
    options.pollDelayMs = 60000;
    pDevice = SimulatorFixture::start(options);
    QVERIFY(pDevice);

    auto *pMultiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    pMultiPart->append(SimulatorFixture::formPart("text", "text.text", SimulatorFixture::requestDocument()));
    // 8 MiB of payload, so the upload is still under way when the device stalls it.
    pMultiPart->append(SimulatorFixture::formPart("file", "file.jpg", QByteArray(8 << 20, 'x')));
    QNetworkReply *pUpload = manager.post(QNetworkRequest(deviceUrl("/uploadUpgrade")), pMultiPart);
    pMultiPart->setParent(pUpload);
    QNetworkReply *pPoll = manager.get(QNetworkRequest(deviceUrl("/getUpgradeRate")));
    // Stop only once the device has noted the poll; otherwise stop() might find no delayed answer
    // to end.
    QTRY_COMPARE(pDevice->pollTimes().size(), 1);

    QElapsedTimer clock;
    clock.start();
    // The clock covers this call alone. Both replies are awaited afterwards and must end with an
    // error, as neither exchange was completed.
    pDevice->stop();
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(wait(pUpload).error != QNetworkReply::NoError);
    QVERIFY(wait(pPoll).error != QNetworkReply::NoError);
}

// A second device on a taken address must say so: sharing the port would hand each of them
// some of the client's connections.
void tst_DeviceSim::addressInUseRefusesToStart()
{
    pDevice = SimulatorFixture::start(SimulatorFixture::options(deviceAddress));
    QVERIFY(pDevice);
    // Lives on the stack beside pDevice and is given the same address, which the first device
    // still holds.
    DeviceSim::Simulator second(SimulatorFixture::options(deviceAddress));
    QString error;

    // The expected message names the holder by at most 15 characters, the length to which Linux
    // cuts a process name. Its text is filled in two steps: the first arg() call sets %1 and %2,
    // the next one puts the process id into %3.
    QVERIFY(!second.start(&error));
    // The holder is this process, and the message says to stop it.
    QCOMPARE(error,
        QStringLiteral("cannot listen on 127.0.0.12:8080: %1; %2 (pid %3) listens there: stop it, or use "
                       "another address")
            .arg(QString::fromLocal8Bit(std::strerror(EADDRINUSE)),
                QCoreApplication::applicationName().left(15))
            .arg(QCoreApplication::applicationPid()));
    QVERIFY(!second.isRunning());
    // The failed start must leave the first device working.
    QCOMPARE(poll().body, QByteArray("[]"));
}

namespace {

std::unique_ptr<QTcpSocket> connectedSocket(const QByteArray &firstBytes)
{
    auto pSocket = std::make_unique<QTcpSocket>();
    pSocket->connectToHost(deviceAddress, 8080);
    // Gives null when no connection comes about, so callers check the pointer before they use it.
    if (!pSocket->waitForConnected(5000))
        return nullptr;
    pSocket->write(firstBytes);
    // Pushes the bytes out right here, since no event loop runs between this call and the caller's
    // next step.
    pSocket->waitForBytesWritten(1000);
    return pSocket;
}

// Clients that each send their first bytes, then one byte more every DribbleMs while connected.
class SlowClients
{
public:
    SlowClients(int nCount, const QByteArray &firstBytes, const char *pEveryStep)
    {
        // A constructor cannot use QVERIFY to end the test, so a failed connection is just left
        // out; the count below then differs and bAllConnected tells the test.
        for (int i = 0; i < nCount; ++i) {
            if (std::unique_ptr<QTcpSocket> pSocket = connectedSocket(firstBytes))
                sockets.push_back(std::move(pSocket));
        }
        bAllConnected = int(sockets.size()) == nCount;
        // The timer fires only while an event loop runs, as it does in qWait(), poll() and the
        // QTRY macros. The lambda keeps the pointer pEveryStep and not a copy, so the text must
        // outlive this object; the tests pass string literals.
        QObject::connect(&dribble, &QTimer::timeout, [this, pEveryStep] {
            for (const auto &pSocket : sockets) {
                // Clients that the device has already let go are passed over; the others go on
                // sending.
                if (pSocket->state() == QAbstractSocket::ConnectedState)
                    pSocket->write(pEveryStep);
            }
        });
        dribble.start(DribbleMs);
    }

    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    bool bAllConnected = false;

private:
    QTimer dribble;
};

} // namespace

// Eight clients that send their request a byte at a time, slowly enough to hold a connection
// yet fast enough for every single read: a poll is still answered at once, and the device lets
// go of them once their head is overdue.
void tst_DeviceSim::slowClientsDoNotStarvePolls()
{
    pDevice = SimulatorFixture::start(withShortDeadlines());
    QVERIFY(pDevice);
    // The first bytes end the request line, and the X bytes that follow never bring a line end, so
    // the head stays incomplete.
    const SlowClients slowClients(8, "GET /getUpgradeRate HTTP/1.1\r\n", "X");
    QVERIFY(slowClients.bAllConnected);
    // Long enough for every client to have sent a few bytes, while its head is not yet overdue.
    QTest::qWait(2 * DribbleMs);

    // About 500 ms of the 3000 ms for the head are used up by now. A poll answered within 2000 ms
    // was therefore served while the slow clients were still connected, not after they were
    // dropped.
    QElapsedTimer clock;
    clock.start();
    const Answer answer = poll();
    QCOMPARE(answer.nStatus, 200);
    QCOMPARE(answer.body, QByteArray("[]"));
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));

    // The head of a request is due within its deadline.
    for (const auto &pClient : slowClients.sockets)
        QTRY_COMPARE_WITH_TIMEOUT(
            pClient->state(), QAbstractSocket::UnconnectedState, shortDeadlines().headMs + 5000);
}

// Five million short header lines once grew the device by 1.5 GB; it stops reading at the
// limit of the head and drops the connection.
void tst_DeviceSim::headFloodIsCut()
{
    pDevice = SimulatorFixture::start(SimulatorFixture::options(deviceAddress));
    QVERIFY(pDevice);
    const std::unique_ptr<QTcpSocket> pFlood = connectedSocket("GET /getUpgradeRate HTTP/1.1\r\n");
    QVERIFY(pFlood);

    const QByteArray lines = QByteArray("a: b\r\n").repeated(10000);
    // One block is 10000 lines of 6 bytes, or 60000 bytes; 500 blocks make five million lines and
    // 30 MB.
    const qint64 nFloodSize = qint64(lines.size()) * 500;
    qint64 nSent = 0;
    // Ends when the device closes the connection or the whole flood is sent. The check on nSent
    // below tells the two apart and fails if the device took everything.
    while (pFlood->state() == QAbstractSocket::ConnectedState && nSent < nFloodSize) {
        nSent += pFlood->write(lines);
        pFlood->waitForBytesWritten(1000);
    }
    QTRY_COMPARE_WITH_TIMEOUT(pFlood->state(), QAbstractSocket::UnconnectedState, 10000);
    QVERIFY2(nSent < nFloodSize, qPrintable(QString::number(nSent)));
    // Dropping the flood must not take the device down with it.
    QCOMPARE(poll().nStatus, 200);
}

// Only the upload's handler reads its body as it arrives; any other request would be held in
// memory whole.
void tst_DeviceSim::bodyRefusedWhereNotRead()
{
    pDevice = SimulatorFixture::start(SimulatorFixture::options(deviceAddress));
    QVERIFY(pDevice);
    // Announces a body of 2 GB but sends none of it, so the 413 has to be decided from the head
    // alone.
    const std::unique_ptr<QTcpSocket> pClient = connectedSocket(
        "GET /getUpgradeRate HTTP/1.1\r\nHost: device\r\nContent-Length: 2000000000\r\n\r\n");
    QVERIFY(pClient);
    QTRY_COMPARE_WITH_TIMEOUT(pClient->state(), QAbstractSocket::UnconnectedState, 10000);
    // Bytes received before the connection closed can still be read afterwards.
    QVERIFY2(pClient->readAll().startsWith("HTTP/1.1 413"), "no 413 answer");
}

// 32 uploads whose bodies came at a byte a second once held every worker: no poll was answered
// for as long as they lasted. A few are read at once, the others are answered 503 before their
// body is read, and a body that falls behind its pace is dropped.
void tst_DeviceSim::slowBodiesDoNotStarvePolls()
{
    pDevice = SimulatorFixture::start(withShortDeadlines());
    QVERIFY(pDevice);
    // The head is complete and the body begins right behind it with the start of the text part.
    // Far fewer than the announced 100000 bytes will ever come, so the body stays unfinished.
    const QByteArray head = "POST /uploadUpgrade HTTP/1.1\r\nHost: device\r\n"
                            "Content-Type: multipart/form-data; boundary=b\r\nContent-Length: 100000\r\n\r\n"
                            "--b\r\nContent-Disposition: form-data; name=\"text\"\r\n\r\n";
    const SlowClients slowClients(32, head, "[");
    QVERIFY(slowClients.bAllConnected);
    // Long enough for the device to take every head, while no body step is yet overdue.
    QTest::qWait(2 * DribbleMs);

    QElapsedTimer clock;
    clock.start();
    const Answer answer = poll();
    QCOMPARE(answer.nStatus, 200);
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    int nBusy = 0;
    // Looks at the 12 characters of the status line without taking them from the socket. Clients
    // whose body is being read have no answer yet and count as 0.
    for (const auto &pClient : slowClients.sockets)
        nBusy += pClient->peek(12) == "HTTP/1.1 503" ? 1 : 0;
    QCOMPARE(nBusy, 32 - DeviceSim::BoundedServer::MaxBodyReads);

    // Each step of a body is due within its deadline.
    for (const auto &pClient : slowClients.sockets)
        QTRY_COMPARE_WITH_TIMEOUT(
            pClient->state(), QAbstractSocket::UnconnectedState, shortDeadlines().bodyStepMs + 5000);
    // Uploads turned away with 503 leave no record; only the bodies that were being read are
    // counted, once they are dropped.
    QTRY_COMPARE(pDevice->uploadCount(), qint64(DeviceSim::BoundedServer::MaxBodyReads));
    for (const DeviceSim::UploadRecord &upload : pDevice->uploads())
        QCOMPARE(upload.answer, QByteArray("the multipart body does not read"));
}

namespace {

// Connections that each send firstBytes and then nothing; a batch at a time, as the device
// accepts them.
std::vector<std::unique_ptr<QTcpSocket>> openConnections(int nCount, const QByteArray &firstBytes)
{
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    constexpr int nBatch = 100;
    // The connections of a batch are all begun before the first is waited for, so they come up
    // side by side, and no more than 100 are pending at the device at once.
    for (int nFirst = 0; nFirst < nCount; nFirst += nBatch) {
        for (int i = nFirst; i < std::min(nCount, nFirst + nBatch); ++i) {
            sockets.push_back(std::make_unique<QTcpSocket>());
            sockets.back()->connectToHost(deviceAddress, 8080);
        }
        // Starts at the first socket of this batch; the earlier ones are connected and have sent
        // their bytes.
        for (size_t i = size_t(nFirst); i < sockets.size(); ++i) {
            // An empty list tells the caller of the failure, as its size then differs from the
            // number asked for. The sockets opened so far are closed with it.
            if (!sockets[i]->waitForConnected(10000))
                return {};
            sockets[i]->write(firstBytes);
        }
    }
    return sockets;
}

} // namespace

void tst_DeviceSim::idleAndSlowConnectionsHoldNoWorker_data()
{
    QTest::addColumn<int>("nConnections");
    QTest::addColumn<QByteArray>("firstBytes");
    QTest::addColumn<int>("nClosedWithinMs");

    // The padding of 61440 bytes is not followed by a line end, so this header line and the head
    // stay open.
    const QByteArray bigHead = "GET /getUpgradeRate HTTP/1.1\r\nX-Pad: " + QByteArray(60 * 1024, 'p');
    // A connection that sent nothing falls under the idle limit, 1500 ms plus 3000 ms of slack;
    // one that began a head falls under the head limit, 3000 ms plus 5000 ms.
    const int nIdleClosedMs = shortDeadlines().idleMs + 3000;
    const int nHeadClosedMs = shortDeadlines().headMs + 5000;
    QTest::newRow("as many idle as workers") << 32 << QByteArray() << nIdleClosedMs;
    QTest::newRow("2 000 idle") << 2000 << QByteArray() << nIdleClosedMs;
    QTest::newRow("2 000 heads that never end")
        << 2000 << QByteArray("GET /getUpgradeRate HTTP/1.1\r\n") << nHeadClosedMs;
    QTest::newRow("2 000 heads of 60 KiB that never end") << 2000 << bigHead << nHeadClosedMs;
}

// Idle keep-alive connections and heads that do not come once held a worker each: 32 of them
// made a poll wait 5 s, 200 made the device mute. They wait apart from the workers, a poll is
// answered within a second, the device's memory does not follow what they send, and it lets go
// of them after its limits.
void tst_DeviceSim::idleAndSlowConnectionsHoldNoWorker()
{
    QFETCH(int, nConnections);
    QFETCH(QByteArray, firstBytes);
    QFETCH(int, nClosedWithinMs);
    pDevice = SimulatorFixture::start(withShortDeadlines());
    QVERIFY(pDevice);
    // Shows that the device answers before the load, so that a later failure points to the
    // connections opened next.
    QCOMPARE(poll().nStatus, 200);

    const std::vector<std::unique_ptr<QTcpSocket>> sockets = openConnections(nConnections, firstBytes);
    QCOMPARE(int(sockets.size()), nConnections);
    // Hands over what the system takes at once without waiting; the rest is sent by the event loop
    // during the pause below.
    for (const auto &pSocket : sockets)
        pSocket->waitForBytesWritten(0);
    QTest::qWait(300);
    QElapsedTimer clock;
    clock.start();
    const Answer answer = poll();
    QCOMPARE(answer.nStatus, 200);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));

    // The limits of all connections run at the same time, so once the first has closed the others
    // follow shortly and the waits do not add up.
    for (const auto &pSocket : sockets)
        QTRY_COMPARE_WITH_TIMEOUT(pSocket->state(), QAbstractSocket::UnconnectedState, nClosedWithinMs);
}

// The second request once went unanswered: its bytes came with the first and were dropped.
void tst_DeviceSim::pipelinedRequestsAreAnsweredInOrder()
{
    pDevice = SimulatorFixture::start(SimulatorFixture::options(deviceAddress));
    QVERIFY(pDevice);
    const QByteArray request = "GET /getUpgradeRate HTTP/1.1\r\nHost: device\r\n\r\n";
    const QByteArray last = "GET /nothing HTTP/1.1\r\nHost: device\r\nConnection: close\r\n\r\n";
    // All three requests go out in one write. The last one asks for the connection to be closed,
    // so a disconnected socket means that the answers are complete.
    const std::unique_ptr<QTcpSocket> pClient = connectedSocket(request + request + last);
    QVERIFY(pClient);
    QTRY_COMPARE_WITH_TIMEOUT(pClient->state(), QAbstractSocket::UnconnectedState, 10000);

    const QByteArray answers = pClient->readAll();
    QCOMPARE(answers.count("HTTP/1.1 "), 3);
    QVERIFY2(answers.startsWith("HTTP/1.1 200"), answers.constData());
    // The unknown path gives the 404, and finding it last shows that the answers keep the order of
    // the requests.
    QCOMPARE(answers.mid(answers.lastIndexOf("HTTP/1.1 "), 12), QByteArray("HTTP/1.1 404"));
    // The request for the unknown path does not count as a poll.
    QCOMPARE(pDevice->pollCount(), 2);
}

// 1000 refused uploads with a request document of 1 MiB once grew the device to 1 GB: every
// record kept its whole request, and every poll its time.
void tst_DeviceSim::historyIsBounded()
{
    pDevice = SimulatorFixture::start(SimulatorFixture::options(deviceAddress));
    QVERIFY(pDevice);
    // Goes 20 past the limit, so the oldest records have to be given up.
    const int nUploads = DeviceSim::Simulator::MaxKeptUploads + 20;
    // 100 KiB of opening brackets is not a JSON document, so each upload is refused with 400 and
    // still recorded.
    const QByteArray text(100 * 1024, '[');
    for (int i = 0; i < nUploads; ++i)
        QCOMPARE(post(Upload {text, validImage}).nStatus, 400);
    // The counter goes on past the limit, while the list of records stops at MaxKeptUploads.
    QCOMPARE(pDevice->uploadCount(), qint64(nUploads));
    const QList<DeviceSim::UploadRecord> uploads = pDevice->uploads();
    QCOMPARE(uploads.size(), DeviceSim::Simulator::MaxKeptUploads);
    // The text is cut to its limit, but the part's size still tells the full 102400 bytes that
    // were sent.
    QCOMPARE(uploads.first().requestText.size(), DeviceSim::Simulator::MaxKeptRequestText);
    QCOMPARE(uploads.first().part("text").size, qint64(text.size()));

    // Polls pipelined a hundred to a connection, the most a connection serves.
    const QByteArray polls = QByteArray("GET /getUpgradeRate HTTP/1.1\r\nHost: device\r\n\r\n").repeated(100);
    // Must be a multiple of 100, as the loop sends whole blocks: with 1150 the division would give
    // 11 rounds and 1100 polls, and the count below would not match.
    const int nPolls = DeviceSim::Simulator::MaxKeptPollTimes + 100;
    for (int i = 0; i < nPolls / 100; ++i) {
        const std::unique_ptr<QTcpSocket> pClient = connectedSocket(polls);
        QVERIFY(pClient);
        // No request asks to close; the device ends the connection after the hundredth answer, and
        // that tells the test that the block was served.
        QTRY_COMPARE_WITH_TIMEOUT(pClient->state(), QAbstractSocket::UnconnectedState, 10000);
    }
    QCOMPARE(pDevice->pollCount(), qint64(nPolls));
    // As with the uploads, the counter knows about all polls while the kept times stay at their
    // limit.
    QCOMPARE(pDevice->pollTimes().size(), DeviceSim::Simulator::MaxKeptPollTimes);
}

QTEST_GUILESS_MAIN(tst_DeviceSim)
#include "tst_devicesim.moc"
