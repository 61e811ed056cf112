/*
 * Drives the firmware upgrade page's component tree with clicks and checks which entries end up
 * checked and which show a progress bar. A test loads a simulated site with one processor, shows
 * the page, browses to a package generated for a chosen list of modules, and then clicks entries
 * found by their path in the tree. Expected results are strings holding path, check state and bar,
 * so a data row can state a whole tree situation as text. The last test also starts real upgrade
 * runs, answering their dialogs, and reads the marks left on the bars. The load program and the
 * site are global, so they are reset after each test.
 */
#include "pagesite.h"
#include "upgradetreeprobe.h"

#include <firmwarecfg/firmwareupgrade.h>
#include <firmwarecfg/logic/nupdataconfig.h>
#include <firmwarecfg/nprogressbarctr.h>
#include <support/packagebuilder.h>
#include <support/recordingcore.h>
#include <support/sitebuilder.h>

#include <device/operationinterface.h>
#include <device/sitefile.h>
#include <loadprogram/nloadprogram.h>

#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using FirmwareCfg::Internal::FirmwareUpgrade;
using FirmwareCfg::Internal::NProgressBarCtr;
using namespace FirmwareCfg::Constants;
using namespace UpgradeTreeProbe;

namespace {

// "path=check bar|nobar".
QString stateOf(const QTreeWidget *pTree, QTreeWidgetItem *pItem)
{
    // The three-argument arg() replaces all markers in one pass, so nothing inside a path can be
    // taken for a marker. A partly checked slot gives for example "DVI Input/In2=partial bar".
    return QStringLiteral("%1=%2 %3")
        .arg(pathOf(pItem), checkOf(pItem),
            barShown(pTree, pItem) ? QStringLiteral("bar") : QStringLiteral("nobar"));
}

// Returns an empty string both for an entry without a bar widget and for a bar without a label, so
// an empty result alone does not tell whether a bar is shown; barShown answers that.
QString barTextOf(const QTreeWidget *pTree, QTreeWidgetItem *pItem)
{
    const QWidget *pBar = pTree->itemWidget(pItem, TREE_PROGRESS_COLUMN);
    const QLabel *pLabel = pBar ? pBar->findChild<QLabel *>() : nullptr;
    return pLabel ? pLabel->text() : QString();
}

} // namespace

// The recorder, the package directory and the counter live as long as the test object and are
// shared by all tests and rows, while each test creates its own page.
class tst_FirmwareUpgradeSelection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void clicks_data();
    void clicks();
    void otherColumnsAndDisabledEntriesTakeNoClick();
    void laterPackageEnablesTheEntriesItCovers();
    void barMarks();

private:
    // Decides both how the device is configured and what browse() writes: a package through
    // PackageBuilder for Loader, a single .img file for Network. Both sides must get the same
    // value, which is why preparePage() passes it on.
    enum class Path { Loader, Network };
    // Hall A: HDMI 4K inputs in slots 0 and 2, a DVI input in 1, RJ45 outputs in 8 and in the expansion
    // slot 12, the package of those modules browsed to. A network-path Hall A has an ARM controller
    // and takes an image.
    void preparePage(FirmwareUpgrade &page, const QStringList &modules, Path path = Path::Loader,
        const QJsonObject &loadFault = QJsonObject());
    // Writes a package of those modules and browses to it as an operator does.
    void browse(FirmwareUpgrade &page, const QStringList &modules, Path path = Path::Loader);

    RecordingCore core;
    QTemporaryDir packageDir;
    // Numbers the package names and is never reset, so no two packages share a name in packageDir,
    // even when one page browses twice.
    int nPackage = 0;
};

void tst_FirmwareUpgradeSelection::initTestCase()
{
    // Redirects the standard locations to test directories, so a run does not touch the user's own
    // settings and data.
    QStandardPaths::setTestModeEnabled(true);
    // A failure here makes Qt Test skip the test functions, as none of them could write its
    // package.
    QVERIFY(packageDir.isValid());
}

void tst_FirmwareUpgradeSelection::cleanup()
{
    // Runs after every test function and every data row, including failed ones. The page is a
    // local of the test and already gone by now, but a load still running would go on into the
    // next row, so it is stopped before the site is cleared.
    OperationInterface::instance()->loadProgramInstance()->abort();
    Model::SiteFile::clear();
}

