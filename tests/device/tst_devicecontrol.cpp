/*
 * Tests looking up device data on the host, refreshing a device's firmware version, and a
 * simulated device's restart after a network upgrade. Each test describes a site with SiteBuilder,
 * loads it, and then works on the objects that DeviceList and SiteFile give out. A version is held
 * twice, by the host's Model::Device and by the SimulatedDevice behind it, and the refresh copies
 * it from the second to the first.
 */
#include <support/sitebuilder.h>

#include <device/controldatamanage.h>
#include <device/device.h>
#include <device/devicecontroler.h>
#include <device/devicelist.h>
#include <device/operationadapter.h>
#include <device/simulateddevice.h>
#include <device/sitefile.h>

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

class tst_DeviceControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Qt Test calls this after each data row as well, so no devices carry over into the next site.
    void cleanup() { Model::SiteFile::clear(); }

    void findDeviceBaseInfo_data();
    void findDeviceBaseInfo();
    void currentDeviceBaseInfo();
    void updateFirmwareVersion_data();
    void updateFirmwareVersion();
    void restartAfterNetworkUpgrade_data();
    void restartAfterNetworkUpgrade();
};

// Address and serial number have to match the same online device, and case counts in the serial
// number. Processor C is offline, so even its exact pair is not found.
void tst_DeviceControl::findDeviceBaseInfo_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("sn");
    QTest::addColumn<bool>("found");
    QTest::newRow("online device") << QStringLiteral("127.0.0.2") << QStringLiteral("SN2") << true;
    QTest::newRow("offline device") << QStringLiteral("127.0.0.3") << QStringLiteral("SN3") << false;
    QTest::newRow("serial number of another device")
        << QStringLiteral("127.0.0.2") << QStringLiteral("SN3") << false;
    QTest::newRow("serial number differs in case")
        << QStringLiteral("127.0.0.2") << QStringLiteral("sn2") << false;
    QTest::newRow("unknown address") << QStringLiteral("127.0.0.9") << QStringLiteral("SN2") << false;
}

void tst_DeviceControl::findDeviceBaseInfo()
{
    QFETCH(QString, ip);
    QFETCH(QString, sn);
    QFETCH(bool, found);
    SiteBuilder site;
    site.addDevice(QStringLiteral("Processor A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN1"));
    // Without an explicit id the second device gets 2, as currentDeviceBaseInfo() shows; 12 proves
    // that the id is not just the position.
    site.addDevice(QStringLiteral("Processor B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN2"))
        .set(QStringLiteral("id"), 12);
    site.addDevice(QStringLiteral("Processor C"), QStringLiteral("127.0.0.3"), QStringLiteral("SN3"))
        .set(QStringLiteral("online"), false);
    QVERIFY(site.load());

    ControlStruct::ST_DeviceBaseInfo info;
    // A marker value: a failed lookup has to leave the caller's structure as it was.
    info.strDevice = QStringLiteral("untouched");
    QCOMPARE(ControlDataManage::findDeviceBaseInfo(ip, sn, info), found);
    if (!found) {
        QCOMPARE(info.strDevice, QStringLiteral("untouched"));
        return;
    }
    QCOMPARE(info.nDeviceId, 12);
    QCOMPARE(info.strIp, ip);
    QCOMPARE(info.strSn, sn);
    QCOMPARE(info.strDevice, Model::DeviceList::instance()->getDevices().at(1)->getDeviceText());
}

void tst_DeviceControl::currentDeviceBaseInfo()
{
    SiteBuilder site;
    site.addDevice(QStringLiteral("Processor A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN1"));
    QVERIFY(site.load());
    ControlStruct::ST_DeviceBaseInfo info;
    // One device is loaded but none is marked active, so there is no current device.
    QVERIFY(!ControlDataManage::getCurrentDeviceBaseInfo(info));

    site.addDevice(QStringLiteral("Processor B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN2"))
        .set(QStringLiteral("active"), true)
        .set(QStringLiteral("online"), false);
    // Additions to the builder reach the device list only through another load.
    QVERIFY(site.load());
    QVERIFY(ControlDataManage::getCurrentDeviceBaseInfo(info));
    // Processor B is offline and still found: being current depends on the active mark, unlike
    // findDeviceBaseInfo(), which skips offline devices.
    QCOMPARE(info.strSn, QStringLiteral("SN2"));
    QCOMPARE(info.nDeviceId, 2);
}

void tst_DeviceControl::updateFirmwareVersion_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("readFails");
    QTest::addColumn<QString>("error");
    QTest::newRow("online device") << true << false << QString();
    QTest::newRow("offline device") << false << false << QStringLiteral("The device Processor A is offline.");
    QTest::newRow("version read fails")
        << true << true << QStringLiteral("The device Processor A did not answer the version read.");
}

