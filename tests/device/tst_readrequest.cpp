/*
 * Follows a read request through its whole life: createReadDeviceRequest() supplies the settings,
 * readJsonParser() makes a packet of them, SendRequestReadData() sends it, and
 * parseReadProtoPacket() takes the JSON out of the completed packet. Handing a packet to the proxy
 * gives up ownership even when sending is refused, so results are copied out inside the completion
 * handler. init() prepares a site with a 30 ms reply delay but leaves loading to the test, which
 * may first add to it.
 */
#include <support/sitebuilder.h>

#include <device/device.h>
#include <device/devicecontroler.h>
#include <device/devicelist.h>
#include <device/instanceserverproxy.h>
#include <device/kvprotocolparser4th.h>
#include <device/packagebase.h>
#include <device/sitefile.h>

#include <QJsonDocument>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace VelmorraEnum;

namespace {

const QString ReadSlotList = QStringLiteral("ReadDeviceSlotlist");

// What the page does with a completed packet; the packet is gone once the event loop has run on.
struct Completion
{
    int nCount = 0;
    void *pSender = nullptr;
    bool bSuccess = false;
    CommResults commResult = Comm_Pending;
    PackageResults packResult = Pack_Pending;
    bool bParsed = false;
    std::string json;

    // Has to be called from within the completion signal, while the packet still exists. It also
    // tries to parse, whatever the outcome, so that tests can check that a failed packet yields no
    // JSON.
    void take(void *sender, PackageBase *packet)
    {
        ++nCount;
        pSender = sender;
        bSuccess = packet->isPackageSuccess();
        commResult = packet->getCommResult();
        packResult = packet->getPackResult();
        CommResults parseResult = Comm_Pending;
        bParsed = KVProtocolParser4th::parseReadProtoPacket(packet, 0x00, 0x01, json, parseResult);
    }
};

} // namespace

class tst_ReadRequest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup() { Model::SiteFile::clear(); }

    void slotListRoundTrip();
    void completionInFlight_data();
    void completionInFlight();
    void refusedSend_data();
    void refusedSend();
    void invalidRequest_data();
    void invalidRequest();
    void parseRejects();

private:
    PackageBase *request(const QString &command, int nTimeoutMs, const QString &deviceText = {}) const;
    std::shared_ptr<Model::Device> device() const
    {
        // value(0) gives a null pointer for an empty list, where at(0) would assert.
        return Model::DeviceList::instance()->getDevices().value(0);
    }

    // Replaced by init() before each test and data row; it can be extended until the test calls
    // load().
    SiteBuilder *m_pSite = nullptr;
};

void tst_ReadRequest::init()
{
    delete m_pSite;
    m_pSite = new SiteBuilder;
    m_pSite->timing(QStringLiteral("replyDelayMs"), 30);
    // addSlot() takes card type, position, model and online flag. The second call, with 3, 8,
    // 0x784C and false, is read back as cardType 3, slotId 8, modelId 30796 and onLine 0.
    m_pSite
        ->addDevice(QStringLiteral("Processor A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN1"), 0x1234)
        .set(QStringLiteral("id"), 3)
        .addSlot(2, 0, 0x1A)
        .addSlot(3, 8, 0x784C, false)
        .addSlot(1, 12, 0x40);
}

// Builds a packet from the first device's settings, so a site has to be loaded. A non-empty
// deviceText redirects it to another device; an empty one keeps the first.
PackageBase *tst_ReadRequest::request(const QString &command, int nTimeoutMs, const QString &deviceText) const
{
    ModelControl::DeviceControler controler(device());
    const ControlStruct::ST_AdapterSetting setting = controler.createReadDeviceRequest(device()->getId());
    CommResults result = Comm_Pending;
    PackageBase *packet = KVProtocolParser4th::readJsonParser(setting.vecHead, setting.vecRequest,
        setting.strText, setting.nFirst, setting.nSecond, nTimeoutMs, command,
        deviceText.isEmpty() ? setting.stDeviceBaseInfo.strDevice : deviceText, result);
    // A packet together with a failed result would be a contradiction. QVERIFY returns without a
    // value and so cannot be used in this function.
    if (packet && result != Comm_Success)
        qFatal("readJsonParser gave a packet with a failed result");
    return packet;
}

