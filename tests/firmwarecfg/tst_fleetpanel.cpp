/*
 * Tests the panel that upgrades further devices along with the one a page shows. Each test offers
 * devices to a fresh panel, ticks entries of its menu, then reads the results back from child
 * widgets found by object name. The upgrade test runs against simulators on loopback addresses and
 * waits in the event loop for the panel's ended signal. The peers test loads a built site into the
 * global device list and checks which devices the panel offers. Panel and run are rebuilt around
 * each test, while the image file is written once and shared.
 */
#include <firmwarecfg/fleetpanel.h>

#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <firmwarecfg/logic/networkrun.h>
#include <firmwarecfg/logic/upgradeclientproxy.h>
#include <support/simulatorfixture.h>
#include <support/sitebuilder.h>

#include <device/device.h>
#include <device/devicelist.h>
#include <device/operationadapter.h>
#include <device/sitefile.h>

#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace FirmwareCfg;
using FirmwareCfg::Internal::FleetPanel;
using FirmwareCfg::Internal::FleetRun;
using FirmwareCfg::Internal::NetworkRun;

namespace {

// The devices of this test program listen on 127.0.0.71 and 127.0.0.72.
QStringList deviceInfo(int nIndex)
{
    return {QStringLiteral("NX-200 #%1").arg(nIndex), QStringLiteral("127.0.0.%1").arg(71 + nIndex),
        QStringLiteral("SN-%1").arg(nIndex)};
}

const QStringList ownDevice {
    QStringLiteral("NX-200 own"), QStringLiteral("127.0.0.70"), QStringLiteral("SN-own")};

} // namespace

// Qt Test calls initTestCase() once, and init() and cleanup() around each test function and each
// of its data rows.
class tst_FleetPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ticksStayWithTheirDevices();
    void startWithoutTicksShowsNoTable();
    void everyRowFollowsItsDevice();
    void peersAreTheOnlineNetworkDevicesOfTheModel_data();
    void peersAreTheOnlineNetworkDevicesOfTheModel();

private:
    void tick(int nIndex);
    QToolButton *alsoUpgradeButton() const;
    QTableWidget *table() const;
    QPushButton *retryButton() const;
    QString outcomeOf(int nRow) const;

    QTemporaryDir dir;
    QString imagePath;
    // The declaration order matters: members are destroyed in reverse, so the panel goes before
    // the run it refers to, and the run before the client it points to.
    Internal::UpgradeClientProxy ownClient;
    std::unique_ptr<NetworkRun> ownRun;
    std::unique_ptr<FleetPanel> panel;
};

void tst_FleetPanel::initTestCase()
{
    // Redirects the standard paths to test locations, so that a run does not touch the user's own
    // settings and data.
    QStandardPaths::setTestModeEnabled(true);
    imagePath = dir.filePath(QStringLiteral("nx200.img"));
    QVERIFY(SimulatorFixture::writeImage(imagePath, 256 * 1024));
}

void tst_FleetPanel::init()
{
    // The run comes first because the panel's constructor takes a reference to it.
    ownRun = std::make_unique<NetworkRun>(&ownClient);
    panel = std::make_unique<FleetPanel>(*ownRun);
    // The panel takes the host's silence limit and poll interval when it starts.
    OperationAdapter::instance()->setSilenceLimitMs(5000);
    OperationAdapter::instance()->setPollIntervalMs(50);
    panel->run().setTimeoutSecondMs(5);
}

void tst_FleetPanel::cleanup()
{
    // Takes things down in the reverse order of init(). The site is cleared as well because the
    // device list is shared by the whole process, and devices of one data row would otherwise
    // still be there in the next.
    panel.reset();
    ownRun.reset();
    Model::SiteFile::clear();
}

void tst_FleetPanel::tick(int nIndex)
{
    // The index is a position in the current menu, not the number of a device; the two differ once
    // the devices are offered in another order.
    QAction *pAction = alsoUpgradeButton()->menu()->actions().at(nIndex);
    pAction->setChecked(true);
    // setChecked() emits toggled() but not triggered(), so the menu's signal is emitted by hand,
    // as a user's click would cause it.
    alsoUpgradeButton()->menu()->triggered(pAction);
}

