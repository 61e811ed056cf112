/*
 * Checks the component tree of the upgrade page: which entries it builds for a device's controller
 * and cards, what a package lets the operator pick, what a run then writes, and which versions the
 * labels show. The tests load a simulated site, show the page on it and read the tree back, often
 * as short strings that are compared with a table row. Versions can come from the build, a fresh
 * read of the device or the record the host holds, and the version tests give these different
 * values to tell them apart. The site and the loader are shared by the whole process, so cleanup()
 * resets them.
 */
#include "pagesite.h"
#include "upgradetreeprobe.h"

#include <firmwarecfg/firmwareupgrade.h>
#include <support/packagebuilder.h>
#include <support/recordingcore.h>
#include <support/sitebuilder.h>
#include <zephon/scripting/modalanswerer.h>

#include <device/device.h>
#include <device/devicelist.h>
#include <device/operationinterface.h>
#include <device/sitefile.h>
#include <loadprogram/nloadprogram.h>
#include <widgets/waitingdialog.h>

#include <QComboBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using FirmwareCfg::Internal::FirmwareUpgrade;
using namespace FirmwareCfg::Constants;
using namespace UpgradeTreeProbe;

namespace {

// "type:pos:modelId" for each slot, in slot-list order.
void addSlots(SiteBuilder::DeviceEntry &device, const QStringList &slotTexts)
{
    // "2:3:0x1A" becomes addSlot(2, 3, 0x1A). Base 0 lets toInt() accept the 0x prefix of the
    // model id. Text that is not a number turns into 0 without notice, and at() needs all three
    // fields to be there.
    for (const QString &slotText : slotTexts) {
        const QStringList parts = slotText.split(QLatin1Char(':'));
        device.addSlot(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt(nullptr, 0));
    }
}

// The tree in one line: "Main Controller[MCU,FPGA] | HDMI 4K Input{In1[MCU,FPGA],In3[MCU,FPGA]}".
QString shapeOf(const QTreeWidgetItem *pItem)
{
    // Children are rendered first and then wrapped in their parent's name: MCU and FPGA give
    // In1[MCU,FPGA], around which the group then puts its braces.
    QStringList children;
    for (int i = 0; i < pItem->childCount(); ++i)
        children.append(shapeOf(pItem->child(i)));
    // Any entry without children is its bare name, so Component at the top level looks like a
    // leaf.
    if (children.isEmpty())
        return pItem->text(TREE_NAME_COLUMN);
    // Braces stand for a group of slots, square brackets for an item with components, so comparing
    // the strings also notices an entry of the wrong kind.
    const bool bGroup = kindOf(pItem) == QLatin1String(KIND_GROUP);
    return pItem->text(TREE_NAME_COLUMN)
        + (bGroup ? QStringLiteral("{%1}") : QStringLiteral("[%1]")).arg(children.join(QLatin1Char(',')));
}

QString shapeOf(const QTreeWidget *pTree)
{
    QStringList tops;
    for (int i = 0; i < pTree->topLevelItemCount(); ++i)
        tops.append(shapeOf(pTree->topLevelItem(i)));
    return tops.join(QStringLiteral(" | "));
}

// "check enabled|disabled bar|nobar" of an entry.
QString stateOf(const QTreeWidget *pTree, QTreeWidgetItem *pItem)
{
    // For example "partial enabled bar" for a slot of which the package provides only some
    // components.
    return QStringLiteral("%1 %2 %3")
        .arg(checkOf(pItem), pItem->isDisabled() ? QStringLiteral("disabled") : QStringLiteral("enabled"),
            barShown(pTree, pItem) ? QStringLiteral("bar") : QStringLiteral("nobar"));
}

} // namespace

// Every test loads a site of its own, since cleanup() removes the loaded one; the page is a local
// of the test and is gone by then.
class tst_FirmwareUpgradeTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void shape_data();
    void shape();
    void entriesAsBuilt();
    void records();
    void packageMatch_data();
    void packageMatch();
    void versionTexts_data();
    void versionTexts();
    void offlineDeviceShowsUnknownController();
    void detectVersionRereadsTheDevice();
    void detectVersionFailureKeepsTheLabels();
    void detectVersionOnAnOfflineDevice();
    void refreshKeepsTheControllersLayout_data();
    void refreshKeepsTheControllersLayout();

private:
    // Browses to the package as an operator does.
    void usePackage(FirmwareUpgrade &page, PackageBuilder &package);
    // Gives the host's own object, so a change to its firmware record or online flag is what the
    // page finds next. Null when no device has that SN.
    static std::shared_ptr<Model::Device> device(const QString &sn);
    // Presses "Update", confirms, accepts the result and returns the plan the confirmation showed
    // once the run has ended.
    static void runChecked(FirmwareUpgrade &page, QString &plan);

    // cleanup() leaves its records alone, so a test that compares status texts has to clear it
    // first.
    RecordingCore core;
    // Shared by all tests and rows, so each package needs a path of its own inside it.
    QTemporaryDir packageDir;
};

void tst_FirmwareUpgradeTree::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // When this fails, QtTest runs none of the test functions, instead of letting the package
    // tests fail one by one.
    QVERIFY(packageDir.isValid());
}

void tst_FirmwareUpgradeTree::cleanup()
{
    // A test that failed halfway may leave a run going. It is stopped before the site is cleared,
    // so that the loader does not go on while its device is taken away.
    OperationInterface::instance()->loadProgramInstance()->abort();
    Model::SiteFile::clear();
}