void tst_ReadRequest::slotListRoundTrip()
{
    QVERIFY(m_pSite->load());
    PackageBase *packet = request(ReadSlotList, 3000);
    QVERIFY(packet);
    QCOMPARE(packet->request().strCommand, ReadSlotList);
    QCOMPARE(packet->request().nTimeoutMs, 3000);
    QCOMPARE(packet->request().strDevice, device()->getDeviceText());
    // Turns null when the packet is deleted, which lets the test watch its disposal without
    // touching a dangling pointer.
    QPointer<PackageBase> guard(packet);
    Completion completion;
    connect(packet, &PackageBase::CompleteRequestEvent, this,
        [&](void *sender, PackageBase *p) { completion.take(sender, p); });

    QVERIFY(InstanceServerProxy::getInstance()->SendRequestReadData(packet));
    QCOMPARE(completion.nCount, 0); // the answer comes from the event loop
    QTRY_COMPARE(completion.nCount, 1);
    QTRY_VERIFY(guard.isNull());
    // Longer than the 30 ms reply delay, so that a second completion would show up.
    QTest::qWait(50);
    QCOMPARE(completion.nCount, 1);

    QCOMPARE(completion.pSender, static_cast<void *>(InstanceServerProxy::getInstance()));
    QVERIFY(completion.bSuccess);
    QVERIFY(completion.bParsed);
    const QByteArray expected = R"([{"slotList": [
        {"slotId": 0, "modelId": 26, "cardType": 2, "onLine": 1},
        {"slotId": 8, "modelId": 30796, "cardType": 3, "onLine": 0},
        {"slotId": 12, "modelId": 64, "cardType": 1, "onLine": 1}]}])";
    // Comparing parsed documents ignores white space and key order, but the order of the slots in
    // the array still counts.
    QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(completion.json)),
        QJsonDocument::fromJson(expected));
}

// The reply takes 30 ms, so a time-out of 3000 ms leaves ample room while 10 ms runs out first.
// The last row shows that the two results are independent: the exchange succeeds, yet the package
// fails because the command is unknown.
void tst_ReadRequest::completionInFlight_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<bool>("goesOffline");
    QTest::addColumn<CommResults>("commResult");
    QTest::addColumn<PackageResults>("packResult");

    QTest::newRow("answered") << ReadSlotList << 3000 << false << Comm_Success << Pack_Success;
    QTest::newRow("slower than the time-out") << ReadSlotList << 10 << false << Comm_Timeout << Pack_Failed;
    QTest::newRow("device drops off meanwhile")
        << ReadSlotList << 3000 << true << Comm_DeviceOffline << Pack_Failed;
    QTest::newRow("unknown command") << QStringLiteral("ReadDeviceGamma") << 3000 << false << Comm_Success
                                     << Pack_UnknownCommand;
}

void tst_ReadRequest::completionInFlight()
{
    QFETCH(QString, command);
    QFETCH(int, timeoutMs);
    QFETCH(bool, goesOffline);
    QFETCH(CommResults, commResult);
    QFETCH(PackageResults, packResult);
    QVERIFY(m_pSite->load());
    PackageBase *packet = request(command, timeoutMs);
    Completion completion;
    connect(packet, &PackageBase::CompleteRequestEvent, this,
        [&](void *sender, PackageBase *p) { completion.take(sender, p); });

    QVERIFY(InstanceServerProxy::getInstance()->SendRequestReadData(packet));
    // Sending only starts the request; with the delayed reply it has to be still open here.
    QVERIFY(InstanceServerProxy::getInstance()->hasOutstandingRequests());
    // The send was already accepted, so the loss of the device is reported through a completion,
    // unlike in refusedSend(), where the device is offline beforehand.
    if (goesOffline)
        device()->setDeviceOnlineFlag(false);
    QTRY_COMPARE(completion.nCount, 1);
    // Every ending of a request leaves nothing outstanding.
    QTRY_VERIFY(!InstanceServerProxy::getInstance()->hasOutstandingRequests());
    QCOMPARE(completion.commResult, commResult);
    QCOMPARE(completion.packResult, packResult);
    // Success needs both results to be good: the unknown command has Comm_Success and still does
    // not count.
    QCOMPARE(completion.bSuccess, commResult == Comm_Success && packResult == Pack_Success);
    QCOMPARE(completion.bParsed, completion.bSuccess);
}

