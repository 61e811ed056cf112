/*
 * Qt Test program that checks how the firmware page takes up an upgrade package: choosing a folder
 * or an image, cancelling, replacing one choice by another and changing the device. Before each
 * test init loads a site of three devices, and cleanup clears it again; tests that need a package
 * write it into a shared temporary directory, then show the page and press the buttons that
 * PageProbe finds. The dialogs are modal, so the answers must be queued in a ModalAnswerer before
 * the click that opens them. What a package would write is read from the confirmation text of an
 * update that is then declined.
 */
#include "pageprobe.h"
#include "pagesite.h"
#include "upgradetreeprobe.h"

#include <firmwarecfg/firmwareupgrade.h>
#include <firmwarecfg/logic/packageintegrity.h>
#include <firmwarecfg/logic/packagewriter.h>
#include <firmwarecfg/logic/upgradeclientproxy.h>
#include <support/packagebuilder.h>
#include <support/recordingcore.h>
#include <support/simulatorfixture.h>
#include <support/sitebuilder.h>
#include <zephon/scripting/modalanswerer.h>

#include <device/objectbrige.h>
#include <device/sitefile.h>
#include <widgets/pathchooser.h>

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>

using FirmwareCfg::Internal::FirmwareUpgrade;
using namespace UpgradeTreeProbe;

namespace {

// Stage B's address; no other test program listens here.
const QString networkAddress = QStringLiteral("127.0.0.24");

// Builds one card entry of an image head: a model with a single section code. The tests tie the
// codes to the tree: for model 0x1A, code 0x11 is expected to tick MCU and leave FPGA unticked,
// while 0x21 brings FPGA into the plan.
QJsonObject card(int nModelId, int nCode)
{
    return {{QStringLiteral("modelId"), nModelId},
        {QStringLiteral("sections"), QJsonArray {QJsonObject {{QStringLiteral("code"), nCode}}}}};
}

} // namespace

// Qt Test calls initTestCase once, and init and cleanup around each test function. The members
// live as long as the test object, so packages written by one test are still on disk when the next
// one runs.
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
    void imageWithoutController();
    void networkFlagFollowsTheBrowsedDevice();
    void packageFollowsTheDevicesPath();

private:
    // Hall A is upgraded through the loader, Stage B over the network.
    void loadSite();
    QString writeFolderPackage(const QString &name);
    QString writeImage(const QString &name, const QJsonObject &groups);
    // Presses "Browse" with the answers queued; false when a dialog went unanswered or unexpected.
    static bool browse(FirmwareUpgrade &page, ModalAnswerer &answerer);
    // The plan the confirmation of "Update" shows; the run is declined.
    static QString planOf(FirmwareUpgrade &page);
    // What the page says when the run is confirmed without a package: its boxes after the
    // confirmation.
    static QStringList boxesWithoutPackage(FirmwareUpgrade &page);

    // Collects the status texts of the page; anotherChoiceCancelsTheCheck polls them to find the
    // moment a check is under way.
    RecordingCore core;
    // Names such as "good" and "stage.img" are used by more than one test; each test writes its
    // package anew before choosing it and does not rely on an earlier one.
    QTemporaryDir dir;
};

void tst_FirmwareUpgradePackage::initTestCase()
{
    // Must come before a page is created, so that standard paths looked up later lead to Qt's test
    // locations and not to the user's own data.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dir.isValid());
}

void tst_FirmwareUpgradePackage::init()
{
    // A QVERIFY that fails inside loadSite returns from that helper alone, but the failure is
    // recorded, and Qt Test then skips the test function this call prepares.
    loadSite();
}

void tst_FirmwareUpgradePackage::cleanup()
{
    Model::SiteFile::clear();
}