void tst_FirmwareUpgradeTree::runChecked(FirmwareUpgrade &page, QString &plan)
{
    // The answers are given in order: "Yes", found by its text, for the confirmation, then the
    // accept button of the result box.
    ModalAnswerer answerer(20000);
    answerer.clickButton(QStringLiteral("Yes"));
    answerer.clickButton(QMessageBox::AcceptRole);
    PageProbe::updateButton(page)->click();
    // Both conditions are needed: the second record does not say that the page has ended the run,
    // and bUpgrading() is false before the run has begun as well.
    QTRY_VERIFY_WITH_TIMEOUT(answerer.records().size() == 2 && !page.bUpgrading(), 15000);
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    QCOMPARE(answerer.text(), QStringLiteral("This update is complete!"));
    // first() is the confirmation, while text() above belongs to the last box. The plan goes out
    // by reference because the QtTest macros contain a bare return and so need a function
    // returning void.
    plan = answerer.records().first().strInformativeText;
}

std::shared_ptr<Model::Device> tst_FirmwareUpgradeTree::device(const QString &sn)
{
    for (const std::shared_ptr<Model::Device> &pDevice : Model::DeviceList::instance()->getDevices()) {
        if (pDevice->getSN() == sn)
            return pDevice;
    }
    return nullptr;
}

void tst_FirmwareUpgradeTree::usePackage(FirmwareUpgrade &page, PackageBuilder &package)
{
    // The package has to be on disk before the page browses to it; if writing fails, the browse is
    // not tried.
    QVERIFY(package.write());
    PageSite::browse(page, package.path());
}

void tst_FirmwareUpgradeTree::shape_data()
{
    // slotSpecs is in the form addSlots() reads, shape in the form shapeOf() writes. A
    // controllerType of 0 gives the standard controller, 1 the ARM one.
    QTest::addColumn<QStringList>("slotSpecs");
    QTest::addColumn<int>("controllerType");
    QTest::addColumn<int>("coreMcu");
    QTest::addColumn<QString>("shape");

    // The device's own part of the tree; the rows with the standard controller append their groups
    // to it.
    const QString standard
        = QStringLiteral("Component | Main Controller[MCU,FontLib,ImageLib,FPGA,Back-MCU]");
    QTest::newRow("no cards") << QStringList() << 0 << 0 << standard;
    QTest::newRow("ARM main controller")
        << QStringList() << 1 << 0
        << QStringLiteral("Component | Main Controller[ARM,FPGA,Back-FPGA,Back-MCU]");
    // Positions 3, 1 and 0 become In4, In2 and In1. The groups are sorted, DVI before HDMI, but
    // slots within a group keep the list's order, so In4 stands before In1.
    QTest::newRow("input groups by name, slots in slot-list order")
        << QStringList {QStringLiteral("2:3:0x1A"), QStringLiteral("2:1:0x1B"), QStringLiteral("2:0:0x1A")}
        << 0 << 0
        << standard
            + QStringLiteral(" | DVI Input{In2[MCU,FPGA]} | HDMI 4K Input{In4[MCU,FPGA],In1[MCU,FPGA]}");
    // The outputs come first in the list and still follow the input group in the tree. Position 8
    // is Out1; position 12 is named Exp and has no FPGA-B, although its card is the same model as
    // the one in Out1.
    QTest::newRow("outputs after inputs, an expansion slot without FPGA-B")
        << QStringList {QStringLiteral("3:8:0x3A"), QStringLiteral("3:12:0x3A"), QStringLiteral("2:0:0x1A")}
        << 0 << 0
        << standard
            + QStringLiteral(
                " | HDMI 4K Input{In1[MCU,FPGA]} | RJ45 Output{Out1[MCU,FPGA-A,FPGA-B],Exp[MCU,FPGA-A]}");
    // With coreMcu at 1 this card gains MCU-Core, between MCU and FPGA-A. The next row has the
    // same card with the value at 0 and expects no such entry.
    QTest::newRow("core MCU card with the flag")
        << QStringList {QStringLiteral("3:9:0x784C")} << 0 << 1
        << standard + QStringLiteral(" | Fiber Output{Out2[MCU,MCU-Core,FPGA-A,FPGA-B]}");
    QTest::newRow("core MCU card without the flag")
        << QStringList {QStringLiteral("3:9:0x784C")} << 0 << 0
        << standard + QStringLiteral(" | Fiber Output{Out2[MCU,FPGA-A,FPGA-B]}");
    // Slot types 6, 1 and 5 are shown as type 3 is: positions 12 and 13 are both Exp without
    // FPGA-B, position 11 is Out4 (11 - 8 + 1) with it. These groups are ordered by name as well,
    // not by slot type or position.
    QTest::newRow("auxiliary, expansion and second output type are output groups")
        << QStringList {QStringLiteral("6:13:0x60"), QStringLiteral("1:12:0x70"), QStringLiteral("5:11:0x3A")}
        << 0 << 0
        << standard
            + QStringLiteral(" | Audio Board{Exp[MCU,FPGA-A]} | Genlock{Exp[MCU,FPGA-A]} | RJ45 "
                             "Output{Out4[MCU,FPGA-A,FPGA-B]}");
    // 0x99 is not in the catalogue, so its group has an empty name and its shape starts with a
    // bare brace; the slot is still listed. The other two cards have a known model, so it is their
    // slot types, 4 and 0, that keep them out.
    QTest::newRow("uncatalogued card under an empty name, other slot types not shown")
        << QStringList {QStringLiteral("2:0:0x99"), QStringLiteral("4:1:0x1A"), QStringLiteral("0:2:0x1A")}
        << 0 << 0 << standard + QStringLiteral(" | {In1[MCU,FPGA]}");
}