void tst_DeviceControl::updateFirmwareVersion()
{
    QFETCH(bool, online);
    QFETCH(bool, readFails);
    QFETCH(QString, error);
    SiteBuilder site;
    site.addDevice(QStringLiteral("Processor A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN1"), 0x1234)
        .faults(QStringLiteral("versionReadFails"), readFails)
        .setBlock(QStringLiteral("mainControl"), QStringLiteral("1.0"), {QStringLiteral("1.1")});
    QVERIFY(site.load());
    const std::shared_ptr<Model::Device> pDevice = Model::DeviceList::instance()->getDevices().at(0);
    Model::SimulatedDevice *pSimulated = Model::SiteFile::simulatedDevice(pDevice->getDeviceText());
    // Changes the simulated device alone, as if firmware had been written to it behind the host's
    // back.
    pSimulated->componentWritten(
        pDevice->getDeviceText(), 0x1234, 0, KQ::NCDEFINE::en_Mcu, QStringLiteral("2.5"));
    // Set after loading, so the host already holds version 1.1 when the device goes offline.
    pDevice->setDeviceOnlineFlag(online);
    // The host keeps what it read until it reads again.
    QCOMPARE(pDevice->firmwareVersion().mainControl.pairs[0].version, std::string("1.1"));

    ModelControl::DeviceControler controler(pDevice);
    QString message;
    QCOMPARE(controler.updateDeviceFirwareVersion(message), error.isEmpty());
    QCOMPARE(message, error);
    // A successful read replaces 1.1 with 2.5; after a failed one the host keeps its old value
    // rather than an empty one.
    QCOMPARE(pDevice->firmwareVersion().mainControl.pairs[0].version,
        std::string(error.isEmpty() ? "2.5" : "1.1"));
    // The write replaced only the version of this pair, so the brief still names 1.1 even where
    // the version is 2.5.
    QCOMPARE(pDevice->firmwareVersion().mainControl.pairs[0].brief, std::string("brief 1.1"));

    // A controller without a device has to fail with a message instead of dereferencing the null
    // pointer.
    ModelControl::DeviceControler noDevice(nullptr);
    QVERIFY(!noDevice.updateDeviceFirwareVersion(message));
    QVERIFY(!message.isEmpty());
}

void tst_DeviceControl::restartAfterNetworkUpgrade_data()
{
    QTest::addColumn<bool>("staysOffline");
    QTest::newRow("comes back") << false;
    QTest::newRow("does not come back") << true;
}

void tst_DeviceControl::restartAfterNetworkUpgrade()
{
    QFETCH(bool, staysOffline);
    SiteBuilder site;
    // The waits below are measured against these 40 ms; raise them as well if this grows.
    site.timing(QStringLiteral("restartMs"), 40);
    site.addDevice(QStringLiteral("Processor A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN1"))
        .set(QStringLiteral("networkSimulator"), true)
        .faults(QStringLiteral("staysOfflineAfterRestart"), staysOffline);
    QVERIFY(site.load());
    const std::shared_ptr<Model::Device> pDevice = Model::DeviceList::instance()->getDevices().at(0);
    Model::SimulatedDevice *pSimulated = Model::SiteFile::simulatedDevices().at(0);
    QSignalSpy notices(OperationAdapter::instance(), &OperationAdapter::signal_NotifyCompletedApply);

    pSimulated->restartAfterNetworkUpgrade();
    QVERIFY(!pDevice->getDeviceOnlineFlag());
    pSimulated->restartAfterNetworkUpgrade(); // a second finish report during the restart
    if (staysOffline) {
        // More than three times the restart time, so a device that was going to return would have
        // done so.
        QTest::qWait(150);
        QCOMPARE(notices.count(), 0);
        QVERIFY(!pDevice->getDeviceOnlineFlag());
        return;
    }
    QTRY_COMPARE(notices.count(), 1);
    QVERIFY(pDevice->getDeviceOnlineFlag());
    const auto notice = notices.at(0).at(0).value<ControlStruct::ST_OperationRes>();
    QCOMPARE(notice.nCode, 9);
    // The notice names the device that came back, as the device list does.
    QCOMPARE(notice.strDeviceIp, pDevice->getIPAddress());
    QCOMPARE(notice.strDeviceSn, pDevice->getSN());
    // Twice the restart time: if the second call had started a restart of its own, its notice
    // would arrive within this wait.
    QTest::qWait(80);
    QCOMPARE(notices.count(), 1);
}

QTEST_GUILESS_MAIN(tst_DeviceControl)
#include "tst_devicecontrol.moc"
