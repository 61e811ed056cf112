#include "pagesite.h"
#include "upgradetreeprobe.h"

#include <firmwarecfg/firmwareupgrade.h>
#include <firmwarecfg/logic/nupdataconfig.h>
#include <support/packagebuilder.h>
#include <support/recordingcore.h>
#include <support/sitebuilder.h>
#include <zephon/scripting/modalanswerer.h>

#include <device/device.h>
#include <device/devicelist.h>
#include <device/sitefile.h>
#include <widgets/waitingdialog.h>

#include <QComboBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using FirmwareCfg::Internal::FirmwareUpgrade;
using FirmwareCfg::Internal::UpDataItem;
using namespace UpgradeTreeProbe;

namespace {

// "type:pos:modelId" for each slot, in slot-list order.
void addSlots(SiteBuilder::DeviceEntry &device, const QStringList &slotTexts)
{
    for (const QString &slotText : slotTexts) {
        const QStringList parts = slotText.split(QLatin1Char(':'));
        device.addSlot(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt(nullptr, 0));
    }
}

// The tree in one line: "Main Controller[MCU,FPGA] | HDMI 4K Input{In1[MCU,FPGA],In3[MCU,FPGA]}".
QString shapeOf(const QTreeWidgetItem *pItem)
{
    QStringList children;
    for (int i = 0; i < pItem->childCount(); ++i)
        children.append(shapeOf(pItem->child(i)));
    if (children.isEmpty())
        return pItem->text(0);
    const bool bGroup = kindOf(pItem) == QLatin1String("InOutRoot");
    return pItem->text(0)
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
    return QStringLiteral("%1 %2 %3")
        .arg(checkOf(pItem), pItem->isDisabled() ? QStringLiteral("disabled") : QStringLiteral("enabled"),
            barShown(pTree, pItem) ? QStringLiteral("bar") : QStringLiteral("nobar"));
}

} // namespace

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
    static std::shared_ptr<Model::Device> device(const QString &sn);

    RecordingCore core;
    QTemporaryDir packageDir;
};

void tst_FirmwareUpgradeTree::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(packageDir.isValid());
}

void tst_FirmwareUpgradeTree::cleanup()
{
    Model::SiteFile::clear();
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
    QVERIFY(package.write());
    PageSite::browse(page, package.path());
}

void tst_FirmwareUpgradeTree::shape_data()
{
    QTest::addColumn<QStringList>("slotSpecs");
    QTest::addColumn<int>("controllerType");
    QTest::addColumn<int>("coreMcu");
    QTest::addColumn<QString>("shape");

    const QString standard
        = QStringLiteral("Component | Main Controller[MCU,FontLib,ImageLib,FPGA,Back-MCU]");
    QTest::newRow("no cards") << QStringList() << 0 << 0 << standard;
    QTest::newRow("ARM main controller")
        << QStringList() << 1 << 0
        << QStringLiteral("Component | Main Controller[ARM,FPGA,Back-FPGA,Back-MCU]");
    QTest::newRow("input groups by name, slots in slot-list order")
        << QStringList {QStringLiteral("2:3:0x1A"), QStringLiteral("2:1:0x1B"), QStringLiteral("2:0:0x1A")}
        << 0 << 0
        << standard
            + QStringLiteral(" | DVI Input{In2[MCU,FPGA]} | HDMI 4K Input{In4[MCU,FPGA],In1[MCU,FPGA]}");
    QTest::newRow("outputs after inputs, an expansion slot without FPGA-B")
        << QStringList {QStringLiteral("3:8:0x3A"), QStringLiteral("3:12:0x3A"), QStringLiteral("2:0:0x1A")}
        << 0 << 0
        << standard
            + QStringLiteral(
                " | HDMI 4K Input{In1[MCU,FPGA]} | RJ45 Output{Out1[MCU,FPGA-A,FPGA-B],Exp[MCU,FPGA-A]}");
    QTest::newRow("core MCU card with the flag")
        << QStringList {QStringLiteral("3:9:0x784C")} << 0 << 1
        << standard + QStringLiteral(" | Fiber Output{Out2[MCU,MCU-Core,FPGA-A,FPGA-B]}");
    QTest::newRow("core MCU card without the flag")
        << QStringList {QStringLiteral("3:9:0x784C")} << 0 << 0
        << standard + QStringLiteral(" | Fiber Output{Out2[MCU,FPGA-A,FPGA-B]}");
    QTest::newRow("auxiliary, expansion and second output type are output groups")
        << QStringList {QStringLiteral("6:13:0x60"), QStringLiteral("1:12:0x70"), QStringLiteral("5:11:0x3A")}
        << 0 << 0
        << standard
            + QStringLiteral(" | Audio Board{Exp[MCU,FPGA-A]} | Genlock{Exp[MCU,FPGA-A]} | RJ45 "
                             "Output{Out4[MCU,FPGA-A,FPGA-B]}");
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
    SiteBuilder::DeviceEntry &device = PageSite::addProcessor(site)
                                           .set(QStringLiteral("active"), true)
                                           .config(QStringLiteral("controllerType"), controllerType)
                                           .config(QStringLiteral("coreMcu"), coreMcu);
    addSlots(device, slotSpecs);
    QVERIFY(site.load());

    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    QVERIFY(page.bDeviceReady());
    QCOMPARE(shapeOf(treeOf(page)), shape);
    QCOMPARE(treeOf(page)->columnCount(), 4);
}