// The order of the processors is the order of the device selector, and the tests rely on it: index
// 0 opens the folder dialog, index 1 is Stage B and index 2 is Stage C. A processor added in
// between would shift these indexes.
void tst_FirmwareUpgradePackage::loadSite()
{
    SiteBuilder site;
    PageSite::addCatalogue(site);
    // The active device, which the page takes up when activated. Slot 0 of the input board shows
    // up in the tree as HDMI In1, and the 0x3A card as an RJ45 output.
    PageSite::addProcessor(site).set(QStringLiteral("active"), true).addSlot(2, 0, 0x1A).addSlot(3, 8, 0x3A);
    PageSite::addProcessor(site, QStringLiteral("Stage B"), networkAddress, QStringLiteral("SN-B"), 0x3101)
        .config(QStringLiteral("upgradeMode"), 1)
        .config(QStringLiteral("controllerType"), 1)
        .addSlot(2, 0, 0x1A);
    // Has the same upgradeMode as Stage B but another address and no cards, so that changing from
    // B to C keeps the upgrade path while the target address changes.
    PageSite::addProcessor(
        site, QStringLiteral("Stage C"), QStringLiteral("127.0.0.5"), QStringLiteral("SN-C"), 0x3101)
        .config(QStringLiteral("upgradeMode"), 1)
        .config(QStringLiteral("controllerType"), 1);
    QVERIFY(site.load());
}

// Writes a package with two modules and three files of 32 bytes, hence the "3 parts" and 3 * 32 =
// 96 bytes the plans are compared with. There is no module for the 0x3A card, which leaves the
// RJ45 output without an upgrade. Returns an empty string when writing fails.
QString tst_FirmwareUpgradePackage::writeFolderPackage(const QString &name)
{
    PackageBuilder package(dir.filePath(name));
    package.addModule(QStringLiteral("Main"), PageSite::ProcessorModelId, QStringLiteral("V2.0"),
        {{"MCU", "mcu.bin", 32}, {"FPGA", "fpga.bin", 32}});
    package.addModule(QStringLiteral("Hdmi"), 0x1A, QStringLiteral("V3.0"), {{"MCU", "mcu.bin", 32}});
    return package.write() ? package.path() : QString();
}

// Writes an image: a head that describes the given groups, followed by seven payload bytes.
// WriteOnly truncates an existing file, so a second "stage.img" holds nothing of the first.
// Returns an empty string when the file cannot be opened.
QString tst_FirmwareUpgradePackage::writeImage(const QString &name, const QJsonObject &groups)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(FirmwareCfg::Internal::PackageWriter::imageHead(QJsonArray {groups}) + QByteArray("payload"));
    // The QFile goes out of scope here, which flushes and closes it before a page reads the image.
    return path;
}

// The answers must already be queued, because click() returns after the file dialog and any box
// that follows have been dealt with. The answerer's error goes to the log, since the caller's
// QVERIFY would just report false.
bool tst_FirmwareUpgradePackage::browse(FirmwareUpgrade &page, ModalAnswerer &answerer)
{
    PageProbe::browseButton(page)->click();
    if (!answerer.answered())
        qWarning().noquote() << answerer.errorString();
    return answerer.answered();
}

// Reads the informative text of the confirmation box. If the box did not come as expected, the
// answerer's error is returned instead, so it turns up in the failure message of the caller's
// comparison.
QString tst_FirmwareUpgradePackage::planOf(FirmwareUpgrade &page)
{
    ModalAnswerer answerer;
    answerer.clickButton(QStringLiteral("No"));
    PageProbe::updateButton(page)->click();
    return answerer.answered() ? answerer.records().first().strInformativeText : answerer.errorString();
}

// Confirms with Yes and accepts the one box expected after it. On a mismatch the list holds the
// answerer's error, which makes the caller's comparison fail and print it.
QStringList tst_FirmwareUpgradePackage::boxesWithoutPackage(FirmwareUpgrade &page)
{
    ModalAnswerer answerer;
    answerer.clickButton(QStringLiteral("Yes"));
    answerer.clickButton(QMessageBox::AcceptRole);
    PageProbe::updateButton(page)->click();
    QStringList texts;
    // Record 0 is the confirmation itself, so the page's own messages begin at index 1.
    for (const ModalAnswerer::Record &record : answerer.records().mid(1))
        texts.append(record.strText);
    return answerer.answered() ? texts : QStringList {answerer.errorString()};
}