void tst_FirmwareUpgradeTree::shape()
{
    QFETCH(QStringList, slotSpecs);
    QFETCH(int, controllerType);
    QFETCH(int, coreMcu);
    QFETCH(QString, shape);
    SiteBuilder site;
    PageSite::addCatalogue(site);
    // The slots are added through this reference, which has to happen before load() makes devices
    // of the description.
    SiteBuilder::DeviceEntry &device = PageSite::addProcessor(site)
                                           .set(QStringLiteral("active"), true)
                                           .config(QStringLiteral("controllerType"), controllerType)
                                           .config(QStringLiteral("coreMcu"), coreMcu);
    addSlots(device, slotSpecs);
    QVERIFY(site.load());

    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    // Comes first, so that a page that never got ready fails here and not with a puzzling
    // difference in shape.
    QVERIFY(page.bDeviceReady());
    QCOMPARE(shapeOf(treeOf(page)), shape);
    QCOMPARE(treeOf(page)->columnCount(), 4);
}

void tst_FirmwareUpgradeTree::entriesAsBuilt()
{
    SiteBuilder site;
    PageSite::addCatalogue(site);
    // One input and one output card are enough to give an example of each kind of entry that is
    // looked up below.
    PageSite::addProcessor(site).set(QStringLiteral("active"), true).addSlot(2, 0, 0x1A).addSlot(3, 8, 0x3A);
    QVERIFY(site.load());
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    QTreeWidget *pTree = treeOf(page);

    // The page checks everything it has built; without a package nothing can be picked.
    for (QTreeWidgetItem *pItem : entries(pTree))
        QVERIFY2(checkOf(pItem) == QLatin1String("checked"), qPrintable(pathOf(pItem)));
    for (int i = 0; i < pTree->topLevelItemCount(); ++i)
        QVERIFY(pTree->topLevelItem(i)->isDisabled());

    // The main controller and a slot are the same kind, as both own components. Component is a
    // kind of its own, and a group merely holds slots.
    const QHash<QString, const char *> kinds {{QStringLiteral("Component"), KIND_ROOT},
        {QStringLiteral("Main Controller"), KIND_ITEM_ROOT},
        {QStringLiteral("Main Controller/FPGA"), KIND_COMPONENT},
        {QStringLiteral("HDMI 4K Input"), KIND_GROUP}, {QStringLiteral("HDMI 4K Input/In1"), KIND_ITEM_ROOT},
        {QStringLiteral("HDMI 4K Input/In1/MCU"), KIND_COMPONENT},
        {QStringLiteral("RJ45 Output"), KIND_GROUP},
        {QStringLiteral("RJ45 Output/Out1/FPGA-B"), KIND_COMPONENT}};
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) {
        QTreeWidgetItem *pItem = entry(pTree, it.key());
        // An entry that is missing gives null; the check names its path before the pointer is
        // used.
        QVERIFY2(pItem, qPrintable(it.key()));
        QCOMPARE(kindOf(pItem), QLatin1String(it.value()));
        QCOMPARE(pItem->textAlignment(TREE_NAME_COLUMN), int(Qt::AlignLeft | Qt::AlignVCenter));
    }
    // Every item and component has a bar, and a version label as the root has.
    QTreeWidgetItem *pRoot = pTree->topLevelItem(0);
    QCOMPARE(kindOf(pRoot), QLatin1String(KIND_ROOT));
    for (QTreeWidgetItem *pItem : entries(pTree)) {
        const QString path = pathOf(pItem);
        const bool bOwnsBar = kindOf(pItem) == QLatin1String(KIND_ITEM_ROOT)
            || kindOf(pItem) == QLatin1String(KIND_COMPONENT);
        QVERIFY2(barShown(pTree, pItem) == bOwnsBar, qPrintable(path));
        // A group has neither bar nor label, so labelOf() is null for it. The root has a label but
        // no bar, which is why it is added to the right-hand side.
        QVERIFY2(bool(labelOf(pTree, pItem)) == (bOwnsBar || pItem == pRoot), qPrintable(path));
        // The property is asked for on the labels that carry a version; the root's label holds a
        // fixed title instead.
        if (bOwnsBar)
            QVERIFY(labelOf(pTree, pItem)->property("FirmwareUpgradeLabel").toBool());
    }
    QCOMPARE(labelOf(pTree, pRoot)->text(), QStringLiteral("  Version"));
}