void tst_FirmwareUpgradeTree::entriesAsBuilt()
{
    SiteBuilder site;
    PageSite::addCatalogue(site);
    PageSite::addProcessor(site).set(QStringLiteral("active"), true).addSlot(2, 0, 0x1A).addSlot(3, 8, 0x3A);
    QVERIFY(site.load());
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    QTreeWidget *pTree = treeOf(page);

    // The page checks everything it has built; without a package nothing can be picked.
    for (QTreeWidgetItem *pItem : entries(pTree))
        QVERIFY2(pItem->checkState(0) == Qt::Checked, qPrintable(pathOf(pItem)));
    for (int i = 0; i < pTree->topLevelItemCount(); ++i)
        QVERIFY(pTree->topLevelItem(i)->isDisabled());

    page.buildUpgradeTree(device(QStringLiteral("SN-A")));
    const QHash<QString, QString> kinds {{QStringLiteral("Component"), QStringLiteral("Root")},
        {QStringLiteral("Main Controller"), QStringLiteral("UpDataItemRoot")},
        {QStringLiteral("Main Controller/FPGA"), QStringLiteral("SubItem")},
        {QStringLiteral("HDMI 4K Input"), QStringLiteral("InOutRoot")},
        {QStringLiteral("HDMI 4K Input/In1"), QStringLiteral("UpDataItemRoot")},
        {QStringLiteral("HDMI 4K Input/In1/MCU"), QStringLiteral("SubItem")},
        {QStringLiteral("RJ45 Output"), QStringLiteral("InOutRoot")},
        {QStringLiteral("RJ45 Output/Out1/FPGA-B"), QStringLiteral("SubItem")}};
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) {
        QTreeWidgetItem *pItem = entry(pTree, it.key());
        QVERIFY2(pItem, qPrintable(it.key()));
        QCOMPARE(kindOf(pItem), it.value());
        QCOMPARE(pItem->textAlignment(0), int(Qt::AlignLeft | Qt::AlignVCenter));
    }
    // As built: output groups unchecked, everything else checked, every item and component with a bar.
    for (QTreeWidgetItem *pItem : entries(pTree)) {
        const QString path = pathOf(pItem);
        QCOMPARE(
            checkOf(pItem), QLatin1String(path == QLatin1String("RJ45 Output") ? "unchecked" : "checked"));
        const bool bOwnsBar
            = kindOf(pItem) == QLatin1String("UpDataItemRoot") || kindOf(pItem) == QLatin1String("SubItem");
        QVERIFY2(barShown(pTree, pItem) == bOwnsBar, qPrintable(path));
        QVERIFY2(bool(labelOf(pTree, pItem)) == (bOwnsBar || pItem == page.pRootItem), qPrintable(path));
        if (bOwnsBar)
            QVERIFY(labelOf(pTree, pItem)->property("FirmwareUpgradeLabel").toBool());
    }
    QCOMPARE(page.pRootItem, pTree->topLevelItem(0));
    QCOMPARE(labelOf(pTree, page.pRootItem)->text(), QStringLiteral("  Version"));
}

