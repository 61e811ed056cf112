/*
 * Drives the firmware upgrade page from the click to the result box against a simulated device,
 * and checks what the operator sees and what was written. A test describes a site and a package
 * folder, opens the page on them, clicks an upgrade button and lets a ModalAnswerer deal with the
 * message boxes. It then compares the box texts, the bars in the tree, the recorded transfers, the
 * status messages and the page's own state. Timing, faults and extra cards have to be set before
 * openPage() loads the site. The loader, the site and the recording core are shared by the tests,
 * so cleanup() resets them each time.
 */
#include "pageprobe.h"
#include "pagesite.h"
#include "upgradetreeprobe.h"

#include <firmwarecfg/firmwareupgrade.h>
#include <firmwarecfg/logic/packageintegrity.h>
#include <firmwarecfg/ndiamondsprogressctr.h>
#include <support/packagebuilder.h>
#include <support/recordingcore.h>
#include <support/sitebuilder.h>
#include <zephon/scripting/modalanswerer.h>

#include <device/device.h>
#include <device/devicelist.h>
#include <device/operationadapter.h>
#include <device/operationinterface.h>
#include <device/simulateddevice.h>
#include <device/sitefile.h>
#include <loadprogram/nloadprogram.h>
#include <widgets/waitingdialog.h>

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using FirmwareCfg::Internal::FirmwareUpgrade;
using FirmwareCfg::Internal::NDiamondsProgressCtr;
using namespace UpgradeTreeProbe;

namespace {

constexpr int MainModel = PageSite::ProcessorModelId;
// The transfer strings show model ids in lower-case hex: 0x1A is the 1a in "1a@255[MCU,FPGA]=ok".
constexpr int HdmiModel = 0x1A;
constexpr int Rj45Model = 0x3A;
// With the 80 KiB per second set in addStandardDevice(), one such file takes about 0.1 s, so the
// ten files of the standard package take about a second.
constexpr int FileSize = 8 * 1024;

// The item entries of the standard site, in tree order.
const QStringList itemPaths = {QStringLiteral("Main Controller"), QStringLiteral("HDMI 4K Input/In1"),
    QStringLiteral("HDMI 4K Input/In3"), QStringLiteral("RJ45 Output/Out1")};

// This is the loader the page itself listens to, so a signal emitted on it by a test reaches the
// page as if the device had caused it.
KQ::Load::NLoadprogram *loader()
{
    return OperationInterface::instance()->loadProgramInstance();
}

// With no simulated device loaded, value(0) falls back to a null pointer instead of asserting.
Model::SimulatedDevice *simulated()
{
    return Model::SiteFile::simulatedDevices().value(0);
}

// What the bar of each entry says, separated by blanks.
QString marksOf(const QTreeWidget *pTree, const QStringList &paths)
{
    QStringList marks;
    for (const QString &path : paths) {
        QTreeWidgetItem *pEntry = entry(pTree, path);
        const QWidget *pBar
            = pEntry ? pTree->itemWidget(pEntry, FirmwareCfg::Constants::TREE_PROGRESS_COLUMN) : nullptr;
        const QLabel *pLabel = pBar ? pBar->findChild<QLabel *>() : nullptr;
        // An absent entry, bar or label gives "?", so there is still one mark per path and a
        // failed comparison shows which one it was.
        marks.append(pLabel ? pLabel->text() : QStringLiteral("?"));
    }
    return marks.join(QLatin1Char(' '));
}

QStringList boxTexts(const QList<ModalAnswerer::Record> &records)
{
    QStringList texts;
    for (const ModalAnswerer::Record &record : records)
        texts.append(record.strText);
    return texts;
}

// The boxes a run shows: the confirmation, then those named.
QStringList runBoxes(const QStringList &after)
{
    // For a failed run this gives two texts, the confirmation at index 0 and the result at index
    // 1; tests that look into a single record count the same way.
    return QStringList {QStringLiteral("Are you sure to upgrade?")} + after;
}

} // namespace

// Qt Test runs a slot once for each row of the _data slot named after it, and calls cleanup()
// after each row. The pages are local to the tests; only the members at the end of the class live
// on from one test to the next.
class tst_FirmwareUpgradeRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void faults_data();
    void faults();
    void componentShortOfHundredFailsTheItem();
    void fileChangedAfterTheCheckFailsItsItem();
    void restartStepsAndDelays();
    void linkLostAfterTheRestartEndsTheRun();
    void runEndedBeforeItsSequencerBegan();
    void pageLockedWhileRunning();
    void wholeGroupSharesOneTransfer();
    void partlyCheckedGroupRunsCardByCard();
    void offlineCardIsNotWritten_data();
    void offlineCardIsNotWritten();
    void writesOnlyWhatTheTreeShows_data();
    void writesOnlyWhatTheTreeShows();
    void refusedStarts_data();
    void refusedStarts();
    void noResetWhileStarting();
    void destroyedWhileTheSequencerWaits();

private:
    // A processor with the main controller, two HDMI inputs (slots 0, 2) and an RJ45 output (slot 8).
    SiteBuilder::DeviceEntry &addStandardDevice(SiteBuilder &site);
    // The commands go to the main controller's module alone. An empty path is returned when the
    // package could not be written, and browse() fails on it.
    QString writeStandardPackage(const QList<PackageBuilder::Command> &mainCommands = {});
    // Browses to the package as an operator does.
    void browse(FirmwareUpgrade &page, const QString &packagePath);
    // Loads the site and opens a page on its active device, with the package browsed to.
    std::unique_ptr<FirmwareUpgrade> openPage(const SiteBuilder &site, const QString &packagePath);
    // Clicks the button, answers the confirmation with Yes and the later boxes with buttons of the
    // roles given, and waits until they have been answered and nothing else comes.
    void run(QPushButton *pButton, const QList<QMessageBox::ButtonRole> &answers,
        QList<ModalAnswerer::Record> &boxes);
    // Clicks the button with Yes queued for the confirmation and the result box's button after it,
    // and returns while the run goes on.
    static void pressAndConfirm(QPushButton *pButton, ModalAnswerer &answerer);
    // Checks that the run has given everything back: the page's controls, the host's tool bar and
    // navigation, the device's upgrade status and the loader. Call it only once the loader has
    // stopped too, which can be later than the end of the run.
    void verifyReleased(const FirmwareUpgrade &page);

    // A member rather than a local, so it exists before any page is made and outlives them all.
    // cleanup() empties its records.
    RecordingCore core;
    // The folder and the packages in it are removed when the test object is destroyed.
    QTemporaryDir packageDir;
    // Counts the packages written so far; the number goes into the folder name, so the rows of one
    // test do not write into each other's package.
    int nPackage = 0;
};

void tst_FirmwareUpgradeRun::initTestCase()
{
    // Sends the standard writable locations to test folders, so a run leaves the user's own
    // settings and data alone.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(packageDir.isValid());
}