// Builds the site, shows the page and browses to the package, leaving the tree in the state the
// match gives it. Clicks made afterwards therefore start from what the package covers, not from an
// empty tree.
void tst_FirmwareUpgradeSelection::preparePage(
    FirmwareUpgrade &page, const QStringList &modules, Path path, const QJsonObject &loadFault)
{
    SiteBuilder site;
    PageSite::addCatalogue(site);
    site.timing(QStringLiteral("replyDelayMs"), 10);
    // The second number is the slot and the third the module id that the package strings use. Slot
    // 0 becomes In1, 1 In2, 2 In3, 8 Out1 and 12 Exp, so 0x1A covers In1 and In3 together, and
    // 0x3A covers Out1 and Exp.
    SiteBuilder::DeviceEntry &device = PageSite::addProcessor(site)
                                           .set(QStringLiteral("active"), true)
                                           .addSlot(2, 0, 0x1A)
                                           .addSlot(2, 1, 0x1B)
                                           .addSlot(2, 2, 0x1A)
                                           .addSlot(3, 8, 0x3A)
                                           .addSlot(3, 12, 0x3A);
    if (path == Path::Network)
        device.config(QStringLiteral("upgradeMode"), 1).config(QStringLiteral("controllerType"), 1);
    // An empty object, the default, means that loads succeed without an injected fault.
    if (!loadFault.isEmpty())
        device.addLoadFault(loadFault);
    // The device reference points into the builder, so all configuration and faults have to be set
    // before this call.
    QVERIFY(site.load());
    PageSite::showAndActivate(page);

    browse(page, modules, path);
}

void tst_FirmwareUpgradeSelection::browse(FirmwareUpgrade &page, const QStringList &modules, Path path)
{
    // The counter is raised first, so the first package is named 1 and the next 2.
    const QString name = packageDir.filePath(QString::number(++nPackage));
    if (path == Path::Network) {
        QVERIFY(PageSite::writeImage(name + QStringLiteral(".img"), modules));
        PageSite::browse(page, name + QStringLiteral(".img"));
        return;
    }
    PackageBuilder package(name);
    PageSite::addModules(package, modules);
    QVERIFY(package.write());
    PageSite::browse(page, package.path());
}