void tst_FirmwareUpgradeTree::records()
{
    SiteBuilder site;
    PageSite::addCatalogue(site);
    PageSite::addProcessor(site)
        .set(QStringLiteral("active"), true)
        .addSlot(2, 1, 0x1A)
        .addSlot(3, 12, 0x3A)
        .addSlot(3, 13, 0x3A);
    QVERIFY(site.load());
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    QTreeWidget *pTree = treeOf(page);

    QStringList described;
    for (const UpDataItem &item : qAsConst(page.vecUpDataItem)) {
        QCOMPARE(item.pItem ? item.pItem->treeWidget() : nullptr, pTree);
        described.append(QStringLiteral("%1|%2|%3|%4|%5|%6")
                             .arg(item.strName, item.strGroup, item.strKind)
                             .arg(item.nModelId, 0, 16)
                             .arg(item.nItemType)
                             .arg(item.nPos));
    }
    QCOMPARE(described,
        (QStringList {QStringLiteral("Main Controller||MainController|2101|0|0"),
            QStringLiteral("HDMI 4K Input In2|HDMI 4K Input|InPut|1a|1|1"),
            QStringLiteral("RJ45 Output Exp|RJ45 Output|OutPut|3a|1|12"),
            QStringLiteral("RJ45 Output Exp|RJ45 Output|OutPut|3a|1|13")}));

    // Two slots both shown as "Exp" keep their own records.
    QTreeWidgetItem *pGroup = entry(pTree, QStringLiteral("RJ45 Output"));
    QCOMPARE(page.itemForEntry(pGroup->child(0)).nPos, 12);
    QCOMPARE(page.itemForEntry(pGroup->child(1)).nPos, 13);
    QCOMPARE(page.itemForEntry(pGroup->child(1)->child(0)).nPos, 13);
    QCOMPARE(page.itemForEntry(pGroup->child(1)->child(0)).pItem, pGroup->child(1));
    QVERIFY(!page.itemForEntry(pGroup).pItem);
    QVERIFY(!page.itemForEntry(page.pRootItem).pItem);
    QVERIFY(!page.itemForEntry(nullptr).pItem);
}

void tst_FirmwareUpgradeTree::packageMatch_data()
{
    QTest::addColumn<QStringList>("modules"); // "modelId:LABEL,LABEL"
    QTest::addColumn<QStringList>("states"); // "path=state"

    const QString full = QStringLiteral("0x2101:MCU,FontLib,ImageLib,FPGA,Back_MCU");
    QTest::newRow("everything provided")
        << QStringList {full, QStringLiteral("0x1A:MCU,FPGA"), QStringLiteral("0x3A:MCU,FPGA_A,FPGA_B")}
        << QStringList {QStringLiteral("Component=checked enabled nobar"),
               QStringLiteral("Main Controller=checked enabled bar"),
               QStringLiteral("HDMI 4K Input=checked enabled nobar"),
               QStringLiteral("RJ45 Output/Out1/FPGA-B=checked enabled bar"),
               QStringLiteral("RJ45 Output/Exp=checked enabled bar")};
    QTest::newRow("a component the module lacks is unchecked and disabled")
        << QStringList {full, QStringLiteral("0x1A:MCU")}
        << QStringList {QStringLiteral("HDMI 4K Input/In1=partial enabled bar"),
               QStringLiteral("HDMI 4K Input/In1/MCU=checked enabled bar"),
               QStringLiteral("HDMI 4K Input/In1/FPGA=unchecked disabled nobar"),
               QStringLiteral("HDMI 4K Input=checked enabled nobar"),
               QStringLiteral("Component=partial enabled nobar")};
    QTest::newRow("a card model without module disables its group")
        << QStringList {full}
        << QStringList {QStringLiteral("HDMI 4K Input=unchecked disabled nobar"),
               QStringLiteral("HDMI 4K Input/In3=unchecked disabled nobar"),
               QStringLiteral("HDMI 4K Input/In3/MCU=unchecked disabled nobar"),
               QStringLiteral("Main Controller/Back-MCU=checked enabled bar"),
               QStringLiteral("Component=partial enabled nobar")};
    QTest::newRow("labels are matched exactly")
        << QStringList {QStringLiteral("0x2101:MCU,FPGA_Golden,fontlib")}
        << QStringList {QStringLiteral("Main Controller=partial enabled bar"),
               QStringLiteral("Main Controller/MCU=checked enabled bar"),
               QStringLiteral("Main Controller/FontLib=unchecked disabled nobar"),
               QStringLiteral("Main Controller/FPGA=unchecked disabled nobar")};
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

    PackageBuilder package(packageDir.filePath(QString::fromLatin1(QTest::currentDataTag())));
    PageSite::addModules(package, modules);
    usePackage(page, package);

    QTreeWidget *pTree = treeOf(page);
    for (const QString &expected : states) {
        const QString path = expected.section(QLatin1Char('='), 0, 0);
        QTreeWidgetItem *pItem = entry(pTree, path);
        QVERIFY2(pItem, qPrintable(path));
        QCOMPARE(path + QLatin1Char('=') + stateOf(pTree, pItem), expected);
    }
}