// Runs after failed tests as well, so a test may leave the loader busy or its time scale changed.
// The page of the test is already destroyed by then, and the transfer is stopped before the site
// is cleared.
void tst_FirmwareUpgradeRun::cleanup()
{
    OperationInterface::instance()->setLoaderAvailable(true);
    loader()->abort();
    loader()->setTimeScale(1);
    Model::SiteFile::clear();
    core.clear();
}

SiteBuilder::DeviceEntry &tst_FirmwareUpgradeRun::addStandardDevice(SiteBuilder &site)
{
    PageSite::addCatalogue(site);
    // A few progress records per file, and a silent device is given up quickly.
    site.timing(QStringLiteral("bytesPerSecond"), 80 * 1024)
        .timing(QStringLiteral("loaderTimeOutMs"), 300)
        .timing(QStringLiteral("replyDelayMs"), 20);
    // The second number of a slot is the one shown after the @ in a transfer: slots 0 and 2 are
    // In1 and In3, slot 8 is Out1. Slot 1, In2, is left free for the tests that add a third HDMI
    // card. The entry is returned so that callers can chain more slots or faults onto it.
    return PageSite::addProcessor(site)
        .set(QStringLiteral("active"), true)
        .addSlot(2, 0, HdmiModel)
        .addSlot(2, 2, HdmiModel)
        .addSlot(3, 8, Rj45Model);
}

// The HDMI module is V1.8.0 but its MCU file carries 1.8.1, so a version read back from the device
// tells which of the two was used. Underscores in component names come out as hyphens in the
// transfers: Back_MCU is written as Back-MCU, FPGA_A as FPGA-A.
QString tst_FirmwareUpgradeRun::writeStandardPackage(const QList<PackageBuilder::Command> &mainCommands)
{
    // The counter is raised before use, so the first folder is package1. If commands are given,
    // the module also gets the closing EndSpecialPack; without them both command lists stay empty.
    PackageBuilder package(packageDir.filePath(QStringLiteral("package%1").arg(++nPackage)));
    package.addModule(QStringLiteral("MainControl"), MainModel, QStringLiteral("V2.1.0"),
        {{"MCU", "mcu.bin", FileSize, "2.1.1"}, {"FontLib", "font.bin", FileSize},
            {"ImageLib", "image.bin", FileSize}, {"FPGA", "fpga.bin", FileSize},
            {"Back_MCU", "back.bin", FileSize}},
        mainCommands,
        mainCommands.isEmpty() ? QList<PackageBuilder::Command>()
                               : QList<PackageBuilder::Command> {{"EndSpecialPack"}});
    package.addModule(QStringLiteral("HDMI4KInput"), HdmiModel, QStringLiteral("V1.8.0"),
        {{"MCU", "mcu.bin", FileSize, "1.8.1"}, {"FPGA", "fpga.bin", FileSize}});
    package.addModule(QStringLiteral("RJ45Output"), Rj45Model, QStringLiteral("V2.0.4"),
        {{"MCU", "mcu.bin", FileSize}, {"FPGA_A", "fpga_a.bin", FileSize},
            {"FPGA_B", "fpga_b.bin", FileSize}});
    return package.write() ? package.path() : QString();
}

void tst_FirmwareUpgradeRun::browse(FirmwareUpgrade &page, const QString &packagePath)
{
    // A failed check in a helper returns from the helper only. The test is counted as failed, but
    // openPage() carries on and still hands out its page.
    QVERIFY(!packagePath.isEmpty());
    ModalAnswerer answerer;
    // Queued before the click, because click() does not return until the modal file dialog has
    // been dealt with.
    answerer.fillFileDialog(packagePath);
    PageProbe::browseButton(page)->click();
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    QVERIFY(PageProbe::machineUpdateButton(page)->isEnabled());
}

std::unique_ptr<FirmwareUpgrade> tst_FirmwareUpgradeRun::openPage(
    const SiteBuilder &site, const QString &packagePath)
{
    // The site has to be loaded before the page is made, since the page opens on the site's active
    // device. Callers must check for the null pointer returned when loading fails.
    if (!site.load())
        return nullptr;
    auto pPage = std::make_unique<FirmwareUpgrade>();
    PageSite::showAndActivate(*pPage);
    browse(*pPage, packagePath);
    return pPage;
}

void tst_FirmwareUpgradeRun::run(
    QPushButton *pButton, const QList<QMessageBox::ButtonRole> &answers, QList<ModalAnswerer::Record> &boxes)
{
    ModalAnswerer answerer(20000);
    // Answers are used in the order they are queued, so the confirmation's Yes comes before the
    // answers for the later boxes.
    answerer.clickButton(QStringLiteral("Yes"));
    for (const QMessageBox::ButtonRole role : answers)
        answerer.clickButton(role);
    pButton->click();
    // The confirmation is a record as well, hence "greater than": with one answer the wait ends at
    // two records, with two answers at three.
    QTRY_VERIFY2_WITH_TIMEOUT(answerer.records().size() > answers.size(),
        qPrintable(
            boxTexts(answerer.records()).join(QLatin1Char('|')) + QLatin1Char(' ') + answerer.errorString()),
        15000);
    // Whatever the loader or the device still report must not open another box.
    QTest::qWait(400);
    QVERIFY2(answerer.answered(),
        qPrintable(
            answerer.errorString() + QLatin1Char(' ') + boxTexts(answerer.records()).join(QLatin1Char('|'))));
    // Reached only when the checks above pass. After a failure the caller's list stays empty, so
    // its comparison of the box texts fails too.
    boxes = answerer.records();
}

void tst_FirmwareUpgradeRun::pressAndConfirm(QPushButton *pButton, ModalAnswerer &answerer)
{
    answerer.clickButton(QStringLiteral("Yes"));
    // This answer stays queued until the run ends, long after this function has returned. The
    // caller must therefore keep the answerer alive until the result box has been shown.
    answerer.clickButton(QMessageBox::AcceptRole);
    pButton->click();
}

void tst_FirmwareUpgradeRun::verifyReleased(const FirmwareUpgrade &page)
{
    QVERIFY(!page.bRunActive());
    QVERIFY(!page.bUpgrading());
    // An application-wide flag that is true while a run is on, as pageLockedWhileRunning() checks.
    // A property that was never set also reads as false here.
    QCOMPARE(qApp->property("Corvale").toBool(), false);
    for (const QWidget *pControl : std::initializer_list<const QWidget *> {PageProbe::deviceSelector(page),
             PageProbe::advanceCheckBox(page), PageProbe::machineUpdateButton(page),
             PageProbe::detectVersionButton(page), PageProbe::updateButton(page),
             PageProbe::allUpdateButton(page), PageProbe::browseButton(page)})
        QVERIFY2(pControl->isEnabled(), pControl->metaObject()->className());
    QVERIFY(core.isMainToolBarEnabled());
    QVERIFY(core.isNavigationFrameEnabled());
    QVERIFY(!OperationAdapter::instance()->deviceUpgradeStatus());
    // A run can end while the loader still waits for a silent device. Tests of that kind wait for
    // the loader or abort it before they call this function.
    QVERIFY(!loader()->isRunning());
}