// Each row gives the modules as "id:component,component", the paths to click in order, and the
// expected entry states. Entries a row does not name are not checked.
void tst_FirmwareUpgradeSelection::clicks_data()
{
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<bool>("bNetwork");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("states"); // the entries named, after the clicks

    // Two modules cover their cards only in part: 0x1B lists no FPGA, which leaves In2 partial,
    // and 0x3A lists no FPGA-B, which leaves Out1 partial but Exp checked. A group shows whether
    // its slots agree: DVI Input is checked although its only slot is partial, and RJ45 Output,
    // with one partial and one checked slot, is partial.
    const QStringList modules {QStringLiteral("0x2101:MCU,FontLib,ImageLib,FPGA,Back_MCU"),
        QStringLiteral("0x1A:MCU,FPGA"), QStringLiteral("0x1B:MCU"), QStringLiteral("0x3A:MCU,FPGA_A")};

    // The RJ45 cards differ (the expansion card has no FPGA-B), so neither their group nor the root
    // is checked.
    QTest::newRow("as matched") << modules << false << QStringList()
                                << QStringList {QStringLiteral("Component=partial nobar"),
                                       QStringLiteral("Main Controller=checked bar"),
                                       QStringLiteral("DVI Input=checked nobar"),
                                       QStringLiteral("DVI Input/In2=partial bar"),
                                       QStringLiteral("DVI Input/In2/FPGA=unchecked nobar"),
                                       QStringLiteral("RJ45 Output/Out1=partial bar"),
                                       QStringLiteral("RJ45 Output/Exp=checked bar")};
    // The end state equals the one right after the match: In2/FPGA stays unchecked because 0x1B
    // does not list it, and the differing RJ45 cards keep the root partial.
    QTest::newRow("root checks everything, then the package decides")
        << modules << false << QStringList {QStringLiteral("Component"), QStringLiteral("Component")}
        << QStringList {QStringLiteral("Component=partial nobar"),
               QStringLiteral("Main Controller/FPGA=checked bar"),
               QStringLiteral("HDMI 4K Input/In3=checked bar"), QStringLiteral("DVI Input/In2=partial bar"),
               QStringLiteral("DVI Input/In2/FPGA=unchecked nobar"),
               QStringLiteral("RJ45 Output=partial nobar")};
    // With only the MCU listed for 0x3A, Out1 and Exp are both partial. Their group therefore
    // counts as checked and so does the root, which lets a single click uncheck it.
    const QStringList alike {modules.at(0), modules.at(1), modules.at(2), QStringLiteral("0x3A:MCU")};
    QTest::newRow("unchecking the root unchecks everything")
        << alike << false << QStringList {QStringLiteral("Component")}
        << QStringList {QStringLiteral("Component=unchecked nobar"),
               QStringLiteral("Main Controller=unchecked nobar"),
               QStringLiteral("Main Controller/MCU=unchecked nobar"),
               QStringLiteral("HDMI 4K Input=unchecked nobar"),
               QStringLiteral("HDMI 4K Input/In1=unchecked nobar"),
               QStringLiteral("HDMI 4K Input/In3/FPGA=unchecked nobar"),
               QStringLiteral("RJ45 Output/Exp/MCU=unchecked nobar")};
    // The same modules in an image, for the ARM controller of a network-path device.
    const QStringList imageModules
        = QStringList {QStringLiteral("0x2101:ARM,FPGA,Back_FPGA,Back_MCU")} + modules.mid(1);
    // The first click takes the controller's FPGA out, so the root is partial with other entries
    // still checked. On this path that click on the root clears the tree. The image list replaces
    // only the controller's module and keeps the three card modules.
    QTest::newRow("network: root with entries checked unchecks everything")
        << imageModules << true
        << QStringList {QStringLiteral("Main Controller/FPGA"), QStringLiteral("Component")}
        << QStringList {QStringLiteral("Component=unchecked nobar"),
               QStringLiteral("Main Controller=unchecked nobar"),
               QStringLiteral("HDMI 4K Input/In1=unchecked nobar"),
               QStringLiteral("RJ45 Output/Exp=unchecked nobar")};
    // Only the controller is checked by the loop; the match then decides each slot, and a group whose
    // slots it leaves mixed is partial.
    QTest::newRow("network: root with nothing checked takes the controller and what the package covers whole")
        << imageModules << true << QStringList {QStringLiteral("Component"), QStringLiteral("Component")}
        << QStringList {QStringLiteral("Main Controller=checked bar"),
               QStringLiteral("HDMI 4K Input=checked nobar"), QStringLiteral("DVI Input=checked nobar"),
               QStringLiteral("RJ45 Output=partial nobar"), QStringLiteral("RJ45 Output/Exp=checked bar"),
               QStringLiteral("Component=partial nobar")};
    // Clicked twice: unchecked, then checked again on what the package has for each card.
    QTest::newRow("a group checks what the package provides")
        << modules << false << QStringList {QStringLiteral("DVI Input"), QStringLiteral("DVI Input")}
        << QStringList {QStringLiteral("DVI Input=checked nobar"),
               QStringLiteral("DVI Input/In2=partial bar"), QStringLiteral("DVI Input/In2/MCU=checked bar"),
               QStringLiteral("DVI Input/In2/FPGA=unchecked nobar")};
    // The RJ45 module has no FPGA-B: Out1 is partial, the expansion card (without FPGA-B) checked.
    QTest::newRow("a group whose cards differ is partial, also after its click")
        << modules << false << QStringList {QStringLiteral("RJ45 Output"), QStringLiteral("RJ45 Output")}
        << QStringList {QStringLiteral("RJ45 Output=partial nobar"),
               QStringLiteral("RJ45 Output/Out1=partial bar"),
               QStringLiteral("RJ45 Output/Out1/FPGA-B=unchecked nobar"),
               QStringLiteral("RJ45 Output/Exp=checked bar")};
    // The click on In1 is carried over to In3 because the group is checked. Both cards keep just
    // their FPGA and are partial in the same way, so the group itself stays checked.
    QTest::newRow("unchecking a component in a checked group does so on every card")
        << modules << false << QStringList {QStringLiteral("HDMI 4K Input/In1/MCU")}
        << QStringList {QStringLiteral("HDMI 4K Input=checked nobar"),
               QStringLiteral("HDMI 4K Input/In1=partial bar"),
               QStringLiteral("HDMI 4K Input/In1/MCU=unchecked nobar"),
               QStringLiteral("HDMI 4K Input/In3=partial bar"),
               QStringLiteral("HDMI 4K Input/In3/MCU=unchecked nobar"),
               QStringLiteral("HDMI 4K Input/In3/FPGA=checked bar")};
    // Works only because the group is still checked after the first click: the second one is
    // carried over to In3 as well, and both cards are complete again.
    QTest::newRow("checking it again does so on every card")
        << modules << false
        << QStringList {QStringLiteral("HDMI 4K Input/In1/MCU"), QStringLiteral("HDMI 4K Input/In1/MCU")}
        << QStringList {QStringLiteral("HDMI 4K Input=checked nobar"),
               QStringLiteral("HDMI 4K Input/In1=checked bar"),
               QStringLiteral("HDMI 4K Input/In3=checked bar"),
               QStringLiteral("HDMI 4K Input/In3/MCU=checked bar")};
    // The first click unchecks the whole group. From then on a component click stays on its own
    // card, so In1 gets its FPGA, In3 gets nothing, and the mixed slots make the group partial.
    QTest::newRow("a component on one card of an unchecked group leaves the other card")
        << modules << false
        << QStringList {QStringLiteral("HDMI 4K Input"), QStringLiteral("HDMI 4K Input/In1/FPGA")}
        << QStringList {QStringLiteral("HDMI 4K Input=partial nobar"),
               QStringLiteral("HDMI 4K Input/In1=partial bar"),
               QStringLiteral("HDMI 4K Input/In1/FPGA=checked bar"),
               QStringLiteral("HDMI 4K Input/In3=unchecked nobar"),
               QStringLiteral("HDMI 4K Input/In3/FPGA=unchecked nobar"),
               QStringLiteral("Component=partial nobar")};
    // Starts from the end state of the row above. The third click fills In3 too, which had nothing
    // checked, and adds the MCU that In1 lacked.
    QTest::newRow("a partially checked group clicked becomes checked with everything below")
        << modules << false
        << QStringList {QStringLiteral("HDMI 4K Input"), QStringLiteral("HDMI 4K Input/In1/FPGA"),
               QStringLiteral("HDMI 4K Input")}
        << QStringList {QStringLiteral("HDMI 4K Input=checked nobar"),
               QStringLiteral("HDMI 4K Input/In3=checked bar"),
               QStringLiteral("HDMI 4K Input/In3/MCU=checked bar"),
               QStringLiteral("HDMI 4K Input/In1/MCU=checked bar")};
    // In2 is already partial from the match, with the MCU alone. The click must not add the FPGA,
    // which 0x1B does not list.
    QTest::newRow("a slot checked by the user takes what its module lists")
        << modules << false << QStringList {QStringLiteral("DVI Input/In2")}
        << QStringList {QStringLiteral("DVI Input/In2=partial bar"),
               QStringLiteral("DVI Input/In2/MCU=checked bar"),
               QStringLiteral("DVI Input/In2/FPGA=unchecked nobar")};
    // The package has a module for the controller, but its only component, ARM, is not an entry of
    // a controller on the loader path, so a click has nothing to check.
    QTest::newRow("an entry whose module lists none of its components stays unchecked")
        << QStringList {QStringLiteral("0x2101:ARM")} << false
        << QStringList {QStringLiteral("Main Controller")}
        << QStringList {QStringLiteral("Main Controller=unchecked nobar"),
               QStringLiteral("Main Controller/MCU=unchecked nobar")};
    // Out1 keeps its partial state, so the group is partial rather than unchecked.
    QTest::newRow("unchecking a slot unchecks its components")
        << modules << false << QStringList {QStringLiteral("RJ45 Output/Exp")}
        << QStringList {QStringLiteral("RJ45 Output/Exp=unchecked nobar"),
               QStringLiteral("RJ45 Output/Exp/MCU=unchecked nobar"),
               QStringLiteral("RJ45 Output=partial nobar")};
    // The module lists five controller components. Unchecking one leaves the entry partial, with
    // its bar still shown, and the root follows.
    QTest::newRow("the controller's components decide its state")
        << modules << false << QStringList {QStringLiteral("Main Controller/FPGA")}
        << QStringList {QStringLiteral("Main Controller=partial bar"),
               QStringLiteral("Main Controller/FPGA=unchecked nobar"),
               QStringLiteral("Component=partial nobar")};
}