QToolButton *tst_FleetPanel::alsoUpgradeButton() const
{
    // Looked up on each call and not kept. findChild() returns null if no child has that name and
    // type.
    return panel->findChild<QToolButton *>(QLatin1String(Constants::ALSO_UPGRADE_BUTTON));
}

QTableWidget *tst_FleetPanel::table() const
{
    return panel->findChild<QTableWidget *>(QLatin1String(Constants::FLEET_TABLE));
}

QPushButton *tst_FleetPanel::retryButton() const
{
    return panel->findChild<QPushButton *>(QLatin1String(Constants::FLEET_RETRY_FAILED_BUTTON));
}

QString tst_FleetPanel::outcomeOf(int nRow) const
{
    // Reads the outcome from the item's data role, so the checks do not depend on the text shown.
    // The row must exist, since item() returns null for an empty cell.
    return table()
        ->item(nRow, Constants::FLEET_OUTCOME_COLUMN)
        ->data(Constants::FLEET_OUTCOME_ROLE)
        .toString();
}

// The menu is made anew for each device the page shows; a device ticked before keeps its tick
// wherever it stands in the new list, and with no device to offer the panel is not shown.
void tst_FleetPanel::ticksStayWithTheirDevices()
{
    panel->offerDevices({deviceInfo(0), deviceInfo(1)}, ownDevice.at(2));
    QVERIFY(!panel->isHidden());
    QCOMPARE(alsoUpgradeButton()->text(), QStringLiteral("Also upgrade…"));
    tick(1);
    QCOMPARE(panel->tickedCount(), 1);
    QCOMPARE(alsoUpgradeButton()->text(), QStringLiteral("Also upgrade… (1)"));

    // The same two devices in swapped order: the tick set at position 1 has to turn up at position
    // 0, which shows that it follows the device and not the position.
    panel->offerDevices({deviceInfo(1), deviceInfo(0)}, ownDevice.at(2));
    const QList<QAction *> actions = alsoUpgradeButton()->menu()->actions();
    QCOMPARE(actions.size(), 2);
    QVERIFY(actions.at(0)->isChecked());
    QVERIFY(!actions.at(1)->isChecked());
    QCOMPARE(actions.at(0)->text(), QStringLiteral("NX-200 #1 (127.0.0.72, serial number SN-1)"));

    panel->offerDevices({}, ownDevice.at(2));
    QVERIFY(panel->isHidden());
    QCOMPARE(panel->tickedCount(), 0);
}

void tst_FleetPanel::startWithoutTicksShowsNoTable()
{
    panel->offerDevices({deviceInfo(0)}, ownDevice.at(2));
    // A device is offered but not ticked, so start() has to return false and leave the page free,
    // with no failure to report.
    QVERIFY(!panel->start(
        ownDevice, imagePath, QByteArray(), [](const QStringList &) { return FleetRun::Target(); }));
    QVERIFY(table()->isHidden());
    QCOMPARE(table()->rowCount(), 0);
    QVERIFY(!panel->holdsPage());
    QVERIFY(!panel->failed());
}