void tst_FirmwareUpgradeRun::faults_data()
{
    // A transfer reads as model, slot, components and result: "3a@8[MCU,FPGA-A,FPGA-B]=fail" is a
    // failed write of three components to slot 8. Slot 255 addresses all cards of the group at
    // once. The marks follow the order of itemPaths, and an entry the run never reached keeps
    // "0%".
    QTest::addColumn<QJsonObject>("fault");
    QTest::addColumn<bool>("loaderAbsent");
    QTest::addColumn<QString>("resultBox");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("transfers");
    QTest::addColumn<QString>("redStatus");

    // Four entries but three transfers, because the two HDMI inputs share the write to 255.
    const QString allWritten = QStringLiteral(
        "2101@0[MCU,FontLib,ImageLib,FPGA,Back-MCU]=ok 1a@255[MCU,FPGA]=ok 3a@8[MCU,FPGA-A,FPGA-B]=ok");
    const QString mainWritten = QStringLiteral("2101@0[MCU,FontLib,ImageLib,FPGA,Back-MCU]=ok");
    const QString complete = QStringLiteral("This update is complete!");
    const QString failed = QStringLiteral("The upgrade failed!");
    // Ties a fault to one model, so the items before it in the run are written normally. The fault
    // is taken by value and the caller's object is not changed.
    const auto forModel = [](int nModelId, QJsonObject fault) {
        fault.insert(QStringLiteral("modelId"), nModelId);
        return fault;
    };
    // The component is picked by the given key, either its label or its numeric program type, so
    // both ways of naming one can be tested with the same helper.
    const auto failComponent = [](const QString &key, const QJsonValue &component, int nErrorCode) {
        return QJsonObject {{QStringLiteral("failComponent"),
            QJsonObject {{key, component}, {QStringLiteral("atPercent"), 50},
                {QStringLiteral("errorCode"), nErrorCode}}}};
    };

    // An empty red status, here and in later rows, means that no particular message is looked for;
    // it does not claim that nothing was shown in red.
    QTest::newRow("no fault") << QJsonObject() << false << complete
                              << QStringLiteral("Succeed Succeed Succeed Succeed") << allWritten << QString();
    // The refusal comes before any data is sent, so no 1a transfer is recorded. Both HDMI cards
    // are marked because they share the item, and the RJ45 card stays at 0% because the run ends
    // at the first item that fails.
    QTest::newRow("package refused") << forModel(HdmiModel, {{QStringLiteral("refusePackage"), true}})
                                     << false << failed << QStringLiteral("Succeed Error Error 0%")
                                     << mainWritten
                                     << QStringLiteral("Upgrade package configuration information error!");
    // Without a loader the very first item fails, so nothing is written and the other three
    // entries stay at 0%.
    QTest::newRow("no loader service")
        << QJsonObject() << true << failed << QStringLiteral("Error 0% 0% 0%") << QString()
        << QStringLiteral("Upgrade package configuration information error!");
    // Unlike a refused package, the transfer does take place and is recorded as failed.
    QTest::newRow("result false") << forModel(HdmiModel, {{QStringLiteral("resultFalse"), true}}) << false
                                  << failed << QStringLiteral("Succeed Error Error 0%")
                                  << mainWritten + QStringLiteral(" 1a@255[MCU,FPGA]=fail") << QString();
    // The expected message is compared letter for letter, so its spelling has to match the page's
    // text exactly. Change the two together.
    QTest::newRow("component fails, by label")
        << forModel(MainModel, failComponent(QStringLiteral("label"), QStringLiteral("FPGA"), -3)) << false
        << failed << QStringLiteral("Error 0% 0% 0%")
        << QStringLiteral("2101@0[MCU,FontLib,ImageLib,FPGA,Back-MCU]=fail")
        << QStringLiteral(
               "Upgrade error,Type mainControl,Section Type:FPGA, Error Code:Recive Data Lenth Error.");
    // The RJ45 card is the last item, so the entries before it have already succeeded and keep
    // their marks although the run as a whole fails.
    QTest::newRow("component fails, by program type")
        << forModel(Rj45Model, failComponent(QStringLiteral("programType"), 15, -5)) << false << failed
        << QStringLiteral("Succeed Succeed Succeed Error")
        << mainWritten + QStringLiteral(" 1a@255[MCU,FPGA]=ok 3a@8[MCU,FPGA-A,FPGA-B]=fail")
        << QStringLiteral("Upgrade error,Type outputCard,Section Type:FPGA-B, Error Code:check sum Error.");
    // The fault names one card and no model. The write goes to 255, not to that card, and must
    // still meet the fault, which then marks both HDMI cards.
    QTest::newRow("a card's fault reaches the write to its group")
        << QJsonObject {{QStringLiteral("subCard"), 2}, {QStringLiteral("resultFalse"), true}} << false
        << failed << QStringLiteral("Succeed Error Error 0%")
        << mainWritten + QStringLiteral(" 1a@255[MCU,FPGA]=fail") << QString();
    QTest::newRow("link lost") << forModel(HdmiModel, {{QStringLiteral("linkLostAtPercent"), 50}}) << false
                               << failed << QStringLiteral("Succeed Error Error 0%")
                               << mainWritten + QStringLiteral(" 1a@255[MCU,FPGA]=fail") << QString();
    // The message names FontLib because of where the device stops: five files of equal size make
    // up 20 per cent each, so 30 per cent lies in the second one.
    QTest::newRow("device stops answering")
        << forModel(MainModel, {{QStringLiteral("stallAtPercent"), 30}}) << false << failed
        << QStringLiteral("Error 0% 0% 0%")
        << QStringLiteral("2101@0[MCU,FontLib,ImageLib,FPGA,Back-MCU]=fail")
        << QStringLiteral("Upgrade error,Type mainControl,Section Type:FontLib, Error Code:Time Out.");
}