void tst_FirmwareUpgradeTree::versionTexts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("brief");

    QTest::newRow("main controller") << "Main Controller"
                                     << "  V2.0.3"
                                     << "  brief 2.0.3";
    QTest::newRow("controller MCU is MC1") << "Main Controller/MCU"
                                           << "  V2.0.4"
                                           << "  brief 2.0.4";
    QTest::newRow("ImageLib is MC2") << "Main Controller/ImageLib"
                                     << "  V1.2.0"
                                     << "  brief 1.2.0";
    QTest::newRow("FontLib is MC3") << "Main Controller/FontLib"
                                    << "  V1.4.0"
                                    << "  brief 1.4.0";
    QTest::newRow("standard FPGA is BP2") << "Main Controller/FPGA"
                                          << "  V1.1.3"
                                          << "  brief 1.1.3";
    QTest::newRow("Back-MCU is BP1") << "Main Controller/Back-MCU"
                                     << "  V1.1.2"
                                     << "  brief 1.1.2";
    QTest::newRow("input slot") << "HDMI 4K Input/In1"
                                << "  V3.0"
                                << "  Unknown";
    QTest::newRow("input FPGA is IN2") << "HDMI 4K Input/In1/FPGA"
                                       << "  V3.0.4"
                                       << "  brief 3.0.4";
    QTest::newRow("first of two entries at build") << "HDMI 4K Input/In1/MCU"
                                                   << "  V3.0.1"
                                                   << "  brief 3.0.1";
    QTest::newRow("output FPGA-A is OUT3") << "Fiber Output/Out2/FPGA-A"
                                           << "  V5.3"
                                           << "  brief 5.3";
    QTest::newRow("output MCU-Core is OUT2") << "Fiber Output/Out2/MCU-Core"
                                             << "  V5.2"
                                             << "  brief 5.2";
    QTest::newRow("missing pair") << "Fiber Output/Out2/FPGA-B"
                                  << "  Unknown"
                                  << "  Unknown";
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
    PageSite::addProcessor(
        site, QStringLiteral("Hall B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN-B"))
        .set(QStringLiteral("online"), false)
        .addSlot(2, 0, 0x1A)
        .setBlock(QStringLiteral("mainControl"), QStringLiteral("1.0"), {QStringLiteral("1.0.1")});
    QVERIFY(site.load());
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    QTreeWidget *pTree = treeOf(page);
    QCOMPARE(
        labelOf(pTree, entry(pTree, QStringLiteral("HDMI 4K Input/In1")))->text(), QStringLiteral("  V4.0"));

    // The offline device's entries show nothing of the device chosen before it.
    page.pDeviceComboBox->setCurrentIndex(1);
    for (const QString &path : {QStringLiteral("Main Controller"), QStringLiteral("Main Controller/MCU"),
             QStringLiteral("HDMI 4K Input/In1"), QStringLiteral("HDMI 4K Input/In1/MCU")}) {
        QCOMPARE(labelOf(pTree, entry(pTree, path))->text(), QStringLiteral("  Unknown"));
        QCOMPARE(labelOf(pTree, entry(pTree, path))->toolTip(), QStringLiteral("  Unknown"));
    }
}

void tst_FirmwareUpgradeTree::detectVersionRereadsTheDevice()
{
    SiteBuilder site;
    PageSite::addCatalogue(site);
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
    QLabel *pSlotLabel = labelOf(pTree, entry(pTree, QStringLiteral("HDMI 4K Input/In1")));
    QLabel *pMcuLabel = labelOf(pTree, entry(pTree, QStringLiteral("Main Controller/MCU")));
    QCOMPARE(pSlotLabel->text(), QStringLiteral("  V3.0"));
    page.deviceFirmwareVersion = {};
    page.refreshVersions();
    QCOMPARE(pMcuLabel->text(), QStringLiteral("  Unknown"));

    page.pDetectVersionButton->click();
    QCOMPARE(pMcuLabel->text(), QStringLiteral("  V2.0.4"));
    // The refresh takes the last of two entries for the slot.
    QCOMPARE(pSlotLabel->text(), QStringLiteral("  V3.1"));
    QCOMPARE(labelOf(pTree, entry(pTree, QStringLiteral("HDMI 4K Input/In1/MCU")))->text(),
        QStringLiteral("  V3.1.1"));
    QVERIFY(page.findChildren<Zephon::Widgets::WaitingDialog *>().size() == 1);
}