// Runs one row on a fresh page. Each entry is looked up just before its click, and a path that is
// not in the tree fails with its name instead of clicking nothing.
void tst_FirmwareUpgradeSelection::clicks()
{
    QFETCH(QStringList, modules);
    QFETCH(bool, bNetwork);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, states);
    FirmwareUpgrade page;
    preparePage(page, modules, bNetwork ? Path::Network : Path::Loader);
    QTreeWidget *pTree = treeOf(page);
    for (const QString &path : clicks) {
        QTreeWidgetItem *pItem = entry(pTree, path);
        QVERIFY2(pItem, qPrintable(path));
        click(pTree, pItem);
    }
    for (const QString &expected : states) {
        // The path is the text before the equals sign, "DVI Input/In2" in "DVI Input/In2=partial
        // bar"; the comparison then uses the whole string, which stateOf() builds again from the
        // entry.
        QTreeWidgetItem *pItem = entry(pTree, expected.section(QLatin1Char('='), 0, 0));
        QVERIFY2(pItem, qPrintable(expected));
        QCOMPARE(stateOf(pTree, pItem), expected);
    }
}

void tst_FirmwareUpgradeSelection::otherColumnsAndDisabledEntriesTakeNoClick()
{
    FirmwareUpgrade page;
    preparePage(page, {QStringLiteral("0x2101:MCU")});
    QTreeWidget *pTree = treeOf(page);
    QTreeWidgetItem *pMain = entry(pTree, QStringLiteral("Main Controller"));
    // Changing the check state in code emits no itemClicked, so the component below stays as it
    // was. Were the click in the version column handled, the controller's unchecked state would be
    // passed down and the MCU would lose its check.
    pMain->setCheckState(TREE_NAME_COLUMN, Qt::Unchecked);
    emit pTree->itemClicked(pMain, TREE_VERSION_COLUMN);
    QCOMPARE(stateOf(pTree, entry(pTree, QStringLiteral("Main Controller/MCU"))),
        QStringLiteral("Main Controller/MCU=checked bar"));

    // The group has no module: disabled, it ignores even a click that reaches it.
    QTreeWidgetItem *pGroup = entry(pTree, QStringLiteral("HDMI 4K Input"));
    QVERIFY(pGroup->isDisabled());
    pGroup->setCheckState(TREE_NAME_COLUMN, Qt::Checked);
    // The signal is emitted directly, because a mouse click on a disabled item would not produce
    // it.
    emit pTree->itemClicked(pGroup, TREE_NAME_COLUMN);
    // The group was set to checked above, so a handled click would have gone on to its slots.
    QCOMPARE(checkOf(pGroup->child(0)), QStringLiteral("unchecked"));
}