// Every fault ends the run once, releases the page, and leaves the marks and the message that say
// what happened.
void tst_FirmwareUpgradeRun::faults()
{
    QFETCH(QJsonObject, fault);
    QFETCH(bool, loaderAbsent);
    QFETCH(QString, resultBox);
    QFETCH(QString, marks);
    QFETCH(QString, transfers);
    QFETCH(QString, redStatus);

    SiteBuilder site;
    SiteBuilder::DeviceEntry &device = addStandardDevice(site);
    // The row without a fault carries an empty object, and the device is then left as
    // addStandardDevice() made it.
    if (!fault.isEmpty())
        device.addLoadFault(fault);
    const std::unique_ptr<FirmwareUpgrade> pPage = openPage(site, writeStandardPackage());
    QVERIFY(pPage);
    FirmwareUpgrade &page = *pPage;
    // Done after the page has been opened and the package chosen, so the absent loader is first
    // noticed by the run itself.
    OperationInterface::instance()->setLoaderAvailable(!loaderAbsent);

    QList<ModalAnswerer::Record> boxes;
    run(PageProbe::machineUpdateButton(page), {QMessageBox::AcceptRole}, boxes);
    // Restored ahead of verifyReleased(), which asks the loader whether it is still running.
    OperationInterface::instance()->setLoaderAvailable(true);
    QCOMPARE(boxTexts(boxes), runBoxes({resultBox}));
    verifyReleased(page);
    QCOMPARE(marksOf(treeOf(page), itemPaths), marks);
    QCOMPARE(PageSite::transfers(), transfers);

    QStringList redTexts;
    for (const RecordingCore::StatusMessage &message : core.statusMessages()) {
        // Other messages may be red as well, so all of them are collected and the expected one
        // only has to be among them.
        if (message.color == QColor(Qt::red))
            redTexts.append(message.strText);
    }
    if (!redStatus.isEmpty())
        QVERIFY2(redTexts.contains(redStatus), qPrintable(redTexts.join(QLatin1Char('|'))));
    // Success is derived from the result box; the status text, bRunSucceeded() and the
    // upgradeFailed property must then all tell the same story.
    const bool bSucceeded = resultBox == QLatin1String("This update is complete!");
    QCOMPARE(core.statusTexts().contains(QStringLiteral("update completed!")), bSucceeded);
    QCOMPARE(page.bRunSucceeded(), bSucceeded);
    QCOMPARE(page.property("upgradeFailed").toBool(), !bSucceeded);
}

// The loader's own result is not enough: every component must have reached 100 per cent. The
// transfer the page gave up on still ends later, and that end changes nothing.
void tst_FirmwareUpgradeRun::componentShortOfHundredFailsTheItem()
{
    SiteBuilder site;
    // Stalling at 0 per cent keeps the device silent from the start, so the progress records the
    // page counts are those emitted below.
    addStandardDevice(site).addLoadFault(
        {{QStringLiteral("modelId"), MainModel}, {QStringLiteral("stallAtPercent"), 0}});
    // Replaces the standard 300 ms, which could run out before the records and the result have
    // been emitted by hand.
    site.timing(QStringLiteral("loaderTimeOutMs"), 3000);
    const std::unique_ptr<FirmwareUpgrade> pPage = openPage(site, writeStandardPackage());
    QVERIFY(pPage);
    FirmwareUpgrade &page = *pPage;

    ModalAnswerer answerer(20000);
    pressAndConfirm(PageProbe::machineUpdateButton(page), answerer);
    // Both are needed before anything is emitted: the page must have an item for the records to
    // count towards, and the loader must be in the middle of its transfer.
    QTRY_VERIFY(page.loaderRun().hasCurrentItem() && loader()->isRunning());
    // The loader waits for the silent device; the records and the result come meanwhile.
    QVERIFY(page.bRunActive());
    using namespace KQ::NCDEFINE;
    // One component stays at 99.5. Rounded to a whole number that would be 100, so this also
    // catches a check made on the rounded value.
    const QList<QPair<enum_ProgramType, double>> reached
        = {{en_Mcu, 100}, {en_FontData, 100}, {en_ImageData, 100}, {en_FPGA, 99.5}, {en_Back_mcu, 100}};
    for (int i = 0; i < reached.size(); ++i) {
        st_updataProcess record;
        record.nFileCount = reached.size();
        record.nFileIndex = i;
        record.nProgramType = reached.at(i).first;
        record.dPercent = reached.at(i).second;
        emit loader()->signal_upDatePercent(record);
    }
    // The loader claims success here, yet the item must fail. The checks below follow without a
    // wait, so the page has to finish the run, result box included, within this emit.
    emit loader()->signal_upDataResult(true);

    QCOMPARE(boxTexts(answerer.records()), runBoxes({QStringLiteral("The upgrade failed!")}));
    QCOMPARE(marksOf(treeOf(page), itemPaths), QStringLiteral("Error 0% 0% 0%"));
    // The loader gives up on the silent device after its 3 s. Only then is the late end of the
    // transfer in, and the marks are compared a second time to show that it changed nothing.
    QTRY_VERIFY_WITH_TIMEOUT(!loader()->isRunning(), 8000);
    QTest::qWait(100);
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    QCOMPARE(marksOf(treeOf(page), itemPaths), QStringLiteral("Error 0% 0% 0%"));
    QCOMPARE(PageSite::transfers(), QStringLiteral("2101@0[MCU,FontLib,ImageLib,FPGA,Back-MCU]=fail"));
    verifyReleased(page);
}

// The package was whole when it was chosen; a card's file changed on disk before the run reached
// it fails that card's item, and nothing of the changed file reaches the device.
void tst_FirmwareUpgradeRun::fileChangedAfterTheCheckFailsItsItem()
{
    SiteBuilder site;
    addStandardDevice(site);
    const QString package = writeStandardPackage();
    QString error;
    // The list must be written before the page browses to the package, since the "whole" verdict
    // checked below is reached when the package is chosen.
    QVERIFY2(FirmwareCfg::Internal::PackageIntegrity::writeFolderList(package, &error), qPrintable(error));
    const std::unique_ptr<FirmwareUpgrade> pPage = openPage(site, package);
    QVERIFY(pPage);
    FirmwareUpgrade &page = *pPage;
    QCOMPARE(page.property("packageIntegrity").toString(), QStringLiteral("whole"));

    const QString changed = package + QStringLiteral("/HDMI4KInput/fpga.bin");
    QFile file(changed);
    // One byte more is enough: fpga.bin grows from 8192 to 8193 bytes after the check and before
    // the run.
    QVERIFY(file.open(QIODevice::Append));
    file.write("x");
    file.close();
    QList<ModalAnswerer::Record> boxes;
    run(PageProbe::machineUpdateButton(page), {QMessageBox::AcceptRole}, boxes);
    QCOMPARE(boxTexts(boxes), runBoxes({QStringLiteral("The upgrade failed!")}));
    verifyReleased(page);
    // The run fails at the HDMI item, which both inputs share, and never gets to the RJ45 card.
    QCOMPARE(marksOf(treeOf(page), itemPaths), QStringLiteral("Succeed Error Error 0%"));
    // No 1a transfer at all: mcu.bin of the same module is unchanged, but it is not written either
    // once its neighbour is found to differ.
    QCOMPARE(PageSite::transfers(), QStringLiteral("2101@0[MCU,FontLib,ImageLib,FPGA,Back-MCU]=ok"));
    QVERIFY2(
        core.statusTexts().contains(
            QStringLiteral("%1 changed after the package was checked; it was not written.").arg(changed)),
        qPrintable(core.statusTexts().join(QLatin1Char('|'))));
}