// The operator asked for the versions: a read that fails says so, and the labels stay.
void tst_FirmwareUpgradeTree::detectVersionFailureKeepsTheLabels()
{
    SiteBuilder site;
    PageSite::addCatalogue(site);
    PageSite::addProcessor(site)
        .set(QStringLiteral("active"), true)
        .faults(QStringLiteral("versionReadFails"), true)
        .setBlock(QStringLiteral("mainControl"), QStringLiteral("2.0.3"), {QStringLiteral("2.0.4")});
    QVERIFY(site.load());
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    page.deviceFirmwareVersion.mainControl.version = "1.0";
    core.clear();
    ModalAnswerer answerer;
    answerer.clickButton(QMessageBox::AcceptRole);
    page.pDetectVersionButton->click();
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    QVERIFY2(answerer.text().startsWith(QLatin1String("The versions could not be read from the device: ")),
        qPrintable(answerer.text()));
    QCOMPARE(core.statusTexts(), QStringList {answerer.text()});
    QCOMPARE(core.statusMessages().last().color, QColor(Qt::red));
    // The waiting dialog went before the box came.
    QVERIFY(!page.findChild<Zephon::Widgets::WaitingDialog *>(QString(), Qt::FindDirectChildrenOnly)
                 ->isVisible());
    QCOMPARE(labelOf(treeOf(page), entry(treeOf(page), QStringLiteral("Main Controller")))->text(),
        QStringLiteral("  V2.0.3"));
    QCOMPARE(page.deviceFirmwareVersion.mainControl.version, std::string("1.0"));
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
    device(QStringLiteral("SN-A"))->setFirmwareVersion(stored);

    page.pDetectVersionButton->click();
    QCOMPARE(labelOf(treeOf(page), entry(treeOf(page), QStringLiteral("Main Controller")))->text(),
        QStringLiteral("  V7.0"));
    QCOMPARE(page.findChildren<Zephon::Widgets::WaitingDialog *>().size(), 1);
}

// A refresh labels the components the tree was built with, whichever path the page took.
void tst_FirmwareUpgradeTree::refreshKeepsTheControllersLayout_data()
{
    QTest::addColumn<int>("controllerType");
    QTest::addColumn<bool>("bNetwork");
    QTest::addColumn<QString>("fpga");

    QTest::newRow("ARM controller, loader path") << 1 << false << QStringLiteral("  Vmc4");
    QTest::newRow("ARM controller, network path") << 1 << true << QStringLiteral("  Vmc4");
    QTest::newRow("standard controller, network path") << 0 << true << QStringLiteral("  Vbp2");
}

void tst_FirmwareUpgradeTree::refreshKeepsTheControllersLayout()
{
    QFETCH(int, controllerType);
    QFETCH(bool, bNetwork);
    QFETCH(QString, fpga);
    SiteBuilder site;
    PageSite::addCatalogue(site);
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
    answerer.reject();
    page.pBrowseButton->click();
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    QCOMPARE(page.bNetworkUpgrade, bNetwork);
    QTreeWidget *pTree = treeOf(page);
    QLabel *pFpga = labelOf(pTree, entry(pTree, QStringLiteral("Main Controller/FPGA")));
    QCOMPARE(pFpga->text(), fpga);

    page.deviceFirmwareVersion = {};
    page.refreshVersions();
    QCOMPARE(pFpga->text(), QStringLiteral("  Unknown"));
    page.pDetectVersionButton->click();
    QCOMPARE(pFpga->text(), fpga);
    QCOMPARE(labelOf(pTree, entry(pTree, QStringLiteral("Main Controller/Back-MCU")))->text(),
        QStringLiteral("  Vbp1"));
}

QTEST_MAIN(tst_FirmwareUpgradeTree)
#include "tst_firmwareupgrade_tree.moc"