// One device is upgraded, the other refuses the upload: each row says so, the own device's row
// follows the page's run, "Retry failed" sends the image to the failed device only, and the
// verdict counts until the next confirmed upgrade. The table stays with its device.
void tst_FleetPanel::everyRowFollowsItsDevice()
{
    DeviceSim::SimulatorOptions failing = SimulatorFixture::options(deviceInfo(1).at(1));
    // The simulator answers the upload with this status, and the reason text is searched for it
    // after the retry.
    failing.uploadStatus = 503;
    const std::unique_ptr<DeviceSim::Simulator> pHealthy
        = SimulatorFixture::start(SimulatorFixture::options(deviceInfo(0).at(1)));
    const std::unique_ptr<DeviceSim::Simulator> pFailing = SimulatorFixture::start(failing);
    QVERIFY(pHealthy && pFailing);

    panel->offerDevices({deviceInfo(0), deviceInfo(1)}, ownDevice.at(2));
    tick(0);
    tick(1);
    QStringList requested;
    // The first device lacks a card the plan writes: its row names it.
    const auto targetFor = [&requested](const QStringList &device) {
        // The append has to precede the size check below. For SN-0 the size is then 1 and the
        // missing card is reported; for SN-1 it is 2 and the list stays empty.
        requested.append(device.at(Constants::DEVICE_INFO_SERIAL_NUMBER));
        const QStringList missing
            = requested.size() == 1 ? QStringList {QStringLiteral("HDMI Input In2")} : QStringList();
        return FleetRun::Target {
            device.at(Constants::DEVICE_INFO_ADDRESS), SimulatorFixture::requestDocument(), missing};
    };
    // The spy is set up before start() so that no ended signal can be missed.
    QSignalSpy ended(panel.get(), &FleetPanel::ended);
    QVERIFY(panel->start(ownDevice, imagePath, QByteArray(), targetFor));
    // Compared without running the event loop in between: start() itself asks for the targets, in
    // menu order.
    QCOMPARE(requested, (QStringList {QStringLiteral("SN-0"), QStringLiteral("SN-1")}));
    QVERIFY(panel->holdsPage());
    // Row 0 is the page's own device, rows 1 and 2 are the ticked ones.
    QCOMPARE(table()->rowCount(), 3);
    QCOMPARE(
        table()->item(0, Constants::FLEET_DEVICE_COLUMN)->data(Constants::DEVICE_INFO_ROLE).toStringList(),
        ownDevice);
    // The page's own run is never started here, so its row stays at waiting.
    QCOMPARE(table()->item(0, Constants::FLEET_PROGRESS_COLUMN)->text(), QStringLiteral("Waiting"));

    QVERIFY(ended.wait(30000));
    QVERIFY(!panel->holdsPage());
    QCOMPARE(outcomeOf(1), QStringLiteral("succeeded"));
    QCOMPARE(outcomeOf(2), QStringLiteral("failed"));
    QCOMPARE(table()->item(1, Constants::FLEET_PROGRESS_COLUMN)->text(), QStringLiteral("100%"));
    QCOMPARE(table()->item(1, Constants::FLEET_REASON_COLUMN)->text(),
        QStringLiteral("Not fitted, not sent: HDMI Input In2"));
    QVERIFY(!table()->item(2, Constants::FLEET_REASON_COLUMN)->text().isEmpty());
    QVERIFY(!retryButton()->isHidden());
    QVERIFY(panel->failed());
    // The own device is not counted: two others were ticked and one succeeded.
    QCOMPARE(panel->summary(), QStringLiteral("1 of 2 other device(s) upgraded"));

    QVERIFY(panel->retryFailed());
    QVERIFY(retryButton()->isHidden());
    QVERIFY(ended.wait(30000));
    // One signal for each pass, the first run and the retry.
    QCOMPARE(ended.count(), 2);
    // Still a single upload after the retry, which proves that the device that succeeded was left
    // alone. The other one keeps refusing, so its row fails again.
    QCOMPARE(pHealthy->uploads().size(), 1);
    QCOMPARE(outcomeOf(1), QStringLiteral("succeeded"));
    QCOMPARE(outcomeOf(2), QStringLiteral("failed"));
    QVERIFY(table()->item(2, Constants::FLEET_REASON_COLUMN)->text().contains(QLatin1String("503")));
    QVERIFY(panel->failed());
    panel->forgetOutcome();
    QVERIFY(!panel->failed());

    // Forgetting the outcome resets the verdict only. The three rows survive an offer for the same
    // own serial number and go when another one is given.
    panel->offerDevices({deviceInfo(0), deviceInfo(1)}, ownDevice.at(2));
    QCOMPARE(table()->rowCount(), 3);
    panel->offerDevices({deviceInfo(0), deviceInfo(1)}, QStringLiteral("SN-other"));
    QCOMPARE(table()->rowCount(), 0);
    QVERIFY(retryButton()->isHidden());
}