// Each slot has a record of its own, also where two slots of one group show the same name: a
// run writes the card checked, at its own position, and its components with it.
void tst_FirmwareUpgradeTree::records()
{
    SiteBuilder site;
    PageSite::addCatalogue(site);
    site.timing(QStringLiteral("replyDelayMs"), 10);
    PageSite::addProcessor(site)
        .set(QStringLiteral("active"), true)
        .addSlot(2, 1, 0x1A)
        .addSlot(3, 12, 0x3A)
        .addSlot(3, 13, 0x3A);
    QVERIFY(site.load());
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    PackageBuilder package(packageDir.filePath(QStringLiteral("records")));
    // Package labels have an underscore where the tree has a hyphen: Back_MCU serves Back-MCU and
    // FPGA_A serves FPGA-A. The 0x3A module is complete for both expansion cards, as these have no
    // FPGA-B.
    PageSite::addModules(package,
        {QStringLiteral("0x2101:MCU,FontLib,ImageLib,FPGA,Back_MCU"), QStringLiteral("0x1A:MCU,FPGA"),
            QStringLiteral("0x3A:MCU,FPGA_A")});
    usePackage(page, package);
    PageProbe::advanceCheckBox(page)->click();
    QTreeWidget *pTree = treeOf(page);
    QTreeWidgetItem *pGroup = entry(pTree, QStringLiteral("RJ45 Output"));
    // The name cannot tell the two cards apart, but the order can: child(0) is the card at
    // position 12, child(1) the one at 13.
    QCOMPARE(pGroup->child(0)->text(TREE_NAME_COLUMN), QStringLiteral("Exp"));
    QCOMPARE(pGroup->child(1)->text(TREE_NAME_COLUMN), QStringLiteral("Exp"));

    // The second "Exp" alone, by one of its components: the group's other card stays out.
    click(pTree, pTree->topLevelItem(0));
    // The click on Component has cleared all checks, so the MCU of the card at position 13 is now
    // the one part picked.
    click(pTree, pGroup->child(1)->child(0));
    QCOMPARE(checkOf(pGroup->child(0)), QStringLiteral("unchecked"));
    QString plan;
    runChecked(page, plan);
    // Read as: model 0x3a at position 13, part MCU, written with success. A record found by its
    // shown name could have led to position 12 instead.
    QCOMPARE(PageSite::transfers(), QStringLiteral("3a@13[MCU]=ok"));
    // The line break pins the name to the start of a plan line, which is made of group, slot and
    // component.
    QVERIFY2(plan.contains(QLatin1String("\nRJ45 Output Exp MCU: ")), qPrintable(plan));
    QVERIFY2(plan.contains(QLatin1String("To be written (1 parts, ")), qPrintable(plan));

    // Then the first, with the rest of the device.
    click(pTree, pTree->topLevelItem(0));
    // The click on Component has checked everything again; this one takes the card at position 13
    // back out, as it was dealt with in the first run.
    click(pTree, pGroup->child(1));
    runChecked(page, plan);
    // transfers() still lists the first run, so that entry heads the expected text. The second run
    // adds the controller at position 0, In2 at 1 and the expansion card at 12, and does not write
    // position 13 again.
    QCOMPARE(PageSite::transfers(),
        QStringLiteral("3a@13[MCU]=ok 2101@0[MCU,FontLib,ImageLib,FPGA,Back-MCU]=ok 1a@1[MCU,FPGA]=ok "
                       "3a@12[MCU,FPGA-A]=ok"));
    // The controller belongs to no group, so its plan lines start with its own name, while a
    // slot's lines start with the group.
    for (const char *line : {"Main Controller MCU: ", "HDMI 4K Input In2 FPGA: ", "RJ45 Output Exp FPGA-A: "})
        QVERIFY2(plan.contains(QLatin1String(line)), qPrintable(plan));
}