void tst_FirmwareUpgradePackage::noDeviceShowsNothing()
{
    // Undoes what init loaded, before the page exists, so the page never sees a device.
    Model::SiteFile::clear();
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    ModalAnswerer answerer(300);
    PageProbe::browseButton(page)->click();
    // No answer was queued and none was needed: browsing without a device must open neither a file
    // dialog nor a message box.
    QVERIFY(answerer.records().isEmpty());
    QCOMPARE(answerer.errorString(), QString());
    QVERIFY(!PageProbe::machineUpdateButton(page)->isEnabled());
    QVERIFY(!PageProbe::updateButton(page)->isEnabled());
}

void tst_FirmwareUpgradePackage::noSelectorEntry()
{
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    core.setDialogParent(&page);
    auto *pPathChooser = PageProbe::part<KQ::Utils::PathChooser>(page);
    // A path set by hand, so that the empty path at the end proves that browsing cleared it and
    // not that it was empty all along.
    pPathChooser->setPath(QStringLiteral("/somewhere"));
    // Index -1 leaves the combo box without a current entry although the site has devices, which
    // is a different case from having no device at all: here a box is expected.
    PageProbe::deviceSelector(page)->setCurrentIndex(-1);
    ModalAnswerer answerer;
    answerer.clickButton(QMessageBox::AcceptRole);
    QVERIFY(browse(page, answerer));
    QCOMPARE(answerer.title(), QStringLiteral("Remind"));
    QCOMPARE(answerer.text(), QStringLiteral("Please select equipment!"));
    QCOMPARE(pPathChooser->path(), QString());
}

// The host has no active device any more: the page, activated again, takes up none, and does not
// browse for the device it showed before.
void tst_FirmwareUpgradePackage::deviceNotReady()
{
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    QVERIFY(page.bDeviceReady());
    Model::object_brige::instance()->setActiveDevice(nullptr);
    page.activate();
    // Runs the event loop once, so that work the activation has posted is done before the state is
    // read.
    QTest::qWait(0);
    QVERIFY(!page.bDeviceReady());
    auto *pPathChooser = PageProbe::part<KQ::Utils::PathChooser>(page);
    pPathChooser->setPath(QStringLiteral("/somewhere"));
    ModalAnswerer answerer(300);
    PageProbe::browseButton(page)->click();
    QVERIFY(answerer.records().isEmpty());
    QCOMPARE(answerer.errorString(), QString());
    QCOMPARE(pPathChooser->path(), QString());
}

// Follows a folder package through the page: everything is locked before the choice, then the
// path, the buttons, the tree and finally the plan reflect the package.
void tst_FirmwareUpgradePackage::folderPackage()
{
    const QString path = writeFolderPackage(QStringLiteral("good"));
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    QTreeWidget *pTree = treeOf(page);
    QVERIFY(entry(pTree, QStringLiteral("Main Controller"))->isDisabled());
    QVERIFY(!PageProbe::updateButton(page)->isEnabled());

    ModalAnswerer answerer;
    answerer.fillFileDialog(path);
    QVERIFY(browse(page, answerer));
    QCOMPARE(answerer.records().first().strClass, QStringLiteral("QFileDialog"));
    QCOMPARE(answerer.title(), QStringLiteral("Choose Update files directory!"));
    QCOMPARE(PageProbe::part<KQ::Utils::PathChooser>(page)->path(), path);
    for (QPushButton *pButton : {PageProbe::machineUpdateButton(page), PageProbe::updateButton(page),
             PageProbe::allUpdateButton(page)})
        QVERIFY(pButton->isEnabled());
    // isVisible is true only when the parents are shown as well, which is why the page has to be
    // shown first.
    QVERIFY(PageProbe::part<QStackedWidget>(page)->isVisible());
    for (const QToolButton *pButton : page.findChildren<QToolButton *>()) {
        if (pButton->text() == QLatin1String("Please select the device and upgrade file"))
            QVERIFY(!pButton->isVisible());
    }

    // The tree is matched against the package.
    QCOMPARE(checkOf(entry(pTree, QStringLiteral("Main Controller"))), QStringLiteral("partial"));
    // The package brings MCU and FPGA for the main controller but no FontLib. That makes the entry
    // "partial": MCU can be chosen, and FontLib stays disabled.
    QVERIFY(!entry(pTree, QStringLiteral("Main Controller/MCU"))->isDisabled());
    QVERIFY(entry(pTree, QStringLiteral("Main Controller/FontLib"))->isDisabled());
    QCOMPARE(checkOf(entry(pTree, QStringLiteral("HDMI 4K Input/In1"))), QStringLiteral("partial"));
    QVERIFY(entry(pTree, QStringLiteral("RJ45 Output"))->isDisabled());
    // Both modules are to be written, from the folder (an image would add its own size).
    const QString plan = planOf(page);
    // Two parts for the main controller and one for the HDMI card, 32 bytes each. The size is
    // formatted through QLocale here too, so the comparison does not depend on the language of the
    // machine.
    QVERIFY2(
        plan.contains(
            QStringLiteral("To be written (3 parts, %1 in all)").arg(QLocale().formattedDataSize(3 * 32))),
        qPrintable(plan));
    QVERIFY2(plan.contains(QLatin1String("HDMI 4K Input In1 MCU: ")), qPrintable(plan));
}

