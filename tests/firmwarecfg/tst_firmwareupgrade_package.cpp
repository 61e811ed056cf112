#include "pagesite.h"
#include "upgradetreeprobe.h"

#include <firmwarecfg/firmwareupgrade.h>
#include <firmwarecfg/logic/packageintegrity.h>
#include <firmwarecfg/logic/packagewriter.h>
#include <firmwarecfg/logic/upgradeclientproxy.h>
#include <support/packagebuilder.h>
#include <support/recordingcore.h>
#include <support/sitebuilder.h>
#include <zephon/scripting/modalanswerer.h>

#include <device/sitefile.h>
#include <widgets/pathchooser.h>

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

using FirmwareCfg::Internal::FirmwareUpgrade;
using namespace UpgradeTreeProbe;

namespace {

QJsonObject card(int nModelId, int nCode)
{
    return {{QStringLiteral("modelId"), nModelId},
        {QStringLiteral("sections"), QJsonArray {QJsonObject {{QStringLiteral("code"), nCode}}}}};
}

} // namespace

class tst_FirmwareUpgradePackage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void noDeviceShowsNothing();
    void noSelectorEntry();
    void deviceNotReady();
    void folderPackage();
    void folderWithoutIndexAfterAGoodPackage();
    void cancelKeepsThePackage();
    void anotherChoiceCancelsTheCheck();
    void imagePackage();
    void imageWithoutControllerKeepsTheIds();
    void networkFlagFollowsTheBrowsedDevice();
    void packageFollowsTheDevicesPath();

private:
    // Hall A is upgraded through the loader, Stage B over the network.
    void loadSite();
    QString writeFolderPackage(const QString &name);
    QString writeImage(const QString &name, const QJsonObject &groups);
    // Presses "Browse" with the answers queued; false when a dialog went unanswered or unexpected.
    static bool browse(FirmwareUpgrade &page, ModalAnswerer &answerer);

    RecordingCore core;
    QTemporaryDir dir;
};

void tst_FirmwareUpgradePackage::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dir.isValid());
}

void tst_FirmwareUpgradePackage::init()
{
    loadSite();
}

void tst_FirmwareUpgradePackage::cleanup()
{
    Model::SiteFile::clear();
}

void tst_FirmwareUpgradePackage::loadSite()
{
    SiteBuilder site;
    PageSite::addCatalogue(site);
    PageSite::addProcessor(site).set(QStringLiteral("active"), true).addSlot(2, 0, 0x1A).addSlot(3, 8, 0x3A);
    PageSite::addProcessor(
        site, QStringLiteral("Stage B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN-B"), 0x3101)
        .config(QStringLiteral("upgradeMode"), 1)
        .config(QStringLiteral("controllerType"), 1)
        .addSlot(2, 0, 0x1A);
    PageSite::addProcessor(
        site, QStringLiteral("Stage C"), QStringLiteral("127.0.0.5"), QStringLiteral("SN-C"), 0x3101)
        .config(QStringLiteral("upgradeMode"), 1)
        .config(QStringLiteral("controllerType"), 1);
    QVERIFY(site.load());
}

QString tst_FirmwareUpgradePackage::writeFolderPackage(const QString &name)
{
    PackageBuilder package(dir.filePath(name));
    package.addModule(QStringLiteral("Main"), PageSite::ProcessorModelId, QStringLiteral("V2.0"),
        {{"MCU", "mcu.bin", 32}, {"FPGA", "fpga.bin", 32}});
    package.addModule(QStringLiteral("Hdmi"), 0x1A, QStringLiteral("V3.0"), {{"MCU", "mcu.bin", 32}});
    return package.write() ? package.path() : QString();
}

QString tst_FirmwareUpgradePackage::writeImage(const QString &name, const QJsonObject &groups)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(FirmwareCfg::Internal::PackageWriter::imageHead(QJsonArray {groups}) + QByteArray("payload"));
    return path;
}

bool tst_FirmwareUpgradePackage::browse(FirmwareUpgrade &page, ModalAnswerer &answerer)
{
    page.pBrowseButton->click();
    if (!answerer.answered())
        qWarning().noquote() << answerer.errorString();
    return answerer.answered();
}

