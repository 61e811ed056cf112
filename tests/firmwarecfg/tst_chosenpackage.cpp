/*
 * Follows a package through its life on the page: read along one of two paths, as a folder or as
 * an image, refused when its path is gone, cleared, and offered to a next device. One folder and
 * one image are written once into a temporary directory, and the cases build a fresh ChosenPackage
 * on them, so they share files but no package state. A case sets the path with takePath before it
 * reads, and hands over the form that goes with that path. The last case also watches the device
 * address in the shared UpgradeClientProxy, which outlives the case.
 */
#include <firmwarecfg/chosenpackage.h>
#include <firmwarecfg/logic/nupdataconfig.h>
#include <firmwarecfg/logic/packagewriter.h>
#include <firmwarecfg/logic/upgradeclientproxy.h>
#include <support/packagebuilder.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using FirmwareCfg::Internal::ChosenPackage;
using FirmwareCfg::Internal::UpgradeClientProxy;

// The package as the page holds it: read for the path it was browsed for, kept or dropped when the
// operator moves to a device of the same or the other path. A folder of two modules and an image
// of a controller, a backplane and one card.
class tst_ChosenPackage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void readsForItsPath_data();
    void readsForItsPath();
    void missingPathLeavesTheModules_data();
    void missingPathLeavesTheModules();
    void followsTheNextDevice_data();
    void followsTheNextDevice();

private:
    QString folder() const { return dir.filePath(QStringLiteral("folder")); }
    QString image() const { return dir.filePath(QStringLiteral("stage.img")); }
    // Ties the form to the path flag in one place, so that a row needs just the flag: true gives
    // the image file, false the folder.
    QString packageFor(bool bNetwork) const { return bNetwork ? image() : folder(); }

    QTemporaryDir dir;
};

void tst_ChosenPackage::initTestCase()
{
    QVERIFY(dir.isValid());
    // The ids 0x2101 and 0x1A written here are the ones the folder row looks for after reading.
    PackageBuilder package(folder());
    package.addModule(QStringLiteral("Main"), 0x2101, QStringLiteral("V2.0"), {{"MCU", "mcu.bin", 32}});
    package.addModule(QStringLiteral("Hdmi"), 0x1A, QStringLiteral("V3.0"), {{"MCU", "mcu.bin", 32}});
    QVERIFY(package.write());

    // Builds one card with a single section: card(0x1A, 0x11) gives modelId 0x1A and a sections
    // array of one object with code 0x11.
    const auto card = [](int nModelId, int nCode) {
        return QJsonObject {{QStringLiteral("modelId"), nModelId},
            {QStringLiteral("sections"), QJsonArray {QJsonObject {{QStringLiteral("code"), nCode}}}}};
    };
    // The output group is present but empty, so reading also meets a group without cards. 0x3102
    // is expected back as the backplane's id, not in the row's list of modules.
    const QJsonObject groups {{QStringLiteral("mainControl"), QJsonArray {card(0x3101, 0x51)}},
        {QStringLiteral("backPlane"), QJsonArray {card(0x3102, 0x24)}},
        {QStringLiteral("inputCard"), QJsonArray {card(0x1A, 0x11)}},
        {QStringLiteral("outputCard"), QJsonArray()}};
    QFile file(image());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The head comes first and the payload bytes follow it directly. The local QFile closes, and
    // so flushes, when this function ends, before a case opens the image.
    file.write(FirmwareCfg::Internal::PackageWriter::imageHead(QJsonArray {groups}) + QByteArray("payload"));
}

void tst_ChosenPackage::readsForItsPath_data()
{
    QTest::addColumn<bool>("bNetwork");
    QTest::addColumn<QList<int>>("modelIds");
    QTest::addColumn<int>("nMainControllerId");
    QTest::addColumn<int>("nBackplaneId");

    // Both ids are expected as 0 although the folder does contain module 0x2101: having modules
    // does not give a folder package a controller or backplane id.
    QTest::newRow("a folder for the loader") << false << QList<int> {0x2101, 0x1A} << 0 << 0;
    // The backplane's sections are written with the controller's module.
    QTest::newRow("an image for the network") << true << QList<int> {0x3101, 0x1A} << 0x3101 << 0x3102;
}