// The devices the page's device may be upgraded with: the host's other online devices of its model
// that take the network path, by their description, address and serial number.
void tst_FleetPanel::peersAreTheOnlineNetworkDevicesOfTheModel_data()
{
    QTest::addColumn<QString>("ownSerialNumber");
    QTest::addColumn<QStringList>("peers");

    QTest::newRow("network device") << QStringLiteral("SN-A") << QStringList {QStringLiteral("SN-B")};
    QTest::newRow("its peer") << QStringLiteral("SN-B") << QStringList {QStringLiteral("SN-A")};
    // SN-M has the same model and is online, yet nothing is offered, because this model does not
    // take the network path.
    QTest::newRow("device of the loader path") << QStringLiteral("SN-L") << QStringList();
    // The null serial number matches no device, so offerPeersOf() receives a null pointer.
    QTest::newRow("no device") << QString() << QStringList();
}

void tst_FleetPanel::peersAreTheOnlineNetworkDevicesOfTheModel()
{
    QFETCH(QString, ownSerialNumber);
    QFETCH(QStringList, peers);
    SiteBuilder site;
    // The return type is spelled out to hand back a reference. A deduced one would copy the entry,
    // and the later set() for Hall C would act on that copy.
    const auto addNetworkDevice = [&site](const QString &description, const QString &ip, const QString &sn,
                                      int nModelId) -> SiteBuilder::DeviceEntry & {
        return site.addDevice(description, ip, sn, nModelId)
            .config(QStringLiteral("upgradeMode"), 1)
            .config(QStringLiteral("controllerType"), 1);
    };
    addNetworkDevice(QStringLiteral("Hall A"), QStringLiteral("127.0.0.71"), QStringLiteral("SN-A"), 0x3101);
    addNetworkDevice(QStringLiteral("Hall B"), QStringLiteral("127.0.0.72"), QStringLiteral("SN-B"), 0x3101);
    // Hall C shares the model of A and B but is offline, and Hall D is online but of another
    // model. That leaves SN-B as the only peer of SN-A, and the reverse.
    addNetworkDevice(QStringLiteral("Hall C"), QStringLiteral("127.0.0.73"), QStringLiteral("SN-C"), 0x3101)
        .set(QStringLiteral("online"), false);
    addNetworkDevice(QStringLiteral("Hall D"), QStringLiteral("127.0.0.74"), QStringLiteral("SN-D"), 0x3201);
    // Two devices of a model that takes the loader path.
    site.addDevice(QStringLiteral("Loader"), QStringLiteral("127.0.0.75"), QStringLiteral("SN-L"), 0x3301);
    site.addDevice(QStringLiteral("Loader 2"), QStringLiteral("127.0.0.76"), QStringLiteral("SN-M"), 0x3301);
    QString error;
    QVERIFY2(site.load(&error), qPrintable(error));
    std::shared_ptr<Model::Device> pOwn;
    for (const std::shared_ptr<Model::Device> &pDevice : Model::DeviceList::instance()->getDevices()) {
        if (pDevice->getSN() == ownSerialNumber)
            pOwn = pDevice;
    }
    // Makes sure the lookup found the row's device; otherwise a mistyped serial number would pass
    // as a null device and an empty offer.
    QCOMPARE(bool(pOwn), !ownSerialNumber.isEmpty());

    panel->offerPeersOf(pOwn);

    QStringList offered;
    for (const QAction *pAction : alsoUpgradeButton()->menu()->actions()) {
        const QStringList device = pAction->data().toStringList();
        // The data stored in each action must lead back to a device in the list by address and
        // serial number, and describe it exactly as infoOf() does.
        QCOMPARE(device,
            FleetPanel::infoOf(
                *Model::DeviceList::instance()->findDevice(device.value(Constants::DEVICE_INFO_ADDRESS),
                    device.value(Constants::DEVICE_INFO_SERIAL_NUMBER))));
        offered.append(device.value(Constants::DEVICE_INFO_SERIAL_NUMBER));
    }
    QCOMPARE(offered, peers);
    QCOMPARE(panel->isHidden(), peers.isEmpty());
}

// Generates main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_FleetPanel)
#include "tst_fleetpanel.moc"