void tst_FirmwareUpgradePackage::noDeviceShowsNothing()
{
    Model::SiteFile::clear();
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    ModalAnswerer answerer(300);
    page.pBrowseButton->click();
    QVERIFY(answerer.records().isEmpty());
    QCOMPARE(answerer.errorString(), QString());
    QVERIFY(page.listUpDataModel.isEmpty());
}

void tst_FirmwareUpgradePackage::noSelectorEntry()
{
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    core.setDialogParent(&page);
    page.pPathChooser->setPath(QStringLiteral("/somewhere"));
    page.pDeviceComboBox->setCurrentIndex(-1);
    ModalAnswerer answerer;
    answerer.clickButton(QMessageBox::AcceptRole);
    QVERIFY(browse(page, answerer));
    QCOMPARE(answerer.title(), QStringLiteral("Remind"));
    QCOMPARE(answerer.text(), QStringLiteral("Please select equipment!"));
    QCOMPARE(page.pPathChooser->path(), QString());
}

void tst_FirmwareUpgradePackage::deviceNotReady()
{
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    page.setRunPhase(FirmwareUpgrade::RunPhase::NoDevice);
    page.pPathChooser->setPath(QStringLiteral("/somewhere"));
    ModalAnswerer answerer(300);
    page.pBrowseButton->click();
    QVERIFY(answerer.records().isEmpty());
    QCOMPARE(answerer.errorString(), QString());
    QCOMPARE(page.pPathChooser->path(), QString());
}

void tst_FirmwareUpgradePackage::folderPackage()
{
    const QString path = writeFolderPackage(QStringLiteral("good"));
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    QTreeWidget *pTree = treeOf(page);
    QVERIFY(entry(pTree, QStringLiteral("Main Controller"))->isDisabled());
    QVERIFY(!page.pUpdateButton->isEnabled());

    ModalAnswerer answerer;
    answerer.fillFileDialog(path);
    QVERIFY(browse(page, answerer));
    QCOMPARE(answerer.records().first().strClass, QStringLiteral("QFileDialog"));
    QCOMPARE(answerer.title(), QStringLiteral("Choose Update files directory!"));
    QCOMPARE(page.pPathChooser->path(), path);
    QCOMPARE(page.listUpDataModel.size(), 2);
    for (QPushButton *pButton : {page.pMachineUpdateButton, page.pUpdateButton, page.pAllUpdateButton})
        QVERIFY(pButton->isEnabled());
    QVERIFY(page.pStackedWidget->isVisible());
    QVERIFY(page.pHintWidget->isHidden());

    // The tree is matched against the package.
    QCOMPARE(checkOf(entry(pTree, QStringLiteral("Main Controller"))), QStringLiteral("partial"));
    QVERIFY(!entry(pTree, QStringLiteral("Main Controller/MCU"))->isDisabled());
    QVERIFY(entry(pTree, QStringLiteral("Main Controller/FontLib"))->isDisabled());
    QCOMPARE(checkOf(entry(pTree, QStringLiteral("HDMI 4K Input/In1"))), QStringLiteral("partial"));
    QVERIFY(entry(pTree, QStringLiteral("RJ45 Output"))->isDisabled());
    QVERIFY(!page.bNetworkUpgrade);
}

void tst_FirmwareUpgradePackage::folderWithoutIndexAfterAGoodPackage()
{
    const QString good = writeFolderPackage(QStringLiteral("good"));
    const QString bare = dir.filePath(QStringLiteral("bare"));
    QVERIFY(QDir().mkpath(bare));
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    ModalAnswerer first;
    first.fillFileDialog(good);
    QVERIFY(browse(page, first));
    QTreeWidgetItem *pMain = entry(treeOf(page), QStringLiteral("Main Controller"));
    const QString stateBefore = checkOf(pMain);

    ModalAnswerer answerer;
    answerer.fillFileDialog(bare);
    answerer.clickButton(QMessageBox::AcceptRole);
    QVERIFY(browse(page, answerer));
    QCOMPARE(answerer.title(), QStringLiteral("Remind"));
    // The box says why the folder is no package.
    QCOMPARE(answerer.text(),
        QStringLiteral(
            "There is no upgrade for the upgrade package: %1 holds no PackageCfg.xml: it is no package "
            "folder.")
            .arg(bare));
    QCOMPARE(page.pPathChooser->path(), QString());
    QVERIFY(page.listUpDataModel.isEmpty());
    // The tree and the buttons stay as the good package left them.
    QCOMPARE(checkOf(pMain), stateBefore);
    QVERIFY(!pMain->isDisabled());
    QVERIFY(page.pUpdateButton->isEnabled());
}