// Chooses a good folder first and then an empty one, to tell apart what the second choice resets
// (the path and the held package) from what it leaves (tree and buttons).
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
    QCOMPARE(PageProbe::part<KQ::Utils::PathChooser>(page)->path(), QString());
    // The tree and the buttons stay as the good package left them, but no package is held.
    QCOMPARE(checkOf(pMain), stateBefore);
    QVERIFY(!pMain->isDisabled());
    QVERIFY(PageProbe::updateButton(page)->isEnabled());
    // The update button is still enabled, so the missing package is noticed after the
    // confirmation, and with the short message that gives no reason.
    QCOMPARE(boxesWithoutPackage(page),
        QStringList {QStringLiteral("There is no upgrade for the upgrade package!")});
}

// Rejecting the dialog empties the shown path but keeps the package: both modules are still in the
// plan afterwards.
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
    QCOMPARE(PageProbe::part<KQ::Utils::PathChooser>(page)->path(), QString());
    QVERIFY(!entry(treeOf(page), QStringLiteral("Main Controller"))->isDisabled());
    const QString plan = planOf(page);
    QVERIFY2(plan.contains(QLatin1String("Main Controller MCU: ")), qPrintable(plan));
    QVERIFY2(plan.contains(QLatin1String("HDMI 4K Input In1 MCU: ")), qPrintable(plan));
}

// A package chosen while the check of another runs replaces it: the first check gives way, and
// the page shows the second package alone, with no box.
void tst_FirmwareUpgradePackage::anotherChoiceCancelsTheCheck()
{
    using FirmwareCfg::Internal::PackageIntegrity;
    // Large enough for the check to show its progress, which is when the second choice is made.
    PackageBuilder large(dir.filePath(QStringLiteral("large")));
    // 96 << 20 is 100663296 bytes, against 32 bytes per file in the small package.
    large.addModule(QStringLiteral("Main"), PageSite::ProcessorModelId, QStringLiteral("V9.0"),
        {{"MCU", "mcu.bin", 96 << 20}});
    QVERIFY(large.write());
    const QString small = writeFolderPackage(QStringLiteral("small"));
    QString error;
    // Both folders get their file list before the page opens them; the test ends by expecting the
    // integrity "whole" for the small one.
    QVERIFY(PackageIntegrity::writeFolderList(large.path(), &error));
    QVERIFY(PackageIntegrity::writeFolderList(small, &error));
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);

    // Lives outside the lambda, because its records are examined after the first browse has
    // returned.
    std::unique_ptr<ModalAnswerer> pSecond;
    bool bSecondAnswered = false;
    QTimer poll;
    // An interval of 0 fires on each pass of the event loop, so the poll gets its turn as soon as
    // the running check lets events through.
    poll.setInterval(0);
    connect(&poll, &QTimer::timeout, this, [&] {
        const QStringList texts = core.statusTexts();
        if (std::none_of(texts.cbegin(), texts.cend(), [](const QString &text) {
                return text.startsWith(QLatin1String("Checking the upgrade package"));
            }))
            return;
        // Stopped before the nested browse, whose own event loop would otherwise run this lambda
        // again and make a third choice.
        poll.stop();
        pSecond = std::make_unique<ModalAnswerer>();
        pSecond->fillFileDialog(small);
        bSecondAnswered = browse(page, *pSecond);
    });
    ModalAnswerer first;
    first.fillFileDialog(large.path());
    poll.start();
    QVERIFY(browse(page, first));
    // The pointer is still null if the check never showed its progress; then the second choice was
    // not made and the test has proved nothing.
    QVERIFY(pSecond && bSecondAnswered);
    QCOMPARE(first.records().size(), 1);
    QCOMPARE(pSecond->records().size(), 1);
    QCOMPARE(PageProbe::part<KQ::Utils::PathChooser>(page)->path(), small);
    QCOMPARE(page.property("packageIntegrity").toString(), QStringLiteral("whole"));
    // The small package's parts, not the large one's.
    const QString plan = planOf(page);
    QVERIFY2(
        plan.contains(
            QStringLiteral("To be written (3 parts, %1 in all)").arg(QLocale().formattedDataSize(3 * 32))),
        qPrintable(plan));
}