void tst_ChosenPackage::readsForItsPath()
{
    QFETCH(bool, bNetwork);
    QFETCH(QList<int>, modelIds);
    ChosenPackage package;
    // Checked before the read, so that the opposite result after it is known to come from the
    // read.
    QVERIFY(package.isEmpty());
    package.takePath(bNetwork, QStringLiteral("127.0.0.1"));
    QVERIFY(package.read(packageFor(bNetwork)));
    QVERIFY(!package.isEmpty());
    QCOMPARE(package.isNetwork(), bNetwork);
    // Presence alone is checked, so a module beyond the list does not fail the row. A missing id
    // is printed in hex, 0x1A as 1a, to be found easily in the table.
    for (const int nModelId : modelIds)
        QVERIFY2(package.reader()->containsModule(nModelId), qPrintable(QString::number(nModelId, 16)));
    // QTEST fetches the expected value from the named column itself, so these two columns need no
    // QFETCH.
    QTEST(package.mainControllerModelId(), "nMainControllerId");
    QTEST(package.backplaneModelId(), "nBackplaneId");
}

// A package that went from the disk after it was chosen leaves the one read before in place.
void tst_ChosenPackage::missingPathLeavesTheModules_data()
{
    QTest::addColumn<bool>("bNetwork");
    QTest::newRow("folder") << false;
    QTest::newRow("image") << true;
}

void tst_ChosenPackage::missingPathLeavesTheModules()
{
    QFETCH(bool, bNetwork);
    ChosenPackage package;
    package.takePath(bNetwork, QStringLiteral("127.0.0.1"));
    QVERIFY(package.read(packageFor(bNetwork)));
    // The second read runs on the same package with no clear between: its false result reports the
    // failure, and the check after it shows that the first content survived.
    QVERIFY(!package.read(dir.filePath(QStringLiteral("gone"))));
    QVERIFY(!package.isEmpty());
    package.clear();
    QVERIFY(package.isEmpty());
    // Clearing drops the modules but leaves the path as takePath set it.
    QCOMPARE(package.isNetwork(), bNetwork);
}

void tst_ChosenPackage::followsTheNextDevice_data()
{
    QTest::addColumn<bool>("bRead");
    QTest::addColumn<bool>("bNetworkPackage");
    QTest::addColumn<bool>("bNetworkDevice");
    QTest::addColumn<bool>("bKept");
    QTest::addColumn<bool>("bNetworkAfter");

    // With nothing read there is nothing to drop: keepFor answers true although the paths differ,
    // and the flag stays false instead of following the network device.
    QTest::newRow("nothing read keeps its path") << false << false << true << true << false;
    QTest::newRow("folder, loader device") << true << false << false << true << false;
    // On a mismatch the package is emptied and takes the device's path: a folder (false) meeting a
    // network device (true) ends with isNetwork true.
    QTest::newRow("folder, network device") << true << false << true << false << true;
    QTest::newRow("image, network device") << true << true << true << true << true;
    QTest::newRow("image, loader device") << true << true << false << false << false;
}

void tst_ChosenPackage::followsTheNextDevice()
{
    QFETCH(bool, bRead);
    QFETCH(bool, bNetworkPackage);
    QFETCH(bool, bNetworkDevice);
    QFETCH(bool, bKept);
    QFETCH(bool, bNetworkAfter);
    // The proxy is one shared instance, so its address is set for each row and not left to the row
    // before, of which the kept image leaves 127.0.0.2.
    UpgradeClientProxy *pClient = UpgradeClientProxy::instance();
    pClient->setDeviceIp(QStringLiteral("127.0.0.1"));
    ChosenPackage package;
    package.takePath(bNetworkPackage, QStringLiteral("127.0.0.1"));
    if (bRead)
        QVERIFY(package.read(packageFor(bNetworkPackage)));

    // Called once and before the other checks, because it both answers and changes the package;
    // what follows reads the state it left.
    QCOMPARE(package.keepFor(bNetworkDevice, QStringLiteral("127.0.0.2")), bKept);
    // Two ways lead to an empty package: nothing was read, or it was dropped. The first row has
    // bKept true and is still empty, as bRead is false.
    QCOMPARE(package.isEmpty(), !bRead || !bKept);
    QCOMPARE(package.isNetwork(), bNetworkAfter);
    // Only a kept image goes to the next device's address: nothing else is uploaded there.
    QCOMPARE(pClient->deviceIp(), QLatin1String(bNetworkPackage && bKept ? "127.0.0.2" : "127.0.0.1"));
}

QTEST_GUILESS_MAIN(tst_ChosenPackage)
#include "tst_chosenpackage.moc"