void tst_FirmwareUpgradeRun::restartStepsAndDelays()
{
    SiteBuilder site;
    addStandardDevice(site);
    const std::unique_ptr<FirmwareUpgrade> pPage
        = openPage(site, writeStandardPackage({{"SoftWareHandshake", 300}}));
    QVERIFY(pPage);
    FirmwareUpgrade &page = *pPage;
    // This changes the shared loader, not just this test's page; cleanup() sets the scale back to
    // 1.
    loader()->setTimeScale(0.25);
    bool bWaitingShown = false;
    QTimer watch;
    // run() returns only when everything is over and the waiting dialog is hidden again, so its
    // appearance has to be sampled meanwhile. The flag, once set, stays set. The timer is declared
    // after the flag and the page, and is therefore destroyed before what its lambda refers to.
    connect(&watch, &QTimer::timeout, this, [&] {
        bWaitingShown = bWaitingShown || PageProbe::part<Zephon::Widgets::WaitingDialog>(page)->isVisible();
    });
    watch.start(10);

    QList<ModalAnswerer::Record> boxes;
    run(PageProbe::machineUpdateButton(page), {QMessageBox::AcceptRole}, boxes);
    QCOMPARE(boxTexts(boxes), runBoxes({QStringLiteral("This update is complete!")}));
    QCOMPARE(marksOf(treeOf(page), itemPaths), QStringLiteral("Succeed Succeed Succeed Succeed"));
    QVERIFY(
        core.statusTexts().contains(QStringLiteral("The device is being restarted, please wait a moment.")));
    QVERIFY(bWaitingShown);
    QVERIFY(!PageProbe::part<Zephon::Widgets::WaitingDialog>(page)->isVisible());
    verifyReleased(page);
}

// The restart allowance lasts until the device is back on the link: a loss later in the same item
// ends the run at once, not when the loader finally gives up on the silent device.
void tst_FirmwareUpgradeRun::linkLostAfterTheRestartEndsTheRun()
{
    SiteBuilder site;
    addStandardDevice(site).addLoadFault(
        {{QStringLiteral("modelId"), MainModel}, {QStringLiteral("stallAtPercent"), 30}});
    // Long enough that the loader is certainly still waiting when the test reports the lost link;
    // with 300 ms the time-out could end the run first.
    site.timing(QStringLiteral("loaderTimeOutMs"), 5000);
    const std::unique_ptr<FirmwareUpgrade> pPage
        = openPage(site, writeStandardPackage({{"SoftWareHandshake"}}));
    QVERIFY(pPage);
    FirmwareUpgrade &page = *pPage;

    ModalAnswerer answerer(20000);
    pressAndConfirm(PageProbe::machineUpdateButton(page), answerer);
    QTRY_VERIFY(page.bDeviceRestarting());
    // Back on the link, the files go out until the device stalls.
    QTRY_VERIFY(!page.bDeviceRestarting() && PageProbe::part<NDiamondsProgressCtr>(page)->value() > 0);
    QVERIFY(page.bRunActive());
    emit loader()->signal_ServerState(false);
    QVERIFY(!page.bRunActive());
    // The loader is still busy although the run is over, which proves that the lost link ended the
    // run and not the loader's time-out.
    QVERIFY(loader()->isRunning());
    QCOMPARE(boxTexts(answerer.records()), runBoxes({QStringLiteral("The upgrade failed!")}));
    QCOMPARE(marksOf(treeOf(page), itemPaths), QStringLiteral("Error 0% 0% 0%"));
    // Without this the loader would hold on for up to 5 s and verifyReleased() would find it
    // running. The short wait after it lets late signals arrive while the page can still react to
    // them wrongly.
    loader()->abort();
    QTest::qWait(100);
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    verifyReleased(page);
}

// A run the link ends before its sequencer has taken its first step: the sequencer announces
// nothing and ends, nothing is written, the page stays released, and the next run goes ahead.
void tst_FirmwareUpgradeRun::runEndedBeforeItsSequencerBegan()
{
    SiteBuilder site;
    addStandardDevice(site);
    const std::unique_ptr<FirmwareUpgrade> pPage = openPage(site, writeStandardPackage());
    QVERIFY(pPage);
    FirmwareUpgrade &page = *pPage;

    ModalAnswerer answerer(20000);
    pressAndConfirm(PageProbe::machineUpdateButton(page), answerer);
    // Before the event loop delivers anything of the sequencer.
    emit loader()->signal_ServerState(false);
    // No waiting here either: the confirmation was answered during the click, and the failure box
    // within the emit.
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    QCOMPARE(boxTexts(answerer.records()), runBoxes({QStringLiteral("The upgrade failed!")}));
    QTest::qWait(100);
    QVERIFY(!page.loaderRun().hasCurrentItem());
    QCOMPARE(PageSite::transfers(), QString());
    verifyReleased(page);

    // The second run uses the same page, so anything the ended sequencer had left behind would
    // show up here.
    QList<ModalAnswerer::Record> boxes;
    run(PageProbe::machineUpdateButton(page), {QMessageBox::AcceptRole}, boxes);
    QCOMPARE(boxTexts(boxes), runBoxes({QStringLiteral("This update is complete!")}));
    verifyReleased(page);
}

void tst_FirmwareUpgradeRun::pageLockedWhileRunning()
{
    SiteBuilder site;
    addStandardDevice(site);
    const std::unique_ptr<FirmwareUpgrade> pPage = openPage(site, writeStandardPackage());
    QVERIFY(pPage);
    FirmwareUpgrade &page = *pPage;
    // Created once the page is open, so the first signal it sees belongs to the run.
    QSignalSpy enables(&page, &FirmwareUpgrade::sig_Enable);

    ModalAnswerer answerer(20000);
    pressAndConfirm(PageProbe::machineUpdateButton(page), answerer);
    // The run is active as soon as the click returns, but its first item needs the event loop,
    // which is why the next check waits and this one does not.
    QVERIFY(page.bRunActive());
    QTRY_VERIFY(page.loaderRun().hasCurrentItem());
    QVERIFY(page.bUpgrading());
    QCOMPARE(qApp->property("Corvale").toBool(), true);
    QVERIFY(!PageProbe::machineUpdateButton(page)->isEnabled());
    QVERIFY(!PageProbe::deviceSelector(page)->isEnabled());
    QVERIFY(!PageProbe::browseButton(page)->isEnabled());
    QVERIFY(!core.isMainToolBarEnabled());
    QVERIFY(!core.isNavigationFrameEnabled());
    QVERIFY(OperationAdapter::instance()->deviceUpgradeStatus());
    // Progress moves the whole-device indicator while it is shown.
    QTRY_VERIFY(PageProbe::part<NDiamondsProgressCtr>(page)->value() > 0);

    QTRY_VERIFY_WITH_TIMEOUT(answerer.records().size() == 2, 15000);
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    QCOMPARE(boxTexts(answerer.records()), runBoxes({QStringLiteral("This update is complete!")}));
    QCOMPARE(PageProbe::part<NDiamondsProgressCtr>(page)->value(), 100);
    // Only the first and the last signal are fixed, locked and then released; others in between
    // are allowed.
    QCOMPARE(enables.first().at(0).toBool(), false);
    QCOMPARE(enables.last().at(0).toBool(), true);
    verifyReleased(page);
}