void tst_FirmwareUpgradeSelection::laterPackageEnablesTheEntriesItCovers()
{
    FirmwareUpgrade page;
    preparePage(page, {QStringLiteral("0x2101:MCU")});
    QTreeWidget *pTree = treeOf(page);
    // Makes sure the entry really starts disabled, otherwise the checks after the second package
    // would prove nothing.
    QVERIFY(entry(pTree, QStringLiteral("HDMI 4K Input/In1"))->isDisabled());

    // The second package replaces the first on the same page, and it must bring the controller's
    // module again along with the one for both HDMI cards.
    browse(page, {QStringLiteral("0x2101:MCU"), QStringLiteral("0x1A:MCU,FPGA")});
    for (const QString &path : {QStringLiteral("HDMI 4K Input"), QStringLiteral("HDMI 4K Input/In1"),
             QStringLiteral("HDMI 4K Input/In1/FPGA"), QStringLiteral("HDMI 4K Input/In3")}) {
        QVERIFY2(!entry(pTree, path)->isDisabled(), qPrintable(path));
        // Compares only what follows the equals sign. The group is expected as "checked nobar" and
        // the slots and the component as "checked bar", since groups carry no bar.
        QCOMPARE(stateOf(pTree, entry(pTree, path)).section(QLatin1Char('='), 1),
            QStringLiteral("checked ")
                + (path == QLatin1String("HDMI 4K Input") ? QStringLiteral("nobar") : QStringLiteral("bar")));
    }
    // One card alone can be picked again.
    click(pTree, entry(pTree, QStringLiteral("HDMI 4K Input/In3")));
    // Unlike a component click, a click on a slot in a checked group is not carried over to the
    // other card: In3 loses its check, In1 keeps it, and the group turns partial.
    QCOMPARE(stateOf(pTree, entry(pTree, QStringLiteral("HDMI 4K Input/In3"))),
        QStringLiteral("HDMI 4K Input/In3=unchecked nobar"));
    QCOMPARE(checkOf(entry(pTree, QStringLiteral("HDMI 4K Input"))), QStringLiteral("partial"));
}

