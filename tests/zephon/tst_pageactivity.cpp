/*
 * Checks that the text from PageActivity::busyWith() follows what goes on in the process: a
 * description while something is under way, an empty string once it is over. A data row supplies a
 * function that starts an activity when given true and ends it when given false, and one test body
 * takes the row through both states. The read request needs a device, so initTestCase loads a site
 * before the other tests. The firmware page is checked apart from this, through its busy property
 * and its busyChanged signal.
 */
#include <firmwarecfg/firmwareupgrade.h>
#include <support/sitebuilder.h>
#include <zephon/scripting/pageactivity.h>

#include <device/device.h>
#include <device/devicecontroler.h>
#include <device/devicelist.h>
#include <device/instanceserverproxy.h>
#include <device/kvprotocolparser4th.h>
#include <device/operationadapter.h>
#include <device/packagebase.h>
#include <device/sitefile.h>
#include <widgets/waitingdialog.h>

#include <QMessageBox>
#include <QStandardPaths>
#include <QtTest>

#include <functional>

using Zephon::Host::PageActivity;

namespace {
// Sends a slot-list request that the simulated device answers after its reply delay.
bool sendReadRequest()
{
    // An empty device list gives a null pointer here, so the site has to be loaded before the
    // first request is sent.
    const std::shared_ptr<Model::Device> pDevice = Model::DeviceList::instance()->getDevices().value(0);
    ModelControl::DeviceControler controler(pDevice);
    const ControlStruct::ST_AdapterSetting setting = controler.createReadDeviceRequest(pDevice->getId());
    VelmorraEnum::CommResults result = VelmorraEnum::Comm_Pending;
    PackageBase *packet = KVProtocolParser4th::readJsonParser(setting.vecHead, setting.vecRequest,
        setting.strText, setting.nFirst, setting.nSecond, 3000, QStringLiteral("ReadDeviceSlotlist"),
        setting.stDeviceBaseInfo.strDevice, result);
    return packet && InstanceServerProxy::getInstance()->SendRequestReadData(packet);
}
} // namespace

using Activity = std::function<void(bool)>;
// The metatype lets the function travel through the test table, whose columns are stored and
// fetched by type.
Q_DECLARE_METATYPE(Activity)

class tst_PageActivity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { Model::SiteFile::clear(); }
    void eachActivityKeepsTheHostBusy_data();
    void eachActivityKeepsTheHostBusy();
    void anOpenDialog();
    void thePageSaysWhenItTakesUpItsDevice();

private:
    SiteBuilder site;
};

void tst_PageActivity::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // The delay keeps the read request outstanding while its row compares the text; the same row
    // then waits for the answer.
    site.timing(QStringLiteral("replyDelayMs"), 100);
    site.addDevice(QStringLiteral("Processor A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN1"));
    QVERIFY(site.load());
    QCOMPARE(PageActivity::busyWith(), QString());
}

void tst_PageActivity::eachActivityKeepsTheHostBusy_data()
{
    QTest::addColumn<Activity>("activity");
    QTest::addColumn<QString>("busyWith");

    QTest::addRow("upgrade run") << Activity([](bool bOn) { qApp->setProperty("Corvale", bOn); })
                                 << QStringLiteral("an upgrade run holds the page");
    QTest::addRow("device upgrade") << Activity([](bool bOn) {
        OperationAdapter::instance()->setDeviceUpgradeStatus(bOn);
    }) << QStringLiteral("a device upgrade is in progress");
    // Static, because the function runs after this one has returned. Deleting the dialog sets the
    // QPointer to null, so a later start makes a new dialog.
    static QPointer<Zephon::Widgets::WaitingDialog> pWaiting;
    QTest::addRow("waiting indicator") << Activity([](bool bOn) {
        if (!pWaiting)
            pWaiting = new Zephon::Widgets::WaitingDialog;
        if (bOn)
            pWaiting->showWaitingDialog(QStringLiteral("Syncing device data , please wait."));
        else
            delete pWaiting;
    }) << QStringLiteral("a waiting indicator is shown");
    // The request ends by itself once the device has answered and its packet is released.
    QTest::addRow("read request") << Activity([](bool bOn) {
        // A failed QVERIFY leaves just this lambda, not the test function: the failure is recorded
        // and the comparison after the call still runs.
        if (bOn)
            QVERIFY(sendReadRequest());
        else
            QTRY_VERIFY(!InstanceServerProxy::getInstance()->hasOutstandingRequests());
    }) << QStringLiteral("a read request to a device is outstanding");
}

void tst_PageActivity::eachActivityKeepsTheHostBusy()
{
    QFETCH(Activity, activity);
    QFETCH(QString, busyWith);
    activity(true);
    QCOMPARE(PageActivity::busyWith(), busyWith);
    activity(false);
    QCOMPARE(PageActivity::busyWith(), QString());
}

void tst_PageActivity::anOpenDialog()
{
    QString seen;
    QMessageBox box(
        QMessageBox::Warning, QStringLiteral("Remind"), QStringLiteral("Please select equipment!"));
    // The timer fires inside the event loop of exec(), the one moment the box is open. Without
    // accept() there, exec() would not return.
    QTimer::singleShot(0, &box, [&] {
        seen = PageActivity::busyWith();
        box.accept();
    });
    box.exec();
    QCOMPARE(seen, QStringLiteral("the dialog \"Remind\" is open"));
    QCOMPARE(PageActivity::busyWith(), QString());
}

// The page is at work from its activation until it has taken up the host's device, and says so
// as it happens, so that a host can wait for it without looking again and again.
void tst_PageActivity::thePageSaysWhenItTakesUpItsDevice()
{
    FirmwareCfg::Internal::FirmwareUpgrade page;
    // The spy has to be in place before activate(): the first signal comes during that call, as
    // the count of 1 right after it shows, and the second needs the event loop.
    QSignalSpy busy(&page, &FirmwareCfg::Internal::FirmwareUpgrade::busyChanged);
    QVERIFY(!page.property("busy").toBool());
    page.activate();
    QVERIFY(page.property("busy").toBool());
    QCOMPARE(busy.count(), 1);
    QTRY_COMPARE(busy.count(), 2);
    QCOMPARE(busy.at(0).at(0).toBool(), true);
    QCOMPARE(busy.at(1).at(0).toBool(), false);
    QVERIFY(!page.property("busy").toBool());
}

QTEST_MAIN(tst_PageActivity)
#include "tst_pageactivity.moc"