void tst_FirmwareUpgradeRun::wholeGroupSharesOneTransfer()
{
    SiteBuilder site;
    // The card is online at first, the fourth argument, and drops off after it has been written,
    // the fifth. With it the HDMI group has three cards.
    addStandardDevice(site).addSlot(2, 1, HdmiModel, true, true);
    const std::unique_ptr<FirmwareUpgrade> pPage = openPage(site, writeStandardPackage());
    QVERIFY(pPage);
    FirmwareUpgrade &page = *pPage;

    // The card that drops off after the write is named by the check afterwards.
    QList<ModalAnswerer::Record> boxes;
    // Two answers after the confirmation: one for the result box, one for the box about the card
    // that did not come back.
    run(PageProbe::machineUpdateButton(page), {QMessageBox::AcceptRole, QMessageBox::YesRole}, boxes);
    QCOMPARE(boxTexts(boxes),
        runBoxes({QStringLiteral("This update is complete!"), QStringLiteral("Upgrade exception!")}));
    // Index 2 is the third box, after the confirmation and the result. The blank after In2 keeps a
    // longer name that starts the same way from matching.
    QVERIFY2(boxes.at(2).strInformativeText.startsWith(QLatin1String("In2 ")),
        qPrintable(boxes.at(2).strInformativeText));
    // Transfers are separated by blanks and contain none themselves, so section 1 is the second
    // transfer, the one to the HDMI group.
    QCOMPARE(PageSite::transfers().section(QLatin1Char(' '), 1, 1), QStringLiteral("1a@255[MCU,FPGA]=ok"));
    QCOMPARE(marksOf(treeOf(page),
                 {QStringLiteral("HDMI 4K Input/In1"), QStringLiteral("HDMI 4K Input/In2"),
                     QStringLiteral("HDMI 4K Input/In3")}),
        QStringLiteral("Succeed Succeed Succeed"));
    // Each card must hold the MCU file's version, although only one write was made for all three.
    for (const Model::s_InputCardVersion &card : simulated()->firmwareVersion().inputCards)
        QCOMPARE(card.pairs[0].version, std::string("1.8.1"));
    // Three items: the main controller, the HDMI group and the RJ45 output. The ten types are
    // their 5, 2 and 3 components; the group's two count once, not once per card.
    QCOMPARE(page.loaderRun().itemCount(), 3);
    QCOMPARE(page.loaderRun().typeCount(), 10);
    QVERIFY(core.statusTexts().contains(QStringLiteral("Update HDMI 4K Input successful!")));
    // Every write succeeded, yet In2 did not come back: the run did not upgrade the device.
    QCOMPARE(core.statusMessages().last().strText, QStringLiteral("update completed; In2 did not come back"));
    QVERIFY(page.upgradeFailed());
    verifyReleased(page);
}

void tst_FirmwareUpgradeRun::partlyCheckedGroupRunsCardByCard()
{
    SiteBuilder site;
    addStandardDevice(site).addSlot(2, 1, HdmiModel);
    const std::unique_ptr<FirmwareUpgrade> pPage = openPage(site, writeStandardPackage());
    QVERIFY(pPage);
    FirmwareUpgrade &page = *pPage;
    PageProbe::advanceCheckBox(page)->click();
    QTreeWidget *pTree = treeOf(page);
    // Entries start out checked, so each of these clicks removes something from the run. In1 and
    // In3 remain.
    click(pTree, entry(pTree, QStringLiteral("Main Controller")));
    click(pTree, entry(pTree, QStringLiteral("HDMI 4K Input/In2")));
    click(pTree, entry(pTree, QStringLiteral("RJ45 Output")));
    QCOMPARE(checkOf(entry(pTree, QStringLiteral("HDMI 4K Input"))), QStringLiteral("partial"));

    QList<ModalAnswerer::Record> boxes;
    run(PageProbe::updateButton(page), {QMessageBox::AcceptRole}, boxes);
    QCOMPARE(boxTexts(boxes), runBoxes({QStringLiteral("This update is complete!")}));
    // Each card is addressed by its own slot. A single write to 255 would also have reached In2,
    // which the operator unchecked.
    QCOMPARE(PageSite::transfers(), QStringLiteral("1a@0[MCU,FPGA]=ok 1a@2[MCU,FPGA]=ok"));
    QCOMPARE(marksOf(pTree, {QStringLiteral("HDMI 4K Input/In1"), QStringLiteral("HDMI 4K Input/In3")}),
        QStringLiteral("Succeed Succeed"));
    // The tree page was shown: the whole-device indicator stays where it was.
    QCOMPARE(PageProbe::part<NDiamondsProgressCtr>(page)->value(), 0);
    verifyReleased(page);
}

void tst_FirmwareUpgradeRun::offlineCardIsNotWritten_data()
{
    QTest::addColumn<QStringList>("clicks"); // on the tree page; none: "Machine Update"
    QTest::addColumn<QString>("transfers");

    // The main controller is written too in this row, but the column holds only the end of the
    // transfers, which is how the test compares it.
    QTest::newRow("the whole device: the group with an offline card is written card by card")
        << QStringList() << QStringLiteral("1a@0[MCU,FPGA]=ok 1a@2[MCU,FPGA]=ok 3a@8[MCU,FPGA-A,FPGA-B]=ok");
    // Every entry starts checked: the clicks leave In1 and In2.
    QTest::newRow("the offline card checked with another one") << QStringList {
        QStringLiteral("Main Controller"), QStringLiteral("HDMI 4K Input/In3"),
        QStringLiteral("RJ45 Output")} << QStringLiteral("1a@0[MCU,FPGA]=ok");
}