// A run marks what it wrote: an item and its checked components, never a group, an unchecked
// component or an entry the package does not cover; the next run starts them from 0 %.
void tst_FirmwareUpgradeSelection::barMarks()
{
    FirmwareUpgrade page;
    // There is no module for the controller, so that entry is not covered. The fault makes loads
    // for model 0x3A report failure, so one run yields both successful and failed cards.
    preparePage(page,
        {QStringLiteral("0x1B:MCU"), QStringLiteral("0x1A:MCU,FPGA"), QStringLiteral("0x3A:MCU")},
        Path::Loader, {{QStringLiteral("modelId"), 0x3A}, {QStringLiteral("resultFalse"), true}});
    QTreeWidget *pTree = treeOf(page);
    QTreeWidgetItem *pSlot = entry(pTree, QStringLiteral("DVI Input/In2"));
    QTreeWidgetItem *pOutput = entry(pTree, QStringLiteral("RJ45 Output/Out1"));
    QTreeWidgetItem *pGroup = entry(pTree, QStringLiteral("HDMI 4K Input"));
    // In2 has to be partial, so that the run has a slot with one written and one unchecked
    // component.
    QCOMPARE(checkOf(pSlot), QStringLiteral("partial"));
    // The order matters, as the expected marks are compared by position: two entries of In1, two
    // of In2, then two of Out1, the card that fails.
    const QList<QTreeWidgetItem *> written {pGroup->child(0), pGroup->child(0)->child(1), pSlot,
        entry(pTree, QStringLiteral("DVI Input/In2/MCU")), pOutput,
        entry(pTree, QStringLiteral("RJ45 Output/Out1/MCU"))};
    const QList<QTreeWidgetItem *> unmarked {entry(pTree, QStringLiteral("DVI Input/In2/FPGA")),
        entry(pTree, QStringLiteral("RJ45 Output/Out1/FPGA-A")), pGroup,
        entry(pTree, QStringLiteral("Main Controller"))};
    // Joins the bar texts with spaces in list order. An entry without text still takes its place,
    // so a lost mark shows up as a difference.
    const auto marks = [&](const QList<QTreeWidgetItem *> &items) {
        QStringList texts;
        for (QTreeWidgetItem *pItem : items)
            texts.append(barTextOf(pTree, pItem));
        return texts.join(QLatin1Char(' '));
    };

    // The second run begins with the first one's Succeed and Error marks on the bars, so only
    // there does the 0% check prove that old marks are reset.
    for (int nRun = 0; nRun < 2; ++nRun) {
        // Created anew for each run, so that the record count starts at zero and two means this
        // run's confirmation and result dialogs.
        ModalAnswerer answerer(20000);
        answerer.clickButton(QStringLiteral("Yes"));
        answerer.clickButton(QMessageBox::AcceptRole);
        // Both answers are queued before this click, because the confirmation is modal and is
        // answered while click() is still running.
        PageProbe::machineUpdateButton(page)->click();
        // Confirmed: what the run writes starts from nothing, before any record comes.
        QCOMPARE(marks(written), QStringLiteral("0% 0% 0% 0% 0% 0%"));
        // Waits for both conditions, since the end of the upgrade alone does not show that the
        // result dialog has been answered.
        QTRY_VERIFY_WITH_TIMEOUT(!page.bUpgrading() && answerer.records().size() == 2, 15000);
        QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
        // The single failing card type decides the overall message, although the other cards are
        // marked Succeed.
        QCOMPARE(answerer.text(), QStringLiteral("The upgrade failed!"));
        QCOMPARE(marks(written), QStringLiteral("Succeed Succeed Succeed Succeed Error Error"));
        for (QTreeWidgetItem *pUnmarked : unmarked) {
            QVERIFY2(!barShown(pTree, pUnmarked), qPrintable(pathOf(pUnmarked)));
            // The text is checked as well as the visibility, because a bar that is not shown can
            // still have a label holding a mark.
            QVERIFY(barTextOf(pTree, pUnmarked) != QLatin1String("Error"));
            QVERIFY(barTextOf(pTree, pUnmarked) != QLatin1String("Succeed"));
        }
    }
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// after the class.
QTEST_MAIN(tst_FirmwareUpgradeSelection)
#include "tst_firmwareupgrade_selection.moc"