// The image goes to the device with a request that names its controller and backplane.
void tst_FirmwareUpgradePackage::imagePackage()
{
    const QString image = writeImage(QStringLiteral("stage.img"),
        {{QStringLiteral("mainControl"), QJsonArray {card(0x3101, 0x51)}},
            {QStringLiteral("backPlane"), QJsonArray {card(0x3102, 0x24)}},
            {QStringLiteral("inputCard"), QJsonArray {card(0x1A, 0x11)}},
            {QStringLiteral("outputCard"), QJsonArray()}});
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    // Stage B, which takes an image file and not a folder.
    PageProbe::deviceSelector(page)->setCurrentIndex(1);

    ModalAnswerer answerer;
    answerer.fillFileDialog(image);
    QVERIFY(browse(page, answerer));
    QCOMPARE(answerer.title(), QStringLiteral("Choose Update file!"));
    QCOMPARE(PageProbe::part<KQ::Utils::PathChooser>(page)->path(), image);
    QCOMPARE(
        checkOf(entry(treeOf(page), QStringLiteral("HDMI 4K Input/In1/MCU"))), QStringLiteral("checked"));
    QCOMPARE(
        checkOf(entry(treeOf(page), QStringLiteral("HDMI 4K Input/In1/FPGA"))), QStringLiteral("unchecked"));

    // A device that refuses the upload still shows what it was sent.
    DeviceSim::SimulatorOptions options = SimulatorFixture::options(networkAddress);
    // The simulator answers the upload with HTTP status 500 but still records the request, so its
    // contents can be checked without a completed upgrade.
    options.uploadStatus = 500;
    const std::unique_ptr<DeviceSim::Simulator> pDevice = SimulatorFixture::start(options);
    QVERIFY(pDevice);
    ModalAnswerer run(15000);
    run.clickButton(QStringLiteral("Yes"));
    PageProbe::machineUpdateButton(page)->click();
    // Waits for both ends: the page has finished its run, and the device has received exactly one
    // upload.
    QTRY_VERIFY_WITH_TIMEOUT(!page.bUpgrading() && pDevice->uploads().size() == 1, 15000);
    QVERIFY2(run.answered(), qPrintable(run.errorString()));
    const QJsonObject request
        = QJsonDocument::fromJson(pDevice->uploads().first().requestText).array().first().toObject();
    // Takes the model of the first card in a group. A missing group or an empty array yields an
    // undefined value, whose toInt() is 0, so the comparison fails without a crash.
    const auto modelIdOf = [&request](const char *group) {
        return request.value(QLatin1String(group))
            .toArray()
            .first()
            .toObject()
            .value(QStringLiteral("modelId"));
    };
    QCOMPARE(modelIdOf("mainControl").toInt(), 0x3101);
    QCOMPARE(modelIdOf("backPlane").toInt(), 0x3102);
    QCOMPARE(modelIdOf("inputCard").toInt(), 0x1A);
}