// The site reports In2 offline: the plan names it as not written, no write reaches it, and the run
// ends amber, naming it, as a run that did not upgrade the device.
void tst_FirmwareUpgradeRun::offlineCardIsNotWritten()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, transfers);
    SiteBuilder site;
    // The last argument makes the card offline from the start, unlike the one in
    // wholeGroupSharesOneTransfer(), which is lost only after its write.
    addStandardDevice(site).addSlot(2, 1, HdmiModel, false);
    const std::unique_ptr<FirmwareUpgrade> pPage = openPage(site, writeStandardPackage());
    QVERIFY(pPage);
    FirmwareUpgrade &page = *pPage;
    QPushButton *pButton = PageProbe::machineUpdateButton(page);
    if (!clicks.isEmpty()) {
        PageProbe::advanceCheckBox(page)->click();
        for (const QString &path : clicks)
            click(treeOf(page), entry(treeOf(page), path));
        pButton = PageProbe::updateButton(page);
    }

    QList<ModalAnswerer::Record> boxes;
    // The second answer is for the exception box, which appears although every write that was made
    // succeeded.
    run(pButton, {QMessageBox::AcceptRole, QMessageBox::YesRole}, boxes);
    QCOMPARE(boxTexts(boxes),
        runBoxes({QStringLiteral("This update is complete!"), QStringLiteral("Upgrade exception!")}));
    QVERIFY2(
        boxes.at(0).strInformativeText.contains(QLatin1String("HDMI 4K Input In2: offline: not written")),
        qPrintable(boxes.at(0).strInformativeText));
    // The confirmation lists what will be written, part by part. In2 may appear there as not
    // written, but not with a component of its own.
    QVERIFY(!boxes.at(0).strInformativeText.contains(QLatin1String("HDMI 4K Input In2 MCU")));
    const QString written = PageSite::transfers();
    QVERIFY2(written.endsWith(transfers), qPrintable(written));
    // Two addresses would reach In2: its own slot 1, and 255 for the whole group. Neither may
    // occur.
    QVERIFY2(!written.contains(QLatin1String("1a@1")) && !written.contains(QLatin1String("1a@255")),
        qPrintable(written));

    const RecordingCore::StatusMessage last = core.statusMessages().last();
    QCOMPARE(last.strText, QStringLiteral("update completed; In2 not written (offline)"));
    QCOMPARE(last.color, QColor(0xe6, 0x9a, 0x00));
    QVERIFY(page.upgradeFailed());
    QStringList notWritten;
    for (const QJsonValue &value : page.property("rollCall").toJsonArray()) {
        const QJsonObject part = value.toObject();
        const QString path
            = part.value(QStringLiteral("path")).toVariant().toStringList().join(QLatin1Char('/'));
        // The path ends in the component, as in "HDMI 4K Input/In2/MCU"; the slash after In2
        // limits the match to the parts of that card.
        if (path.startsWith(QLatin1String("HDMI 4K Input/In2/"))) {
            QCOMPARE(part.value(QStringLiteral("changed")).toBool(), false);
            notWritten.append(part.value(QStringLiteral("state")).toString());
        } else {
            // What the package holds no version of is not read; the rest is upgraded.
            const QString state = part.value(QStringLiteral("state")).toString();
            QVERIFY2(
                state == QLatin1String("upgraded") || state == QLatin1String("not read"), qPrintable(path));
        }
    }
    // Exactly two parts are expected for In2. Comparing the whole list also fails when the roll
    // call leaves the card out altogether.
    QCOMPARE(notWritten, (QStringList {QStringLiteral("not written"), QStringLiteral("not written")}));
    verifyReleased(page);
}

void tst_FirmwareUpgradeRun::writesOnlyWhatTheTreeShows_data()
{
    // A module is given as model id and component names, "0x1A:MCU,FPGA". The transfers are
    // compared in full here, so an extra write fails the row just as a lacking one does.
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<QStringList>("clicks"); // on the tree page; none: "Machine Update"
    QTest::addColumn<QString>("transfers");

    // The RJ45 card in the expansion slot has no FPGA-B, the two others have.
    QTest::newRow("a group whose cards differ is written card by card")
        << QStringList {QStringLiteral("0x2101:MCU"), QStringLiteral("0x1A:MCU,FPGA"),
               QStringLiteral("0x3A:FPGA_B")}
        << QStringList()
        << QStringLiteral("2101@0[MCU]=ok 1a@255[MCU,FPGA]=ok 3a@8[FPGA-B]=ok 3a@9[FPGA-B]=ok");
    // The first click on the HDMI group unchecks it and the second checks it again. The other two
    // groups are clicked once and drop out, so the only write is the one component the package
    // holds for HDMI.
    QTest::newRow("a group clicked twice writes what the package has")
        << QStringList {QStringLiteral("0x2101:MCU,FontLib,ImageLib,FPGA,Back_MCU"),
               QStringLiteral("0x1A:MCU"), QStringLiteral("0x3A:MCU")}
        << QStringList {QStringLiteral("Main Controller"), QStringLiteral("RJ45 Output"),
               QStringLiteral("HDMI 4K Input"), QStringLiteral("HDMI 4K Input")}
        << QStringLiteral("1a@255[MCU]=ok");
    // None of the RJ45 cards has an ARM component, so no 3a transfer is made, and the run still
    // completes.
    QTest::newRow("a card whose module matches none of its components is not written") << QStringList {
        QStringLiteral("0x2101:MCU"), QStringLiteral("0x1A:MCU,FPGA"),
        QStringLiteral("0x3A:ARM")} << QStringList() << QStringLiteral("2101@0[MCU]=ok 1a@255[MCU,FPGA]=ok");
}

// The loader writes to the device exactly what the tree shows checked, card by card wherever the
// cards of a group are not checked alike.
void tst_FirmwareUpgradeRun::writesOnlyWhatTheTreeShows()
{
    QFETCH(QStringList, modules);
    QFETCH(QStringList, clicks);
    QFETCH(QString, transfers);

    SiteBuilder site;
    // Together with slot 8 this makes three RJ45 cards. Slot 12 is the expansion slot, whose card
    // has no FPGA-B.
    addStandardDevice(site).addSlot(3, 9, Rj45Model).addSlot(3, 12, Rj45Model);
    // Shares the counter with writeStandardPackage(), so the two never use the same folder.
    PackageBuilder package(packageDir.filePath(QStringLiteral("package%1").arg(++nPackage)));
    PageSite::addModules(package, modules);
    QVERIFY(package.write());
    const std::unique_ptr<FirmwareUpgrade> pPage = openPage(site, package.path());
    QVERIFY(pPage);
    FirmwareUpgrade &page = *pPage;
    QPushButton *pButton = PageProbe::machineUpdateButton(page);
    if (!clicks.isEmpty()) {
        PageProbe::advanceCheckBox(page)->click();
        for (const QString &path : clicks)
            click(treeOf(page), entry(treeOf(page), path));
        pButton = PageProbe::updateButton(page);
    }

    QList<ModalAnswerer::Record> boxes;
    run(pButton, {QMessageBox::AcceptRole}, boxes);
    QCOMPARE(boxTexts(boxes), runBoxes({QStringLiteral("This update is complete!")}));
    QCOMPARE(PageSite::transfers(), transfers);
    verifyReleased(page);
}

void tst_FirmwareUpgradeRun::refusedStarts_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QStringList>("boxes");
    // The tool bar states recorded during the start. An empty list means the start was refused
    // before the page locked anything; false then true means it was locked and released again.
    QTest::addColumn<QList<bool>>("locks");

    const QString confirm = QStringLiteral("Are you sure to upgrade?");
    QTest::newRow("confirmation declined")
        << QStringLiteral("decline") << QStringList {confirm} << QList<bool>();
    QTest::newRow("no package") << QStringLiteral(
        "no package") << QStringList {confirm, QStringLiteral("There is no upgrade for the upgrade package!")}
                                << QList<bool>();
    // Nothing is shown after the confirmation when the device has left the list: the start just
    // ends.
    QTest::newRow("device gone from the list")
        << QStringLiteral("gone") << QStringList {confirm} << QList<bool>();
    QTest::newRow("device offline") << QStringLiteral(
        "offline") << QStringList {confirm, QStringLiteral("The current device is not online!")}
                                    << QList<bool> {false, true};
    QTest::newRow("nothing checked") << QStringLiteral("nothing checked")
                                     << QStringList {confirm, QStringLiteral("There is no upgrade option!")}
                                     << QList<bool> {false, true};
}