// An empty device text stands for Processor B, whose real text can only be asked for once the site
// is loaded.
void tst_ReadRequest::refusedSend_data()
{
    QTest::addColumn<QString>("deviceText");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("refuseRead");
    QTest::newRow("unknown device") << QStringLiteral("127.0.0.9/SN9") << true << false;
    QTest::newRow("offline device") << QString() << false << false;
    QTest::newRow("device refuses reads") << QString() << true << true;
}

void tst_ReadRequest::refusedSend()
{
    QFETCH(QString, deviceText);
    QFETCH(bool, online);
    QFETCH(bool, refuseRead);
    // The faults sit on Processor B alone. Processor A could still answer, so a refusal also shows
    // that the device text, not the first device, decides where the packet goes.
    m_pSite->addDevice(QStringLiteral("Processor B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN2"))
        .set(QStringLiteral("online"), online)
        .faults(QStringLiteral("refuseRead"), refuseRead);
    QVERIFY(m_pSite->load());
    PackageBase *packet = request(ReadSlotList, 3000,
        deviceText.isEmpty() ? Model::DeviceList::instance()->getDevices().at(1)->getDeviceText()
                             : deviceText);
    QPointer<PackageBase> guard(packet);
    QSignalSpy completed(packet, &PackageBase::CompleteRequestEvent);

    QVERIFY(!InstanceServerProxy::getInstance()->SendRequestReadData(packet));
    QTRY_VERIFY(guard.isNull()); // the proxy took the packet and disposed of it
    // A refused send is reported by the return value alone; waiting for a completion would never
    // end.
    QCOMPARE(completed.count(), 0);
    QVERIFY(!InstanceServerProxy::getInstance()->hasOutstandingRequests());
}

// Each row spoils one argument and leaves the other two valid, so a refusal can be traced to it.
void tst_ReadRequest::invalidRequest_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("deviceText");
    QTest::addColumn<int>("timeoutMs");
    QTest::newRow("no command") << QString() << QStringLiteral("127.0.0.1/SN1") << 3000;
    QTest::newRow("no device") << ReadSlotList << QString() << 3000;
    QTest::newRow("no time-out") << ReadSlotList << QStringLiteral("127.0.0.1/SN1") << 0;
}

void tst_ReadRequest::invalidRequest()
{
    QFETCH(QString, command);
    QFETCH(QString, deviceText);
    QFETCH(int, timeoutMs);
    CommResults result = Comm_Pending;
    // No packet comes back, so there is nothing to send or free, and the result names the reason.
    QVERIFY(!KVProtocolParser4th::readJsonParser({}, {}, {}, 0, 0, timeoutMs, command, deviceText, result));
    QCOMPARE(result, Comm_InvalidParameter);
    QVERIFY(!InstanceServerProxy::getInstance()->SendRequestReadData(nullptr));
}

void tst_ReadRequest::parseRejects()
{
    QVERIFY(m_pSite->load());
    std::string json = "untouched";
    CommResults result = Comm_Pending;
    QVERIFY(!KVProtocolParser4th::parseReadProtoPacket(nullptr, 0x00, 0x01, json, result));
    QCOMPARE(result, Comm_InvalidParameter);

    PackageBase *packet = request(ReadSlotList, 3000);
    QVERIFY(
        !KVProtocolParser4th::parseReadProtoPacket(packet, 0x00, 0x01, json, result)); // not completed yet
    // The call has overwritten the Comm_InvalidParameter left by the previous one with the
    // packet's own state, which is still pending.
    QCOMPARE(result, Comm_Pending);
    // Starts as true so that the check below fails if the handler never sets it.
    bool bWrongKindParsed = true;
    connect(packet, &PackageBase::CompleteRequestEvent, this, [&](void *, PackageBase *p) {
        // The packet holds a good slot list reply, which take() reads with 0x01. Asking for 0x02
        // has to end in Comm_BadReply and leave the JSON untouched.
        bWrongKindParsed = KVProtocolParser4th::parseReadProtoPacket(p, 0x00, 0x02, json, result);
    });
    QVERIFY(InstanceServerProxy::getInstance()->SendRequestReadData(packet));
    QTRY_COMPARE(result, Comm_BadReply);
    QVERIFY(!bWrongKindParsed);
    QCOMPARE(json, std::string("untouched"));
}

QTEST_GUILESS_MAIN(tst_ReadRequest)
#include "tst_readrequest.moc"