void tst_FirmwareUpgradeTree::packageMatch_data()
{
    // packageMatch() gives every row the same device: 0x1A cards at 0 and 2 (In1 and In3) and 0x3A
    // cards at 8 and 12 (Out1 and Exp). A state is written as stateOf() gives it.
    QTest::addColumn<QStringList>("modules"); // "modelId:LABEL,LABEL"
    QTest::addColumn<QStringList>("states"); // "path=state"

    const QString full = QStringLiteral("0x2101:MCU,FontLib,ImageLib,FPGA,Back_MCU");
    // Exp is fully checked although the module also holds FPGA_B, which that slot lacks: what
    // counts is whether the entry's own components are provided, not whether the whole module is
    // used.
    QTest::newRow("everything provided")
        << QStringList {full, QStringLiteral("0x1A:MCU,FPGA"), QStringLiteral("0x3A:MCU,FPGA_A,FPGA_B")}
        << QStringList {QStringLiteral("Component=checked enabled nobar"),
               QStringLiteral("Main Controller=checked enabled bar"),
               QStringLiteral("HDMI 4K Input=checked enabled nobar"),
               QStringLiteral("RJ45 Output/Out1/FPGA-B=checked enabled bar"),
               QStringLiteral("RJ45 Output/Exp=checked enabled bar")};
    // Both inputs miss FPGA in the same way. Each is partial, but their group is checked, because
    // a group's state tells whether its slots agree and not whether they are complete.
    QTest::newRow("a component the module lacks is unchecked and disabled")
        << QStringList {full, QStringLiteral("0x1A:MCU")}
        << QStringList {QStringLiteral("HDMI 4K Input/In1=partial enabled bar"),
               QStringLiteral("HDMI 4K Input/In1/MCU=checked enabled bar"),
               QStringLiteral("HDMI 4K Input/In1/FPGA=unchecked disabled nobar"),
               QStringLiteral("HDMI 4K Input=checked enabled nobar"),
               QStringLiteral("Component=partial enabled nobar")};
    // The missing module reaches all the way down: group, slots and components are unchecked,
    // disabled and without bars. The controller is fully provided and keeps its checks, which
    // leaves Component partial.
    QTest::newRow("a card model without module disables its group")
        << QStringList {full}
        << QStringList {QStringLiteral("HDMI 4K Input=unchecked disabled nobar"),
               QStringLiteral("HDMI 4K Input/In3=unchecked disabled nobar"),
               QStringLiteral("HDMI 4K Input/In3/MCU=unchecked disabled nobar"),
               QStringLiteral("Main Controller/Back-MCU=checked enabled bar"),
               QStringLiteral("Component=partial enabled nobar")};
    // FPGA_Golden does not stand in for FPGA, and fontlib differs from FontLib in case, so MCU is
    // the one label that finds its component.
    QTest::newRow("labels are matched exactly")
        << QStringList {QStringLiteral("0x2101:MCU,FPGA_Golden,fontlib")}
        << QStringList {QStringLiteral("Main Controller=partial enabled bar"),
               QStringLiteral("Main Controller/MCU=checked enabled bar"),
               QStringLiteral("Main Controller/FontLib=unchecked disabled nobar"),
               QStringLiteral("Main Controller/FPGA=unchecked disabled nobar")};
    // Not the same as a missing module: the package does have the controller's model, so the entry
    // stays enabled. Its single label, ARM, is no part of the standard controller, so nothing gets
    // checked and no bar is shown.
    QTest::newRow("a module with none of the components leaves its entry unchecked")
        << QStringList {QStringLiteral("0x2101:ARM")}
        << QStringList {QStringLiteral("Main Controller=unchecked enabled nobar"),
               QStringLiteral("Component=unchecked enabled nobar")};
    // Out1 has FPGA-B, the expansion slot has not: the cards differ, and so the group is partial.
    QTest::newRow("slots of a group with different coverage make the group partial")
        << QStringList {full, QStringLiteral("0x3A:MCU,FPGA_A")}
        << QStringList {QStringLiteral("RJ45 Output/Out1=partial enabled bar"),
               QStringLiteral("RJ45 Output/Exp=checked enabled bar"),
               QStringLiteral("RJ45 Output=partial enabled nobar")};
    // Out1 misses FPGA-A and FPGA-B, Exp misses FPGA-A alone. Both end up partial, and that equal
    // state is enough for the group to be checked.
    QTest::newRow("slots of a group with the same coverage make it checked")
        << QStringList {full, QStringLiteral("0x3A:MCU")}
        << QStringList {QStringLiteral("RJ45 Output/Out1=partial enabled bar"),
               QStringLiteral("RJ45 Output/Exp=partial enabled bar"),
               QStringLiteral("RJ45 Output=checked enabled nobar")};
}

void tst_FirmwareUpgradeTree::packageMatch()
{
    QFETCH(QStringList, modules);
    QFETCH(QStringList, states);
    SiteBuilder site;
    PageSite::addCatalogue(site);
    PageSite::addProcessor(site)
        .set(QStringLiteral("active"), true)
        .addSlot(2, 0, 0x1A)
        .addSlot(2, 2, 0x1A)
        .addSlot(3, 8, 0x3A)
        .addSlot(3, 12, 0x3A);
    QVERIFY(site.load());
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);

    // Naming the package after the row keeps the rows from picking up each other's files in the
    // shared directory.
    PackageBuilder package(packageDir.filePath(QString::fromLatin1(QTest::currentDataTag())));
    PageSite::addModules(package, modules);
    usePackage(page, package);

    QTreeWidget *pTree = treeOf(page);
    for (const QString &expected : states) {
        // The path is what stands before the equals sign, as in "HDMI 4K Input/In1=partial enabled
        // bar". The comparison puts it back in front, so that a failure shows which entry differs.
        const QString path = expected.section(QLatin1Char('='), 0, 0);
        QTreeWidgetItem *pItem = entry(pTree, path);
        QVERIFY2(pItem, qPrintable(path));
        QCOMPARE(path + QLatin1Char('=') + stateOf(pTree, pItem), expected);
    }
}