void tst_FirmwareUpgradeRun::refusedStarts()
{
    QFETCH(QString, situation);
    QFETCH(QStringList, boxes);
    QFETCH(QList<bool>, locks);

    SiteBuilder site;
    addStandardDevice(site);
    QVERIFY(site.load());
    // openPage() is not used here, because the row without a package needs a page that has never
    // browsed to one.
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    if (situation != QLatin1String("no package"))
        browse(page, writeStandardPackage());
    // The site is cleared only after the page was built on it, so the page still shows a device
    // that no longer exists.
    if (situation == QLatin1String("gone"))
        Model::SiteFile::clear();
    if (situation == QLatin1String("offline"))
        Model::DeviceList::instance()->getDevices().at(0)->setDeviceOnlineFlag(false);
    if (situation == QLatin1String("nothing checked")) {
        PageProbe::advanceCheckBox(page)->click();
        // Everything starts checked, so one click on the top entry is meant to leave nothing to
        // write.
        click(treeOf(page), treeOf(page)->topLevelItem(0));
    }
    // Drops what opening the page and browsing recorded, so the tool bar states compared below
    // come from the start alone.
    core.clear();

    ModalAnswerer answerer;
    answerer.clickButton(
        situation == QLatin1String("decline") ? QStringLiteral("No") : QStringLiteral("Yes"));
    // Starts at 1 because box 0 is the confirmation, answered above. A row with only the
    // confirmation queues nothing more.
    for (int i = 1; i < boxes.size(); ++i)
        answerer.clickButton(QMessageBox::AcceptRole);
    // The slot is called directly, because click() does nothing on a disabled button; the refusal
    // is reached whatever state the button is in.
    page.slot_singleUpdateButClicked();
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    QCOMPARE(boxTexts(answerer.records()), boxes);
    QCOMPARE(core.mainToolBarStates(), locks);
    // Once confirmed, an upgrade that does not start has not upgraded the device.
    QCOMPARE(page.property("upgradeFailed").toBool(), situation != QLatin1String("decline"));
    QVERIFY(!page.bRunActive());
    QVERIFY(!page.bUpgrading());
    QVERIFY(!loader()->isRunning());
}

// The host activates the page again, or changes its language, while a run is being started: the
// page keeps what the operator chose until the run has ended.
void tst_FirmwareUpgradeRun::noResetWhileStarting()
{
    SiteBuilder site;
    addStandardDevice(site);
    // A second device that is not the active one gives the selector a choice, so the check at the
    // end can tell which device the page settled on.
    PageSite::addProcessor(
        site, QStringLiteral("Stage B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN-B"));
    QVERIFY(site.load());
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    browse(page, writeStandardPackage());
    // This choice is the marker of the test: building the page anew clears it, as the end of the
    // test shows.
    PageProbe::advanceCheckBox(page)->click();
    QVERIFY(PageProbe::advanceCheckBox(page)->isChecked());
    // The start stops at the link check, with its box open.
    Model::DeviceList::instance()->getDevices().at(0)->setDeviceOnlineFlag(false);

    ModalAnswerer answerer;
    bool bKeptWhileStarting = false;
    // Called while the box is still open, so the lambda runs in the middle of the page's start. It
    // is also called for the confirmation, which the text comparison skips.
    connect(&answerer, &ModalAnswerer::dialogShown, this, [&](QWidget *pModal) {
        const auto *pBox = qobject_cast<QMessageBox *>(pModal);
        if (!pBox || pBox->text() != QLatin1String("The current device is not online!"))
            return;
        QVERIFY(page.bUpgrading());
        page.activate();
        // Lets the event loop handle anything activate() may have put off before the language
        // change follows.
        QTest::qWait(10);
        page.retranslate();
        bKeptWhileStarting = PageProbe::advanceCheckBox(page)->isChecked() && page.bDeviceReady()
            && entry(treeOf(page), QStringLiteral("HDMI 4K Input/In3"));
        // The answer is queued only now, after the checks, so the box cannot close and end the
        // start before they are done.
        answerer.clickButton(QMessageBox::AcceptRole);
    });
    answerer.clickButton(QStringLiteral("Yes"));
    PageProbe::updateButton(page)->click();
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    QCOMPARE(boxTexts(answerer.records()), runBoxes({QStringLiteral("The current device is not online!")}));
    // The flag starts as false, so this also fails when the box never appeared and the lambda
    // checked nothing.
    QVERIFY(bKeptWhileStarting);
    QVERIFY(!page.bUpgrading());

    // Ended: the next activation builds the page anew, on the host's active device.
    page.activate();
    // Waits instead of checking at once, since the rebuild may need the event loop.
    QTRY_VERIFY(!PageProbe::advanceCheckBox(page)->isChecked());
    const QComboBox *pSelector = PageProbe::deviceSelector(page);
    QCOMPARE(pSelector->currentData(FirmwareCfg::Constants::DEVICE_INFO_ROLE)
                 .toStringList()
                 .value(FirmwareCfg::Constants::DEVICE_INFO_SERIAL_NUMBER),
        QStringLiteral("SN-A"));
}

// The page goes while its sequencer waits for the loader's result: the sequencer ends with it, and
// what the loader reports later reaches nothing.
void tst_FirmwareUpgradeRun::destroyedWhileTheSequencerWaits()
{
    SiteBuilder site;
    addStandardDevice(site).addLoadFault(
        {{QStringLiteral("modelId"), MainModel}, {QStringLiteral("stallAtPercent"), 0}});
    site.timing(QStringLiteral("loaderTimeOutMs"), 3000);
    std::unique_ptr<FirmwareUpgrade> pPage = openPage(site, writeStandardPackage());
    QVERIFY(pPage);

    ModalAnswerer answerer;
    // Only the confirmation gets an answer: the page is destroyed before the run has a result, so
    // no other box is expected.
    answerer.clickButton(QStringLiteral("Yes"));
    PageProbe::machineUpdateButton(*pPage)->click();
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    QTRY_VERIFY(pPage->loaderRun().hasCurrentItem() && loader()->isRunning());
    QElapsedTimer destruction;
    destruction.start();
    pPage.reset();
    // The loader would wait 3 s for the silent device. Staying under 2 s shows that destroying the
    // page did not wait for the loader to give up.
    QVERIFY(destruction.elapsed() < 2000);
    // The page is gone, so this must open no box and touch nothing of it. The transfer itself may
    // still be running; cleanup() aborts it.
    emit loader()->signal_upDataResult(true);
    QTest::qWait(50);
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc code has
// to be included here, after the definition.
QTEST_MAIN(tst_FirmwareUpgradeRun)
#include "tst_firmwareupgrade_run.moc"