// An image of cards alone: the plan holds the cards, and the controller stays out of the run.
void tst_FirmwareUpgradePackage::imageWithoutController()
{
    const QString image = writeImage(QStringLiteral("cards.img"),
        {{QStringLiteral("mainControl"), QJsonArray()}, {QStringLiteral("backPlane"), QJsonArray()},
            {QStringLiteral("inputCard"), QJsonArray {card(0x1A, 0x21)}},
            {QStringLiteral("outputCard"), QJsonArray()}});
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    PageProbe::deviceSelector(page)->setCurrentIndex(1);
    ModalAnswerer answerer;
    answerer.fillFileDialog(image);
    QVERIFY(browse(page, answerer));
    const QString plan = planOf(page);
    QVERIFY2(plan.contains(QLatin1String("To be written (1 parts, ")), qPrintable(plan));
    QVERIFY2(plan.contains(QLatin1String("HDMI 4K Input In1 FPGA: ")), qPrintable(plan));
}

// Browses for the network device and cancels, then for the loader device. The title of the dialog
// and the sizes in the plan show that the second browse keeps nothing of the first.
void tst_FirmwareUpgradePackage::networkFlagFollowsTheBrowsedDevice()
{
    const QString good = writeFolderPackage(QStringLiteral("good"));
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    QComboBox *pSelector = PageProbe::deviceSelector(page);
    pSelector->setCurrentIndex(1);
    ModalAnswerer network;
    network.reject();
    QVERIFY(browse(page, network));
    QCOMPARE(network.title(), QStringLiteral("Choose Update file!"));

    // Back on the loader device, the folder dialog again, and the folder's parts to be written.
    pSelector->setCurrentIndex(0);
    ModalAnswerer loader;
    loader.fillFileDialog(good);
    QVERIFY(browse(page, loader));
    QCOMPARE(loader.title(), QStringLiteral("Choose Update files directory!"));
    const QString plan = planOf(page);
    QVERIFY2(
        plan.contains(
            QStringLiteral("To be written (3 parts, %1 in all)").arg(QLocale().formattedDataSize(3 * 32))),
        qPrintable(plan));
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
    QComboBox *pSelector = PageProbe::deviceSelector(page);
    auto *pPathChooser = PageProbe::part<KQ::Utils::PathChooser>(page);
    QPushButton *pMachineUpdate = PageProbe::machineUpdateButton(page);
    pSelector->setCurrentIndex(1);
    ModalAnswerer network;
    network.fillFileDialog(image);
    QVERIFY(browse(page, network));
    QVERIFY(pMachineUpdate->isEnabled());

    // Still the network path: the image itself is what goes to the device.
    pSelector->setCurrentIndex(2);
    QCOMPARE(pPathChooser->path(), image);
    QVERIFY(pMachineUpdate->isEnabled());
    const QString plan = planOf(page);
    QVERIFY2(plan.contains(QStringLiteral("To be written (1 parts, %1 in all)")
                               .arg(QLocale().formattedDataSize(QFileInfo(image).size()))),
        qPrintable(plan));
    QCOMPARE(FirmwareCfg::Internal::UpgradeClientProxy::instance()->deviceIp(), QStringLiteral("127.0.0.5"));

    // Back to the loader device: the image is of no use there, so path and buttons are reset. The
    // last steps check the same in the other direction, with a folder and Stage B.
    pSelector->setCurrentIndex(0);
    QCOMPARE(pPathChooser->path(), QString());
    QVERIFY(!pMachineUpdate->isEnabled());
    QVERIFY(!PageProbe::updateButton(page)->isEnabled());

    ModalAnswerer loader;
    loader.fillFileDialog(folder);
    QVERIFY(browse(page, loader));
    QCOMPARE(loader.title(), QStringLiteral("Choose Update files directory!"));
    pSelector->setCurrentIndex(1);
    QCOMPARE(pPathChooser->path(), QString());
    QVERIFY(!pMachineUpdate->isEnabled());
}

// Creates the application object before the test object. The class with Q_OBJECT stands in this
// source file, so the output of moc is included after it.
QTEST_MAIN(tst_FirmwareUpgradePackage)
#include "tst_firmwareupgrade_package.moc"