void tst_FirmwareUpgradeTree::versionTexts_data()
{
    // version is the label's text and brief its tooltip, both with two leading spaces. The numbers
    // come from the site in versionTexts(), where no two are alike, so a label that reads the
    // wrong pair gives itself away.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("brief");

    QTest::newRow("main controller") << "Main Controller"
                                     << "  V2.0.3"
                                     << "  brief 2.0.3";
    QTest::newRow("controller MCU is MC1") << "Main Controller/MCU"
                                           << "  V2.0.4"
                                           << "  brief 2.0.4";
    // Tree order and pair order differ here: the tree has FontLib before ImageLib, but the second
    // pair, 1.2.0, is ImageLib's and the third, 1.4.0, is FontLib's.
    QTest::newRow("ImageLib is MC2") << "Main Controller/ImageLib"
                                     << "  V1.2.0"
                                     << "  brief 1.2.0";
    QTest::newRow("FontLib is MC3") << "Main Controller/FontLib"
                                    << "  V1.4.0"
                                    << "  brief 1.4.0";
    // Comes from the second backplane pair. The fourth main control pair, 3.1.7, must stay unused
    // with this controller; it is the ARM controller that takes its FPGA version from there, as
    // refreshKeepsTheControllersLayout() shows.
    QTest::newRow("standard FPGA is BP2") << "Main Controller/FPGA"
                                          << "  V1.1.3"
                                          << "  brief 1.1.3";
    QTest::newRow("Back-MCU is BP1") << "Main Controller/Back-MCU"
                                     << "  V1.1.2"
                                     << "  brief 1.1.2";
    // A slot shows its card's own version, 3.0, but has no brief for it, so the text is known
    // while the tooltip is not. The main controller has both.
    QTest::newRow("input slot") << "HDMI 4K Input/In1"
                                << "  V3.0"
                                << "  Unknown";
    QTest::newRow("input FPGA is IN2") << "HDMI 4K Input/In1/FPGA"
                                       << "  V3.0.4"
                                       << "  brief 3.0.4";
    // The site has two entries for this card, 3.0 and 3.1. The build takes the first, a refresh
    // the last; detectVersionRereadsTheDevice() relies on that difference.
    QTest::newRow("first of two entries at build") << "HDMI 4K Input/In1/MCU"
                                                   << "  V3.0.1"
                                                   << "  brief 3.0.1";
    // The card's pairs 5.1, 5.2 and 5.3 are OUT1 to OUT3, so FPGA-A shows the third and MCU-Core
    // the second.
    QTest::newRow("output FPGA-A is OUT3") << "Fiber Output/Out2/FPGA-A"
                                           << "  V5.3"
                                           << "  brief 5.3";
    QTest::newRow("output MCU-Core is OUT2") << "Fiber Output/Out2/MCU-Core"
                                             << "  V5.2"
                                             << "  brief 5.2";
    // The three pairs leave none for FPGA-B, the last of this card's four components.
    QTest::newRow("missing pair") << "Fiber Output/Out2/FPGA-B"
                                  << "  Unknown"
                                  << "  Unknown";
    // In2 is in the slot list and so in the tree, but no version entry was added for its card.
    QTest::newRow("card without entry") << "DVI Input/In2/MCU"
                                        << "  Unknown"
                                        << "  Unknown";
}

void tst_FirmwareUpgradeTree::versionTexts()
{
    QFETCH(QString, path);
    QFETCH(QString, version);
    QFETCH(QString, brief);
    SiteBuilder site;
    PageSite::addCatalogue(site);
    // In each block or card entry the block's own version comes first and its pairs follow in
    // order, so 2.0.4 is the first main control pair. coreMcu has to be 1, or Out2 would have no
    // MCU-Core entry for its row to find.
    PageSite::addProcessor(site)
        .set(QStringLiteral("active"), true)
        .config(QStringLiteral("coreMcu"), 1)
        .addSlot(2, 0, 0x1A)
        .addSlot(2, 1, 0x1B)
        .addSlot(3, 9, 0x784C)
        .setBlock(QStringLiteral("mainControl"), QStringLiteral("2.0.3"),
            {QStringLiteral("2.0.4"), QStringLiteral("1.2.0"), QStringLiteral("1.4.0"),
                QStringLiteral("3.1.7")})
        .setBlock(QStringLiteral("backplane"), QStringLiteral("1.1"),
            {QStringLiteral("1.1.2"), QStringLiteral("1.1.3")})
        .addCardVersion(QStringLiteral("inputCards"), 0x1A, 0, QStringLiteral("3.0"),
            {QStringLiteral("3.0.1"), QStringLiteral("3.0.4")})
        .addCardVersion(QStringLiteral("inputCards"), 0x1A, 0, QStringLiteral("3.1"),
            {QStringLiteral("3.1.1"), QStringLiteral("3.1.4")})
        .addCardVersion(QStringLiteral("outputCards"), 0x784C, 9, QStringLiteral("5.0"),
            {QStringLiteral("5.1"), QStringLiteral("5.2"), QStringLiteral("5.3")});
    QVERIFY(site.load());
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    QTreeWidgetItem *pItem = entry(treeOf(page), path);
    QVERIFY(pItem);
    QCOMPARE(labelOf(treeOf(page), pItem)->text(), version);
    QCOMPARE(labelOf(treeOf(page), pItem)->toolTip(), brief);
}

void tst_FirmwareUpgradeTree::offlineDeviceShowsUnknownController()
{
    SiteBuilder site;
    PageSite::addCatalogue(site);
    PageSite::addProcessor(site)
        .set(QStringLiteral("active"), true)
        .addSlot(2, 0, 0x1A)
        .setBlock(QStringLiteral("mainControl"), QStringLiteral("2.0.3"), {QStringLiteral("2.0.4")})
        .addCardVersion(
            QStringLiteral("inputCards"), 0x1A, 0, QStringLiteral("4.0"), {QStringLiteral("4.0.1")});
    // This device has the same input card at position 0, so the same paths exist for both devices
    // and an old text could be carried over unnoticed. A version 1.0 is set for it too, yet
    // Unknown is expected because it is offline.
    PageSite::addProcessor(
        site, QStringLiteral("Hall B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN-B"))
        .set(QStringLiteral("online"), false)
        .addSlot(2, 0, 0x1A)
        .setBlock(QStringLiteral("mainControl"), QStringLiteral("1.0"), {QStringLiteral("1.0.1")});
    QVERIFY(site.load());
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    QTreeWidget *pTree = treeOf(page);
    // Proves that the label held a version before the switch; without this the Unknown texts below
    // would say little.
    QCOMPARE(
        labelOf(pTree, entry(pTree, QStringLiteral("HDMI 4K Input/In1")))->text(), QStringLiteral("  V4.0"));

    // The offline device's entries show nothing of the device chosen before it.
    PageProbe::deviceSelector(page)->setCurrentIndex(1);
    for (const QString &path : {QStringLiteral("Main Controller"), QStringLiteral("Main Controller/MCU"),
             QStringLiteral("HDMI 4K Input/In1"), QStringLiteral("HDMI 4K Input/In1/MCU")}) {
        // The entries are looked up again after the switch, as pointers into the first device's
        // tree may not have survived it.
        QCOMPARE(labelOf(pTree, entry(pTree, path))->text(), QStringLiteral("  Unknown"));
        QCOMPARE(labelOf(pTree, entry(pTree, path))->toolTip(), QStringLiteral("  Unknown"));
    }
}