void tst_FirmwareUpgradePackage::cancelKeepsThePackage()
{
    const QString good = writeFolderPackage(QStringLiteral("good"));
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    ModalAnswerer first;
    first.fillFileDialog(good);
    QVERIFY(browse(page, first));

    ModalAnswerer answerer;
    answerer.reject();
    QVERIFY(browse(page, answerer));
    QCOMPARE(page.pPathChooser->path(), QString());
    QCOMPARE(page.listUpDataModel.size(), 2);
    QVERIFY(!entry(treeOf(page), QStringLiteral("Main Controller"))->isDisabled());
}

// A package chosen while the check of another runs replaces it: the first check gives way, and
// the page shows the second package alone, with no box.
void tst_FirmwareUpgradePackage::anotherChoiceCancelsTheCheck()
{
    using FirmwareCfg::Internal::PackageIntegrity;
    // Large enough for the check to show its progress, which is when the second choice is made.
    PackageBuilder large(dir.filePath(QStringLiteral("large")));
    large.addModule(QStringLiteral("Main"), PageSite::ProcessorModelId, QStringLiteral("V9.0"),
        {{"MCU", "mcu.bin", 96 << 20}});
    QVERIFY(large.write());
    const QString small = writeFolderPackage(QStringLiteral("small"));
    QString error;
    QVERIFY(PackageIntegrity::writeFolderList(large.path(), &error));
    QVERIFY(PackageIntegrity::writeFolderList(small, &error));
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);

    std::unique_ptr<ModalAnswerer> pSecond;
    bool bSecondAnswered = false;
    QTimer poll;
    poll.setInterval(0);
    connect(&poll, &QTimer::timeout, this, [&] {
        const QStringList texts = core.statusTexts();
        if (std::none_of(texts.cbegin(), texts.cend(), [](const QString &text) {
                return text.startsWith(QLatin1String("Checking the upgrade package"));
            }))
            return;
        poll.stop();
        pSecond = std::make_unique<ModalAnswerer>();
        pSecond->fillFileDialog(small);
        bSecondAnswered = browse(page, *pSecond);
    });
    ModalAnswerer first;
    first.fillFileDialog(large.path());
    poll.start();
    QVERIFY(browse(page, first));
    QVERIFY(pSecond && bSecondAnswered);
    QCOMPARE(first.records().size(), 1);
    QCOMPARE(pSecond->records().size(), 1);
    QCOMPARE(page.pPathChooser->path(), small);
    QCOMPARE(page.listUpDataModel.size(), 2);
    QCOMPARE(page.property("packageIntegrity").toString(), QStringLiteral("whole"));
}

void tst_FirmwareUpgradePackage::imagePackage()
{
    const QString image = writeImage(QStringLiteral("stage.img"),
        {{QStringLiteral("mainControl"), QJsonArray {card(0x3101, 0x51)}},
            {QStringLiteral("backPlane"), QJsonArray {card(0x3102, 0x24)}},
            {QStringLiteral("inputCard"), QJsonArray {card(0x1A, 0x11)}},
            {QStringLiteral("outputCard"), QJsonArray()}});
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    page.pDeviceComboBox->setCurrentIndex(1);

    ModalAnswerer answerer;
    answerer.fillFileDialog(image);
    QVERIFY(browse(page, answerer));
    QCOMPARE(answerer.title(), QStringLiteral("Choose Update file!"));
    QVERIFY(page.bNetworkUpgrade);
    QCOMPARE(page.pPathChooser->path(), image);
    QCOMPARE(page.nMainCtrlModelId, 0x3101);
    QCOMPARE(page.nBackplaneModelId, 0x3102);
    QCOMPARE(
        checkOf(entry(treeOf(page), QStringLiteral("HDMI 4K Input/In1/MCU"))), QStringLiteral("checked"));
    QCOMPARE(
        checkOf(entry(treeOf(page), QStringLiteral("HDMI 4K Input/In1/FPGA"))), QStringLiteral("unchecked"));
}

