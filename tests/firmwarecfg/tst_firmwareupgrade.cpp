/*
 * Builds the firmware page on small sites and checks what the operator meets: its widgets and
 * texts, the device list, the versions in the tree and the advanced setting. A case that needs
 * devices loads its site first, since the page fills its list from the site when it is activated.
 * Each device has its own controller version, so the version in the tree tells which device the
 * page has taken up. The site is global and the recording host is shared, so cleanup empties both
 * after each case. Inner widgets are reached through probe helpers, not through the page's own
 * interface.
 */
#include "pageprobe.h"
#include "pagesite.h"
#include "serverstateprobe.h"
#include "upgradetreeprobe.h"

#include <firmwarecfg/firmwareupgrade.h>
#include <firmwarecfg/ndiamondsprogressctr.h>
#include <support/recordingcore.h>
#include <support/sitebuilder.h>

#include <device/sitefile.h>
#include <widgets/pathchooser.h>
#include <widgets/waitingdialog.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using FirmwareCfg::Internal::FirmwareUpgrade;
using FirmwareCfg::Internal::NDiamondsProgressCtr;
using namespace FirmwareCfg::Constants;

namespace {

// A device of the site, with the main controller's version by which the page shows it is the one
// the page took up.
SiteBuilder::DeviceEntry &addDevice(SiteBuilder &site, const QString &description, const QString &ip,
    const QString &sn, const QString &controllerVersion = QString())
{
    // Without a version of its own a device gets its serial number in lower case, so SN-B has the
    // version sn-b. The entry is returned by reference, and callers chain further settings onto
    // it, such as active or online.
    return site.addDevice(description, ip, sn)
        .setBlock(QStringLiteral("mainControl"),
            controllerVersion.isEmpty() ? sn.toLower() : controllerVersion, {});
}

// The main controller's version as the tree shows it: "  Vsn-b" for the device SN-B; empty while the
// page has taken up no device.
QString shownController(const FirmwareUpgrade &page)
{
    const QTreeWidget *pTree = UpgradeTreeProbe::treeOf(page);
    // A missing entry and an entry without a label both end as an empty text, so callers need no
    // null checks.
    QTreeWidgetItem *pEntry = UpgradeTreeProbe::entry(pTree, QStringLiteral("Main Controller"));
    const QLabel *pLabel = pEntry ? UpgradeTreeProbe::labelOf(pTree, pEntry) : nullptr;
    return pLabel ? pLabel->text() : QString();
}

// Finds the hint by its English text, so it works while no translation is installed; otherwise it
// gives nullptr.
QWidget *hintButton(const QWidget &page)
{
    for (QToolButton *pButton : page.findChildren<QToolButton *>()) {
        if (pButton->text() == QLatin1String("Please select the device and upgrade file"))
            return pButton;
    }
    return nullptr;
}

QStackedWidget *stackedPages(const QWidget &page)
{
    // The search stops at the direct children, so a stacked widget inside one of the page's own
    // controls is not taken for this one.
    return page.findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

class tst_FirmwareUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void widgetTree();
    void texts_data();
    void texts();
    void noDevices();
    void activeDeviceIsResolved();
    void noActiveDevice();
    void devicesOfOneDescriptionAreToldApart_data();
    void devicesOfOneDescriptionAreToldApart();
    void offlineDeviceShowsNoOtherDevicesVersions();
    void hiddenPageResolvesNothing();
    void advanceSettingSpringsBackBeforeReady();
    void advanceSettingSwitchesTheArea();
    void serverStateWhileActive();
    void upDataShowsTheWaitingDialog_data();
    void upDataShowsTheWaitingDialog();

private:
    // One host serves all cases and outlives their pages, which are locals of the test functions.
    RecordingCore core;
};

void tst_FirmwareUpgrade::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_FirmwareUpgrade::cleanup()
{
    Model::SiteFile::clear();
    core.clear();
}

void tst_FirmwareUpgrade::widgetTree()
{
    // Neither a site nor a show here: what is checked comes from the constructor. As the page is
    // never shown, isVisible would be false for all its widgets, so the checks ask isHidden, which
    // tells a widget's own state.
    FirmwareUpgrade page;
    QCOMPARE(page.id().toString(), QLatin1String(CENTRAL_WIDGET_ID));
    QCOMPARE(page.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(page.layout()->contentsMargins(), QMargins(36, 28, 36, 16));
    QCOMPARE(page.layout()->spacing(), 0);

    for (const char *name : {"DeveiceLabel", "UpgradeLabel"}) {
        const QLabel *pLabel = page.findChild<QLabel *>(QLatin1String(name));
        QVERIFY2(pLabel, name);
        // An unset property reads as false, so this fails if the name is not spelled exactly as on
        // the widget, odd spelling included.
        QCOMPARE(pLabel->property("StaticLable").toBool(), true);
        QCOMPARE(int(pLabel->alignment()), 0x85);
    }
    QComboBox *pSelector = PageProbe::deviceSelector(page);
    // Minimum and maximum are equal, which fixes the width at 300 whatever the length of the
    // descriptions; longer ones have to be elided.
    QCOMPARE(pSelector->minimumWidth(), 300);
    QCOMPARE(pSelector->maximumWidth(), 300);
    QVERIFY(qobject_cast<QStyledItemDelegate *>(pSelector->itemDelegate()));

    const auto *pPathChooser = PageProbe::part<KQ::Utils::PathChooser>(page);
    QVERIFY(pPathChooser);
    QLineEdit *pPathEdit = pPathChooser->lineEdit();
    // The path cannot be typed, and the chooser's own button is hidden below, so picking a package
    // is left to the page's Browse button.
    QVERIFY(pPathEdit->isReadOnly());
    QCOMPARE(pPathEdit->minimumWidth(), 200);
    QCOMPARE(pPathEdit->maximumWidth(), 380);
    QVERIFY(pPathChooser->buttonAtIndex(0)->isHidden());
    QCOMPARE(pPathChooser->expectedKind(), 1);
    QCOMPARE(pPathChooser->promptDialogFilter(), QStringLiteral("EDID files (*.edid *.bin)"));
    QCOMPARE(pPathChooser->promptDialogTitle(), QStringLiteral("Choose Update files file"));

    QCheckBox *pAdvance = PageProbe::advanceCheckBox(page);
    QCOMPARE(pAdvance->property("advancecheck").toBool(), true);
    QCOMPARE(pAdvance->layoutDirection(), Qt::RightToLeft);
    QPushButton *pMachineUpdate = PageProbe::machineUpdateButton(page);
    QVERIFY(pMachineUpdate);
    // A disabled "Machine Update" looks disabled: its fixed colour gives way.
    pMachineUpdate->setEnabled(true);
    // grab renders a widget without it being on screen, so the two states can be compared as
    // images on a page that is not shown.
    const QImage enabled = pMachineUpdate->grab().toImage();
    pMachineUpdate->setEnabled(false);
    QVERIFY(pMachineUpdate->grab().toImage() != enabled);
    QPushButton *pBrowse = PageProbe::browseButton(page);
    QPushButton *pDetect = PageProbe::detectVersionButton(page);
    QPushButton *pUpdate = PageProbe::updateButton(page);
    QPushButton *pAllUpdate = PageProbe::allUpdateButton(page);
    for (QPushButton *pButton : {pBrowse, pMachineUpdate, pDetect, pUpdate, pAllUpdate})
        QCOMPARE(pButton->property("FirmwareUpgrade").toBool(), true);
    // Detect, Update and All Update alone are held to this exact style sheet; Browse and Machine
    // Update share just the property checked above.
    for (QPushButton *pButton : {pDetect, pUpdate, pAllUpdate})
        QCOMPARE(pButton->styleSheet(), QStringLiteral("min-width: 100"));

    auto *pHintButton = qobject_cast<QToolButton *>(hintButton(page));
    QVERIFY(pHintButton);
    QCOMPARE(pHintButton->iconSize(), QSize(45, 60));
    QCOMPARE(pHintButton->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // Disabled, as the tool button serves to show a picture with text below it and not to be
    // clicked.
    QVERIFY(!pHintButton->isEnabled());
    QVERIFY(!pHintButton->icon().isNull());

    QStackedWidget *pStacked = stackedPages(page);
    QVERIFY(pStacked);
    QCOMPARE(pStacked->count(), 2);
    QCOMPARE(pStacked->currentIndex(), INDICATOR_PAGE);
    auto *pIndicator = PageProbe::part<NDiamondsProgressCtr>(page);
    // Asked as ancestor and not as parent, so containers between the stack's page and the
    // indicator make no difference.
    QVERIFY(pStacked->widget(INDICATOR_PAGE)->isAncestorOf(pIndicator));
    QCOMPARE(pIndicator->minimumSize(), QSize(250, 250));
    // The tree sits in a frame of its own on the tree page.
    QTreeWidget *pTree = UpgradeTreeProbe::treeOf(page);
    QVERIFY(pStacked->widget(TREE_PAGE)->isAncestorOf(pTree));
    QVERIFY(qobject_cast<QFrame *>(pTree->parentWidget()));
    QVERIFY(pTree->parentWidget() != pStacked->widget(TREE_PAGE));

    QCOMPARE(pTree->property("isFirTree").toBool(), true);
    QCOMPARE(pTree->property("FirmwareUpgrade").toBool(), true);
    QVERIFY(pTree->header()->isHidden());
    QCOMPARE(pTree->header()->height(), 40);
    QCOMPARE(pTree->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(pTree->focusPolicy(), Qt::NoFocus);
    QCOMPARE(pTree->editTriggers(), QAbstractItemView::NoEditTriggers);

    auto *pWaiting = PageProbe::part<Zephon::Widgets::WaitingDialog>(page);
    QVERIFY(pWaiting);
    // The dialog belongs to the page from the start and stays hidden until it is asked for.
    QVERIFY(pWaiting->isHidden());
    QCOMPARE(pWaiting->parentWidget(), &page);

    // Built in the reset state: nothing to run yet.
    QVERIFY(pBrowse->isEnabled());
    // Of the controls checked in this block, Browse alone is enabled before there is a device.
    QVERIFY(!pMachineUpdate->isEnabled());
    QVERIFY(!pUpdate->isEnabled());
    QVERIFY(!pAllUpdate->isEnabled());
    QVERIFY(!pAdvance->isEnabled());
    QVERIFY(!pHintButton->parentWidget()->isHidden());
    // The whole stack is hidden, not just switched to one of its pages: the area shows the hint
    // instead.
    QVERIFY(pStacked->isHidden());
    // The page clears the host's status bar when it is built.
    QCOMPARE(core.statusTexts(), QStringList {QString()});
}

// Each text on the control that shows it: a caption or control found by its object name, the others
// by their kind.
void tst_FirmwareUpgrade::texts_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    // Takes plain literals, so that the table stays one line a row, and converts them to the
    // QString columns.
    const auto row = [](const char *tag, const char *objectName, const char *className, const char *text) {
        QTest::newRow(tag) << QString::fromLatin1(objectName) << QString::fromLatin1(className)
                           << QString::fromLatin1(text);
    };
    row("device caption", "DeveiceLabel", "QLabel", "Device");
    row("package caption", "UpgradeLabel", "QLabel", "Upgrade files");
    row("advanced", ADVANCED_CHECK_BOX, "QCheckBox", "Advanced setting");
    row("machine update", MACHINE_UPDATE_BUTTON, "QPushButton", "Machine Update");
    // The rows with an empty object name stand for controls that have none; class and text have to
    // tell them apart.
    row("browse", "", "QPushButton", "Browse");
    row("detect version", "", "QPushButton", "Detect Version");
    row("update", "", "QPushButton", "Update");
    row("all update", "", "QPushButton", "All Update");
    row("hint", "", "QToolButton", "Please select the device and upgrade file");
}

void tst_FirmwareUpgrade::texts()
{
    QFETCH(QString, objectName);
    QFETCH(QString, className);
    QFETCH(QString, text);
    FirmwareUpgrade page;
    QStringList found;
    // className() names the widget's own class, so an instance of a subclass with its own Q_OBJECT
    // does not match a row for the base class.
    for (QWidget *pWidget : page.findChildren<QWidget *>(objectName)) {
        if (QLatin1String(pWidget->metaObject()->className()) == className)
            found.append(pWidget->property("text").toString());
    }
    // Several controls can fit one row, such as the push buttons without a name, so it is enough
    // that the text is among those found. On failure all the texts found are printed.
    QVERIFY2(found.contains(text), qPrintable(found.join(QLatin1Char('|'))));
}

void tst_FirmwareUpgrade::noDevices()
{
    SiteBuilder site;
    // The empty site is loaded all the same, so the page meets a site without devices and not the
    // lack of a site.
    QVERIFY(site.load());
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    QCOMPARE(PageProbe::deviceSelector(page)->count(), 0);
    QVERIFY(hintButton(page)->isVisible());
    QVERIFY(!stackedPages(page)->isVisible());
    QVERIFY(!page.bDeviceReady());
    // With no device taken up the tree is not built at all, not even with a main controller entry.
    QCOMPARE(UpgradeTreeProbe::treeOf(page)->topLevelItemCount(), 0);
}

void tst_FirmwareUpgrade::activeDeviceIsResolved()
{
    SiteBuilder site;
    addDevice(site, QStringLiteral("Hall A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN-A"));
    addDevice(site, QStringLiteral("Stage B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN-B"))
        .set(QStringLiteral("active"), true);
    QVERIFY(site.load());

    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    QComboBox *pSelector = PageProbe::deviceSelector(page);
    QCOMPARE(pSelector->count(), 2);
    // Index 1 and not 0: the active mark decides the selection, not the order of the list.
    QCOMPARE(pSelector->currentIndex(), 1);
    // An entry carries description, address and serial number, in this order, under one role. Code
    // that reads the role relies on these positions.
    const QStringList entry = pSelector->itemData(1, DEVICE_INFO_ROLE).toStringList();
    QCOMPARE(entry,
        (QStringList {QStringLiteral("Stage B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN-B")}));
    QCOMPARE(pSelector->itemData(1, Qt::ToolTipRole).toString(), QStringLiteral("Stage B"));
    QCOMPARE(shownController(page), QStringLiteral("  Vsn-b"));
    QVERIFY(page.bDeviceReady());
    QVERIFY(PageProbe::advanceCheckBox(page)->isEnabled());
    QVERIFY(PageProbe::part<KQ::Utils::PathChooser>(page)->buttonAtIndex(0)->isEnabled());
    QCOMPARE(pSelector->toolTip(), QStringLiteral("Stage B"));

    // Every activation builds the list anew; the old one goes.
    page.activate();
    // One turn of the event loop, so that a deletion of the old model put off until then is done
    // before the models are counted.
    QTest::qWait(0);
    QCOMPARE(pSelector->count(), 2);
    // Counts the models directly below the selector: more than one would mean that each activation
    // leaves its old list behind.
    QCOMPARE(pSelector->findChildren<QStandardItemModel *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

void tst_FirmwareUpgrade::noActiveDevice()
{
    SiteBuilder site;
    addDevice(site, QStringLiteral("Hall A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN-A"));
    addDevice(site, QStringLiteral("Stage B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN-B"));
    QVERIFY(site.load());

    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    QComboBox *pSelector = PageProbe::deviceSelector(page);
    // The selector stands on its first row, but that does not count as a choice: no version is
    // shown and the page is not ready until a device is picked.
    QCOMPARE(pSelector->currentIndex(), 0);
    QCOMPARE(shownController(page), QString());
    QVERIFY(!page.bDeviceReady());
    QVERIFY(!PageProbe::advanceCheckBox(page)->isEnabled());

    // Goes from 0 to 1, a real change. Setting index 0 again would send no signal, and the page
    // would not take the device up.
    pSelector->setCurrentIndex(1);
    QCOMPARE(shownController(page), QStringLiteral("  Vsn-b"));
    QVERIFY(page.bDeviceReady());
}

// Two processors of one model in two halls: the page takes the host's active one, and the operator
// sees which is which.
void tst_FirmwareUpgrade::devicesOfOneDescriptionAreToldApart_data()
{
    QTest::addColumn<QString>("firstDescription");
    QTest::addColumn<QString>("secondDescription");

    // Head and tail have 60 letters each and the word between them alone differs, so cutting out
    // the middle to fit the width would leave the same text for both.
    const QString head(60, QLatin1Char('A'));
    const QString tail(60, QLatin1Char('Z'));
    QTest::newRow("the same description") << QStringLiteral("Processor") << QStringLiteral("Processor");
    QTest::newRow("descriptions that elide alike")
        << head + QStringLiteral(" first ") + tail << head + QStringLiteral(" second ") + tail;
}

void tst_FirmwareUpgrade::devicesOfOneDescriptionAreToldApart()
{
    QFETCH(QString, firstDescription);
    QFETCH(QString, secondDescription);
    SiteBuilder site;
    addDevice(site, firstDescription, QStringLiteral("127.0.0.1"), QStringLiteral("SN-1"));
    addDevice(site, secondDescription, QStringLiteral("127.0.0.2"), QStringLiteral("SN-2"))
        .set(QStringLiteral("active"), true);
    addDevice(site, QStringLiteral("Stage"), QStringLiteral("127.0.0.3"), QStringLiteral("SN-3"));
    QVERIFY(site.load());

    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    QComboBox *pSelector = PageProbe::deviceSelector(page);
    // In the first row a search by description would stop at index 0, as both entries read
    // "Processor"; index 1 shows that the device itself is matched.
    QCOMPARE(pSelector->currentIndex(), 1);
    QCOMPARE(shownController(page), QStringLiteral("  Vsn-2"));
    // The tooltip keeps the plain full description, with no address added and nothing elided, even
    // where the list entry had to change.
    QCOMPARE(pSelector->toolTip(), secondDescription);
    // Equal descriptions give texts that can be written out. What an elided text keeps depends on
    // the font, so there the check is just that the two differ and that the selected one contains
    // the ellipsis, U+2026.
    if (firstDescription == secondDescription) {
        QCOMPARE(pSelector->itemText(0), QStringLiteral("Processor (127.0.0.1)"));
        QCOMPARE(pSelector->itemText(1), QStringLiteral("Processor (127.0.0.2)"));
    } else {
        QVERIFY(pSelector->itemText(0) != pSelector->itemText(1));
        QVERIFY(pSelector->itemText(1).contains(QChar(0x2026)));
    }
    // A description of its own needs no address.
    QCOMPARE(pSelector->itemText(2), QStringLiteral("Stage"));

    // Picks the look-alike entry, which has to lead to its own device: Vsn-1 instead of Vsn-2.
    pSelector->setCurrentIndex(0);
    QCOMPARE(shownController(page), QStringLiteral("  Vsn-1"));
}

// The page shows nothing of one device's versions on another's entries.
void tst_FirmwareUpgrade::offlineDeviceShowsNoOtherDevicesVersions()
{
    // The two versions differ, 2.1.0 and 1.0.0, so either one could be recognised on the wrong
    // entry.
    SiteBuilder site;
    addDevice(site, QStringLiteral("Hall A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN-A"),
        QStringLiteral("2.1.0"))
        .set(QStringLiteral("active"), true);
    addDevice(site, QStringLiteral("Spare C"), QStringLiteral("127.0.0.3"), QStringLiteral("SN-C"),
        QStringLiteral("1.0.0"))
        .set(QStringLiteral("online"), false);
    QVERIFY(site.load());

    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    QCOMPARE(shownController(page), QStringLiteral("  V2.1.0"));

    PageProbe::deviceSelector(page)->setCurrentIndex(1);
    // A device that is offline can still be taken up, and the page counts as ready with it.
    QVERIFY(page.bDeviceReady());
    QCOMPARE(PageProbe::deviceSelector(page)->toolTip(), QStringLiteral("Spare C"));
    // The site does hold 1.0.0 for this device, but while it is offline the page shows neither
    // that nor the V2.1.0 left from Hall A.
    QCOMPARE(shownController(page), QStringLiteral("  Unknown"));
}

void tst_FirmwareUpgrade::hiddenPageResolvesNothing()
{
    SiteBuilder site;
    addDevice(site, QStringLiteral("Hall A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN-A"))
        .set(QStringLiteral("active"), true);
    QVERIFY(site.load());

    FirmwareUpgrade page;
    // Activated without being shown: the list is filled, but the active device is not taken up, so
    // there is neither a version nor a ready page.
    page.activate();
    // Work that activation may have queued gets its turn, so the empty result is not just an early
    // one.
    QTest::qWait(0);
    QCOMPARE(PageProbe::deviceSelector(page)->count(), 1);
    QCOMPARE(shownController(page), QString());
    QVERIFY(!page.bDeviceReady());
}

void tst_FirmwareUpgrade::advanceSettingSpringsBackBeforeReady()
{
    SiteBuilder site;
    addDevice(site, QStringLiteral("Hall A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN-A"));
    QVERIFY(site.load());
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    QVERIFY(!page.bDeviceReady());

    QCheckBox *pAdvance = PageProbe::advanceCheckBox(page);
    // The box is disabled while no device is ready, and click does nothing on a disabled button.
    // Enabling it by hand lets the click through to the page's own check.
    pAdvance->setEnabled(true);
    pAdvance->click();
    // The page takes the tick back itself and leaves the area as it was, with the hint on show.
    QVERIFY(!pAdvance->isChecked());
    QCOMPARE(stackedPages(page)->currentIndex(), INDICATOR_PAGE);
    QVERIFY(hintButton(page)->isVisible());
}

void tst_FirmwareUpgrade::advanceSettingSwitchesTheArea()
{
    SiteBuilder site;
    addDevice(site, QStringLiteral("Hall A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN-A"))
        .set(QStringLiteral("active"), true);
    QVERIFY(site.load());
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    QVERIFY(page.bDeviceReady());
    QCheckBox *pAdvance = PageProbe::advanceCheckBox(page);
    QPushButton *pMachineUpdate = PageProbe::machineUpdateButton(page);
    QStackedWidget *pStacked = stackedPages(page);
    QTreeWidget *pTree = UpgradeTreeProbe::treeOf(page);
    // Also makes sure that the loop over the top entries further down has something to check.
    QVERIFY(pTree->topLevelItemCount() > 1);

    // The first click brings the tree in place of the hint and hides Machine Update; the second
    // one below has to undo each of these.
    pAdvance->click();
    QVERIFY(pAdvance->isChecked());
    QVERIFY(pMachineUpdate->isHidden());
    QVERIFY(pStacked->isVisible());
    QVERIFY(!hintButton(page)->isVisible());
    QCOMPARE(pStacked->currentIndex(), TREE_PAGE);
    // Without a package nothing in the tree can be picked.
    for (int i = 0; i < pTree->topLevelItemCount(); ++i) {
        QVERIFY(pTree->topLevelItem(i)->isDisabled());
        QVERIFY(pTree->topLevelItem(i)->isExpanded());
    }

    pAdvance->click();
    QVERIFY(!pMachineUpdate->isHidden());
    QCOMPARE(pStacked->currentIndex(), INDICATOR_PAGE);
    // Back on the indicator page, yet the stack as a whole is hidden: without a running upgrade
    // the hint takes the area, not the indicator.
    QVERIFY(pStacked->isHidden());
    QVERIFY(hintButton(page)->isVisible());
}

void tst_FirmwareUpgrade::serverStateWhileActive()
{
    FirmwareUpgrade page;
    QVERIFY(!listensToServerState(&page));
    page.activate();
    // A second activation with no deactivation between must not connect twice: the single
    // deactivate below has to end the listening altogether.
    page.activate();
    QVERIFY(listensToServerState(&page));
    page.deactivate();
    QVERIFY(!listensToServerState(&page));
}

namespace {
// Counts the times a widget was shown, however briefly.
class ShowCounter : public QObject
{
public:
    using QObject::QObject;
    int nShown = 0;

protected:
    // Show events are delivered while the widget is being shown, so a show that is followed at
    // once by a hide still counts. Returning false passes the event on to the dialog.
    bool eventFilter(QObject *, QEvent *pEvent) override
    {
        if (pEvent->type() == QEvent::Show)
            ++nShown;
        return false;
    }
};
} // namespace

// Nothing in the plug-in calls it; the host reaches it by name, as this test does.
void tst_FirmwareUpgrade::upDataShowsTheWaitingDialog_data()
{
    QTest::addColumn<int>("nShow");
    QTest::addColumn<bool>("bShownAfter");
    QTest::newRow("1 leaves it shown") << 1 << true;
    QTest::newRow("0 shows it and hides it again") << 0 << false;
}

void tst_FirmwareUpgrade::upDataShowsTheWaitingDialog()
{
    QFETCH(int, nShow);
    QFETCH(bool, bShownAfter);
    FirmwareUpgrade page;
    // Shown first, so that the dialog has a visible page to appear on.
    page.show();
    auto *pWaiting = PageProbe::part<Zephon::Widgets::WaitingDialog>(page);
    QVERIFY(pWaiting);
    ShowCounter counter;
    // The counter is declared after the page and destroyed before it; Qt drops a destroyed filter
    // by itself, so it need not be removed.
    pWaiting->installEventFilter(&counter);
    // Page and test share a thread, so the slot runs within this call and its effect can be
    // checked at once. The call returns false if no slot has this name and argument type, so a
    // rename is noticed here.
    QVERIFY(QMetaObject::invokeMethod(&page, "slot_UpData", Q_ARG(int, nShow)));
    // One show is expected for both arguments; the rows differ in whether the dialog is still
    // visible when the call returns.
    QCOMPARE(counter.nShown, 1);
    QCOMPARE(pWaiting->isVisible(), bShownAfter);
    QCOMPARE(pWaiting->text(), QString());
}

QTEST_MAIN(tst_FirmwareUpgrade)
#include "tst_firmwareupgrade.moc"