void tst_FirmwareUpgradeTree::detectVersionRereadsTheDevice()
{
    SiteBuilder site;
    PageSite::addCatalogue(site);
    // Two entries for the same card at position 0 let the slot's label tell a build (3.0) from a
    // refresh (3.1).
    PageSite::addProcessor(site)
        .set(QStringLiteral("active"), true)
        .addSlot(2, 0, 0x1A)
        .setBlock(QStringLiteral("mainControl"), QStringLiteral("2.0.3"), {QStringLiteral("2.0.4")})
        .addCardVersion(
            QStringLiteral("inputCards"), 0x1A, 0, QStringLiteral("3.0"), {QStringLiteral("3.0.1")})
        .addCardVersion(
            QStringLiteral("inputCards"), 0x1A, 0, QStringLiteral("3.1"), {QStringLiteral("3.1.1")});
    QVERIFY(site.load());
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    QTreeWidget *pTree = treeOf(page);
    // Both pointers are used again after the click, so the refresh has to write into the labels
    // the tree already has and must not replace them.
    QLabel *pSlotLabel = labelOf(pTree, entry(pTree, QStringLiteral("HDMI 4K Input/In1")));
    QLabel *pMcuLabel = labelOf(pTree, entry(pTree, QStringLiteral("Main Controller/MCU")));
    QCOMPARE(pSlotLabel->text(), QStringLiteral("  V3.0"));
    QCOMPARE(pMcuLabel->text(), QStringLiteral("  V2.0.4"));
    // What the host last read is no longer what the device runs.
    device(QStringLiteral("SN-A"))->setFirmwareVersion({});

    PageProbe::detectVersionButton(page)->click();
    // A refresh from the emptied record would give Unknown here. One that did nothing would pass
    // this line but not the next, where the slot must go from 3.0 to 3.1. There is no wait, so the
    // read has to be over when click() returns.
    QCOMPARE(pMcuLabel->text(), QStringLiteral("  V2.0.4"));
    // The refresh takes the last of two entries for the slot.
    QCOMPARE(pSlotLabel->text(), QStringLiteral("  V3.1"));
    QCOMPARE(labelOf(pTree, entry(pTree, QStringLiteral("HDMI 4K Input/In1/MCU")))->text(),
        QStringLiteral("  V3.1.1"));
    // One waiting dialog in all: a refresh must not leave further ones behind as children of the
    // page.
    QVERIFY(page.findChildren<Zephon::Widgets::WaitingDialog *>().size() == 1);
}

// The operator asked for the versions: a read that fails says so, and the labels stay.
void tst_FirmwareUpgradeTree::detectVersionFailureKeepsTheLabels()
{
    SiteBuilder site;
    PageSite::addCatalogue(site);
    // The fault concerns the read that the button starts; the labels still get 2.0.3 when the tree
    // is built, and the last check depends on it.
    PageSite::addProcessor(site)
        .set(QStringLiteral("active"), true)
        .faults(QStringLiteral("versionReadFails"), true)
        .setBlock(QStringLiteral("mainControl"), QStringLiteral("2.0.3"), {QStringLiteral("2.0.4")});
    QVERIFY(site.load());
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    // The host's record changes; the labels follow only a read that succeeded.
    Model::s_FirmwareVersion stored;
    stored.mainControl.version = "1.0";
    // 1.0 differs from the 2.0.3 on the label, so a label redrawn from the host's record after the
    // failed read would be noticed.
    device(QStringLiteral("SN-A"))->setFirmwareVersion(stored);
    core.clear();
    ModalAnswerer answerer;
    answerer.clickButton(QMessageBox::AcceptRole);
    PageProbe::detectVersionButton(page)->click();
    // The box is answered while click() is still running, so no wait is needed.
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    QVERIFY2(answerer.text().startsWith(QLatin1String("The versions could not be read from the device: ")),
        qPrintable(answerer.text()));
    // The failure is reported once, with the same wording in the status bar as in the box.
    QCOMPARE(core.statusTexts(), QStringList {answerer.text()});
    QCOMPARE(core.statusMessages().last().color, QColor(Qt::red));
    // The waiting dialog went before the box came.
    QVERIFY(!page.findChild<Zephon::Widgets::WaitingDialog *>(QString(), Qt::FindDirectChildrenOnly)
                 ->isVisible());
    QCOMPARE(labelOf(treeOf(page), entry(treeOf(page), QStringLiteral("Main Controller")))->text(),
        QStringLiteral("  V2.0.3"));
}