void tst_FirmwareUpgradePackage::imageWithoutControllerKeepsTheIds()
{
    const QString image = writeImage(QStringLiteral("cards.img"),
        {{QStringLiteral("mainControl"), QJsonArray()}, {QStringLiteral("backPlane"), QJsonArray()},
            {QStringLiteral("inputCard"), QJsonArray {card(0x1A, 0x21)}},
            {QStringLiteral("outputCard"), QJsonArray()}});
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    page.pDeviceComboBox->setCurrentIndex(1);
    page.nMainCtrlModelId = 7;
    page.nBackplaneModelId = 8;
    ModalAnswerer answerer;
    answerer.fillFileDialog(image);
    QVERIFY(browse(page, answerer));
    QCOMPARE(page.listUpDataModel.size(), 1);
    QCOMPARE(page.nMainCtrlModelId, 7);
    QCOMPARE(page.nBackplaneModelId, 8);
}

void tst_FirmwareUpgradePackage::networkFlagFollowsTheBrowsedDevice()
{
    const QString good = writeFolderPackage(QStringLiteral("good"));
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    page.pDeviceComboBox->setCurrentIndex(1);
    ModalAnswerer network;
    network.reject();
    QVERIFY(browse(page, network));
    QCOMPARE(network.title(), QStringLiteral("Choose Update file!"));
    QVERIFY(page.bNetworkUpgrade);

    // Back on the loader device, the folder dialog again, and no network run.
    page.pDeviceComboBox->setCurrentIndex(0);
    ModalAnswerer loader;
    loader.fillFileDialog(good);
    QVERIFY(browse(page, loader));
    QCOMPARE(loader.title(), QStringLiteral("Choose Update files directory!"));
    QVERIFY(!page.bNetworkUpgrade);
    QCOMPARE(page.listUpDataModel.size(), 2);
}

// The package goes when the next device is upgraded the other way; for a device upgraded the same way
// it stays, and an image goes to the device the page shows.
void tst_FirmwareUpgradePackage::packageFollowsTheDevicesPath()
{
    const QString folder = writeFolderPackage(QStringLiteral("folder"));
    const QString image = writeImage(
        QStringLiteral("stage.img"), {{QStringLiteral("mainControl"), QJsonArray {card(0x3101, 0x51)}}});
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    page.pDeviceComboBox->setCurrentIndex(1);
    ModalAnswerer network;
    network.fillFileDialog(image);
    QVERIFY(browse(page, network));
    QVERIFY(!page.listUpDataModel.isEmpty());

    page.pDeviceComboBox->setCurrentIndex(2);
    QCOMPARE(page.pPathChooser->path(), image);
    QVERIFY(!page.listUpDataModel.isEmpty());
    QVERIFY(page.bNetworkUpgrade);
    QCOMPARE(FirmwareCfg::Internal::UpgradeClientProxy::instance()->deviceIp(), QStringLiteral("127.0.0.5"));

    page.pDeviceComboBox->setCurrentIndex(0);
    QVERIFY(page.listUpDataModel.isEmpty());
    QCOMPARE(page.pPathChooser->path(), QString());
    QVERIFY(!page.bNetworkUpgrade);
    QVERIFY(!page.pMachineUpdateButton->isEnabled());
    QVERIFY(!page.pUpdateButton->isEnabled());

    ModalAnswerer loader;
    loader.fillFileDialog(folder);
    QVERIFY(browse(page, loader));
    page.pDeviceComboBox->setCurrentIndex(1);
    QVERIFY(page.listUpDataModel.isEmpty());
    QVERIFY(page.bNetworkUpgrade);
    QVERIFY(!page.pMachineUpdateButton->isEnabled());
}

QTEST_MAIN(tst_FirmwareUpgradePackage)
#include "tst_firmwareupgrade_package.moc"