void tst_FirmwareUpgradeTree::detectVersionOnAnOfflineDevice()
{
    SiteBuilder site;
    PageSite::addCatalogue(site);
    PageSite::addProcessor(site).set(QStringLiteral("active"), true).set(QStringLiteral("online"), false);
    QVERIFY(site.load());
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    Model::s_FirmwareVersion stored;
    stored.mainControl.version = "7.0";
    // Set after the tree was built, so 7.0 can reach the label through the refresh alone.
    device(QStringLiteral("SN-A"))->setFirmwareVersion(stored);

    PageProbe::detectVersionButton(page)->click();
    // An offline device cannot be read, so the refresh labels the host's record. Building the tree
    // is different: there an offline device shows Unknown.
    QCOMPARE(labelOf(treeOf(page), entry(treeOf(page), QStringLiteral("Main Controller")))->text(),
        QStringLiteral("  V7.0"));
    QCOMPARE(page.findChildren<Zephon::Widgets::WaitingDialog *>().size(), 1);
}

// A refresh labels the components the tree was built with, whichever path the page took.
void tst_FirmwareUpgradeTree::refreshKeepsTheControllersLayout_data()
{
    // bNetwork selects the upgrade path, fpga names the pair that the FPGA label must show: the
    // fourth main control pair with the ARM controller, the second backplane pair with the
    // standard one. A refresh with one fixed layout would show bp2 for the first kind or mc4 for
    // the second.
    QTest::addColumn<int>("controllerType");
    QTest::addColumn<bool>("bNetwork");
    QTest::addColumn<QString>("fpga");

    QTest::newRow("ARM controller, loader path") << 1 << false << QStringLiteral("mc4");
    QTest::newRow("ARM controller, network path") << 1 << true << QStringLiteral("mc4");
    QTest::newRow("standard controller, network path") << 0 << true << QStringLiteral("bp2");
}

void tst_FirmwareUpgradeTree::refreshKeepsTheControllersLayout()
{
    QFETCH(int, controllerType);
    QFETCH(bool, bNetwork);
    QFETCH(QString, fpga);
    SiteBuilder site;
    PageSite::addCatalogue(site);
    // The pairs carry names in place of numbers, so a label's text tells which pair it was read
    // from. The first main control pair is called arm, as the ARM controller has that component
    // where the standard one has MCU.
    PageSite::addProcessor(site)
        .set(QStringLiteral("active"), true)
        .config(QStringLiteral("controllerType"), controllerType)
        .config(QStringLiteral("upgradeMode"), bNetwork ? 1 : 0)
        .setBlock(QStringLiteral("mainControl"), QStringLiteral("2.0"),
            {QStringLiteral("arm"), QStringLiteral("mc2"), QStringLiteral("mc3"), QStringLiteral("mc4")})
        .setBlock(QStringLiteral("backplane"), QStringLiteral("1.0"),
            {QStringLiteral("bp1"), QStringLiteral("bp2")});
    QVERIFY(site.load());
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    // The page takes the path of the device it browses for, even when the browse is cancelled.
    ModalAnswerer answerer;
    // Scripted before the click, because the dialog is answered while click() runs.
    answerer.reject();
    PageProbe::browseButton(page)->click();
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    // The title gives away the path taken: the network path asks for a single file, the loader
    // path for a directory.
    QCOMPARE(answerer.title(),
        bNetwork ? QStringLiteral("Choose Update file!") : QStringLiteral("Choose Update files directory!"));
    QTreeWidget *pTree = treeOf(page);
    QLabel *pFpga = labelOf(pTree, entry(pTree, QStringLiteral("Main Controller/FPGA")));
    QCOMPARE(pFpga->text(), QStringLiteral("  V") + fpga);

    // Offline, the device's record is taken as the host holds it; the refresh labels it in the
    // tree's layout.
    const std::shared_ptr<Model::Device> pDevice = device(QStringLiteral("SN-A"));
    // A copy, so the changes to the pairs below reach the device only with setFirmwareVersion().
    Model::s_FirmwareVersion stored = pDevice->firmwareVersion();
    // All six pairs get the suffix, not just the expected one, so a label in the wrong layout
    // still shows its source, such as Vbp2-read where Vmc4-read is expected.
    for (Model::s_VersionPair *pPair :
        {&stored.mainControl.pairs[0], &stored.mainControl.pairs[1], &stored.mainControl.pairs[2],
            &stored.mainControl.pairs[3], &stored.backplane.pairs[0], &stored.backplane.pairs[1]})
        pPair->version += "-read";
    pDevice->setFirmwareVersion(stored);
    // Has to come before the click: an online device would be read, and the suffixed record would
    // not be what the labels show.
    pDevice->setDeviceOnlineFlag(false);
    PageProbe::detectVersionButton(page)->click();
    QCOMPARE(pFpga->text(), QStringLiteral("  V%1-read").arg(fpga));
    // Back-MCU comes from the first backplane pair with either controller, so one expectation
    // serves all rows.
    QCOMPARE(labelOf(pTree, entry(pTree, QStringLiteral("Main Controller/Back-MCU")))->text(),
        QStringLiteral("  Vbp1-read"));
}

QTEST_MAIN(tst_FirmwareUpgradeTree)
#include "tst_firmwareupgrade_tree.moc"
