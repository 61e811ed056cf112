/*
 * Finds the controls of the active firmware page by class, object name or translated text and
 * operates them as a user would, through clicks, signals and mouse events. When another page or
 * none is active, pPage is null, and the lookups come back empty. The methods that act on a
 * control return an empty string on success and otherwise the reason for the operator, most of it
 * worked out by usable(). Results are read from the page's properties and from data roles that the
 * page sets on its items.
 */
#include "firmwarepage.h"

#include <core/modemanager.h>
#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <widgets/icenterwidget.h>
#include <widgets/pathchooser.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace Zephon {
namespace Host {

namespace {
using namespace FirmwareCfg::Constants;

// Compares the exact class name from the meta-object, so the class itself need not be known here.
// Unlike qobject_cast, it does not accept a subclass.
bool isA(const QObject *pObject, const char *className)
{
    return pObject && qstrcmp(pObject->metaObject()->className(), className) == 0;
}

// Drops the mnemonic marks of a button text, so "&Update" compares equal to "Update".
QString plainText(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Builds the index from the top level down by recursion. The third child of the second top-level
// item becomes row 1 at the root, then row 2 below that index, both in column 0, which holds the
// check box.
QModelIndex indexOf(const QTreeWidget *pTree, const QTreeWidgetItem *pItem)
{
    const QTreeWidgetItem *pParent = pItem->parent();
    if (!pParent)
        return pTree->model()->index(pTree->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(pItem)), 0);
    return pTree->model()->index(
        pParent->indexOfChild(const_cast<QTreeWidgetItem *>(pItem)), 0, indexOf(pTree, pParent));
}

// Where the view's delegate draws the entry's check box, so that a click lands on it.
QPoint checkBoxCentre(const QTreeWidget *pTree, const QTreeWidgetItem *pItem, const QModelIndex &index)
{
    QStyleOptionViewItem option;
    option.initFrom(pTree);
    option.widget = pTree;
    option.index = index;
    // The rectangle is in viewport coordinates and is empty for an entry that is not laid out, so
    // the entry must have been scrolled into view before.
    option.rect = pTree->visualRect(index);
    // The style places an indicator only if the features announce one, and the text and its
    // alignment can influence where it goes.
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.checkState = pItem->checkState(0);
    option.text = pItem->text(0);
    option.displayAlignment = Qt::Alignment(pItem->textAlignment(0));
    option.decorationSize = pTree->iconSize();
    return pTree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, pTree).center();
}

// Delivers press and release synchronously, so whatever the click sets off directly has happened
// on return. The position is in the target's own coordinates.
void sendClick(QWidget *pTarget, const QPoint &position)
{
    const QPointF local(position);
    const QPointF global(pTarget->mapToGlobal(position));
    QMouseEvent press(
        QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &press);
    // On release the left button is the one that changed, but it is no longer among the buttons
    // held down, hence NoButton.
    QMouseEvent release(
        QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &release);
}
} // namespace

// A centre widget with another id is treated like no page at all, so no control of a foreign page
// can be operated by mistake.
FirmwarePage::FirmwarePage(Widgets::ICenterWidget *pPage)
    : pPage(pPage && pPage->id() == KQ::Utils::Id(CENTRAL_WIDGET_ID) ? pPage : nullptr)
{ }

FirmwarePage FirmwarePage::active()
{
    return FirmwarePage(Core::ModeManager::activeCenterWidget());
}

// Read by property name, like the other states below, which spares this code the page's class. A
// property the page does not have gives an empty array here, and false in the flags.
QJsonArray FirmwarePage::rollCall() const
{
    return pPage ? pPage->property("rollCall").toJsonArray() : QJsonArray();
}

bool FirmwarePage::isBusy() const
{
    return pPage && pPage->property("busy").toBool();
}

bool FirmwarePage::upgradeFailed() const
{
    return pPage && pPage->property("upgradeFailed").toBool();
}

QVariant FirmwarePage::property(const char *name) const
{
    return pPage ? pPage->property(name) : QVariant();
}

// Without an object name the first descendant of the class wins. Such lookups hold only while the
// wanted control is the first of its kind that findChild() meets, so a second one added to the
// page can change the result.
template<class Widget> Widget *FirmwarePage::find(const char *objectName) const
{
    if (!pPage)
        return nullptr;
    return objectName ? pPage->findChild<Widget *>(QLatin1String(objectName)) : pPage->findChild<Widget *>();
}

QComboBox *FirmwarePage::deviceSelector() const
{
    return find<QComboBox>();
}

KQ::Utils::PathChooser *FirmwarePage::pathChooser() const
{
    return find<KQ::Utils::PathChooser>();
}

QCheckBox *FirmwarePage::advancedCheckBox() const
{
    return find<QCheckBox>(ADVANCED_CHECK_BOX);
}

QTreeWidget *FirmwarePage::upgradeTree() const
{
    return find<QTreeWidget>();
}

// The indicator is recognised by its class name alone, hence the search through all descendant
// widgets instead of a typed findChild().
QWidget *FirmwarePage::progressIndicator() const
{
    if (!pPage)
        return nullptr;
    const auto widgets = pPage->findChildren<QWidget *>();
    const auto it = std::find_if(widgets.cbegin(), widgets.cend(),
        [](const QWidget *pWidget) { return isA(pWidget, INDICATOR_CLASS); });
    return it == widgets.cend() ? nullptr : *it;
}

// Looks the English text up in the page's translation context, so callers work in every interface
// language. Only the button's side loses its '&', so the translated text must not contain one.
// Hidden and disabled buttons are found too; usable() is what turns them down.
QAbstractButton *FirmwarePage::button(const char *englishText) const
{
    if (!pPage)
        return nullptr;
    // The fleet's "Retry failed" is pressed by its own name (retryFailed()); by text the page's.
    const QString text = QCoreApplication::translate(PAGE_CLASS, englishText);
    for (QPushButton *pButton : pPage->findChildren<QPushButton *>()) {
        if (plainText(pButton->text()) == text
            && pButton->objectName() != QLatin1String(FLEET_RETRY_FAILED_BUTTON))
            return pButton;
    }
    return nullptr;
}

QTableWidget *FirmwarePage::fleetTable() const
{
    return find<QTableWidget>(FLEET_TABLE);
}

QToolButton *FirmwarePage::alsoUpgradeButton() const
{
    return find<QToolButton>(ALSO_UPGRADE_BUTTON);
}

QList<FirmwarePage::FleetRow> FirmwarePage::fleetRows() const
{
    QList<FleetRow> rows;
    const QTableWidget *pTable = fleetTable();
    // isHidden() is true only if the table itself was hidden. A table whose parent is merely not
    // on screen is still read.
    if (!pTable || pTable->isHidden())
        return rows;
    for (int nRow = 0; nRow < pTable->rowCount(); ++nRow) {
        const QTableWidgetItem *pDevice = pTable->item(nRow, FLEET_DEVICE_COLUMN);
        const QTableWidgetItem *pOutcome = pTable->item(nRow, FLEET_OUTCOME_COLUMN);
        const QTableWidgetItem *pReason = pTable->item(nRow, FLEET_REASON_COLUMN);
        // A row lacking one of the three cells is left out, so positions in the result need not
        // match the table's rows.
        if (!pDevice || !pOutcome || !pReason)
            continue;
        // value() gives an empty string for a field beyond the end of the list, so a short or
        // absent device record does no harm.
        const QStringList info = pDevice->data(DEVICE_INFO_ROLE).toStringList();
        rows.append(FleetRow {info.value(DEVICE_INFO_SERIAL_NUMBER), info.value(DEVICE_INFO_ADDRESS),
            pOutcome->data(FLEET_OUTCOME_ROLE).toString(), pReason->text()});
    }
    return rows;
}

// Follows the slash-separated names down from the root: "A/B" takes the top-level entry A, then
// its child B. Names must match exactly, the first of several equal siblings is taken, and a name
// that itself contains a slash cannot be reached.
QTreeWidgetItem *FirmwarePage::entry(const QString &path) const
{
    QTreeWidget *pTree = upgradeTree();
    if (!pTree)
        return nullptr;
    QTreeWidgetItem *pParent = pTree->invisibleRootItem();
    for (const QString &name : path.split(QLatin1Char('/'))) {
        QTreeWidgetItem *pFound = nullptr;
        for (int i = 0; i < pParent->childCount() && !pFound; ++i) {
            if (pParent->child(i)->text(0) == name)
                pFound = pParent->child(i);
        }
        if (!pFound)
            return nullptr;
        pParent = pFound;
    }
    return pParent;
}

// Collects the names upwards but prepends each, so the list runs from the top-level entry to the
// item. The parent of a top-level item is null, not the invisible root, which ends the loop.
QStringList FirmwarePage::pathOf(const QTreeWidgetItem *pItem)
{
    QStringList path;
    for (; pItem; pItem = pItem->parent())
        path.prepend(pItem->text(0));
    return path;
}

// Reads the model in the column the selector displays. A row without device data gives an empty
// list, from which callers read empty strings.
QStringList FirmwarePage::deviceInfo(const QComboBox *pSelector, int nRow)
{
    return pSelector->model()->index(nRow, pSelector->modelColumn()).data(DEVICE_INFO_ROLE).toStringList();
}

QLabel *FirmwarePage::versionLabel(const QTreeWidget *pTree, QTreeWidgetItem *pItem)
{
    return qobject_cast<QLabel *>(pTree->itemWidget(pItem, TREE_VERSION_COLUMN));
}

// The column shows the mark, two spaces and the version text; the mark's meaning is kept beside it.
QString FirmwarePage::packageVersion(const QTreeWidgetItem *pItem)
{
    // In "X  1.4" the separator is found at 1, and the version starts two characters on, at 3. A
    // text without the two spaces has no version to give.
    const QString text = pItem->text(TREE_PACKAGE_COLUMN);
    const int nSeparator = text.indexOf(QLatin1String("  "));
    return nSeparator < 0 ? QString() : text.mid(nSeparator + 2);
}

QString FirmwarePage::packageComparison(const QTreeWidgetItem *pItem)
{
    const QString order = pItem->data(TREE_PACKAGE_COLUMN, Qt::UserRole).toString();
    return order.isEmpty() ? QStringLiteral("unknown") : order;
}

// Returns null for a cell that is empty or holds another kind of widget, so a caller can take a
// non-null result for a progress bar.
QWidget *FirmwarePage::progressBar(const QTreeWidget *pTree, QTreeWidgetItem *pItem)
{
    QWidget *pWidget = pTree->itemWidget(pItem, TREE_PROGRESS_COLUMN);
    return isA(pWidget, PROGRESS_BAR_CLASS) ? pWidget : nullptr;
}

QString FirmwarePage::pickDevice(const QString &serialNumber) const
{
    QComboBox *pSelector = deviceSelector();
    if (const QString problem = usable(pSelector, tr("the device selector")); !problem.isEmpty())
        return problem;
    for (int nRow = 0; nRow < pSelector->count(); ++nRow) {
        if (deviceInfo(pSelector, nRow).value(DEVICE_INFO_SERIAL_NUMBER) != serialNumber)
            continue;
        // A pick from the list: the selection changes (and with it the current text), then the
        // pick is announced; picking the entry already shown changes nothing.
        pSelector->setCurrentIndex(nRow);
        // setCurrentIndex() does not emit the activated signals, which Qt reserves for a choice by
        // the user. They are sent by hand so that slots listening to them run as well.
        emit pSelector->activated(nRow);
        emit pSelector->textActivated(pSelector->itemText(nRow));
        return QString();
    }
    // Nothing matched, so the message lists the serial numbers on offer for the operator to choose
    // from.
    QStringList serialNumbers;
    for (int nRow = 0; nRow < pSelector->count(); ++nRow)
        serialNumbers.append(deviceInfo(pSelector, nRow).value(DEVICE_INFO_SERIAL_NUMBER));
    return tr("the device selector has no device with the serial number %1; its devices are: %2")
        .arg(serialNumber, serialNumbers.join(QStringLiteral(", ")));
}

QString FirmwarePage::checkAdvanced() const
{
    QCheckBox *pBox = advancedCheckBox();
    if (const QString problem = usable(pBox, tr("\"Advanced setting\"")); !problem.isEmpty())
        return problem;
    // click() toggles, so a box that is already checked must be left alone; asking twice therefore
    // has the same effect as asking once.
    if (!pBox->isChecked())
        pBox->click();
    return QString();
}

QString FirmwarePage::press(const char *englishText) const
{
    QAbstractButton *pButton = button(englishText);
    const QString name = QStringLiteral("\"%1\"").arg(QCoreApplication::translate(PAGE_CLASS, englishText));
    if (const QString problem = usable(pButton, name); !problem.isEmpty())
        return problem;
    // Slots connected directly run before click() returns, including any modal dialog they open,
    // so this call can last as long as that dialog does.
    pButton->click();
    return QString();
}

QString FirmwarePage::clickEntry(const QString &path) const
{
    QTreeWidget *pTree = upgradeTree();
    // Tested before usable(), which would only say that the tree is not shown and not that the
    // advanced setting brings it up.
    if (pTree && !pTree->isVisible() && advancedCheckBox() && !advancedCheckBox()->isChecked())
        return tr("the upgrade tree is not shown: --click needs --advanced before it");
    if (const QString problem = usable(pTree, tr("the upgrade tree")); !problem.isEmpty())
        return problem;
    QTreeWidgetItem *pItem = entry(path);
    if (!pItem)
        return tr("the upgrade tree has no entry %1").arg(path);
    // Checked up front because the view ignores a click on such a box, and the operator would
    // otherwise get the vaguer message that it did not take the click.
    if (pItem->isDisabled() || !(pItem->flags() & Qt::ItemIsUserCheckable))
        return tr("the check box of %1 is disabled").arg(path);
    return clickCheckBox(pTree, pItem, path);
}

QString FirmwarePage::alsoUpgrade(const QString &serialNumber) const
{
    QToolButton *pButton = alsoUpgradeButton();
    if (const QString problem = usable(pButton, tr("\"Also upgrade…\"")); !problem.isEmpty())
        return problem;
    for (QAction *pAction : pButton->menu()->actions()) {
        if (pAction->data().toStringList().value(DEVICE_INFO_SERIAL_NUMBER) != serialNumber)
            continue;
        // Triggering a checkable action toggles it, so a device already chosen is skipped rather
        // than taken out again. The menu need not be opened for this.
        if (!pAction->isChecked())
            pAction->trigger();
        return QString();
    }
    return tr("\"Also upgrade…\" offers no device with the serial number %1").arg(serialNumber);
}

// The fleet's button when a run to several devices left failures, else the loader run's.
QString FirmwarePage::retryFailed() const
{
    // Tested here and not with usable(), because a missing or hidden fleet button is no error but
    // the sign to use the page's own. button() leaves the fleet's button out, so the press() below
    // cannot land on it.
    QAbstractButton *pFleetButton = find<QPushButton>(FLEET_RETRY_FAILED_BUTTON);
    if (pFleetButton && pFleetButton->isVisible() && pFleetButton->isEnabled()) {
        pFleetButton->click();
        return QString();
    }
    return press(RetryFailedText);
}

// Sends a real mouse click instead of setting the check state, so that the view emits both
// itemChanged and itemClicked, just as it does for a user. Setting the state would leave out the
// second.
QString FirmwarePage::clickCheckBox(QTreeWidget *pTree, QTreeWidgetItem *pItem, const QString &path) const
{
    // A user scrolls the entry into view, opening its parents, and clicks its box.
    pTree->scrollToItem(pItem);
    const QModelIndex index = indexOf(pTree, pItem);
    bool bToggled = false;
    bool bClicked = false;
    // A change counts only if it concerns this entry's first column and comes before the click has
    // been noted, which is the order in which the view reports a toggled box.
    const QMetaObject::Connection changed
        = QObject::connect(pTree, &QTreeWidget::itemChanged, [&](QTreeWidgetItem *pChanged, int nColumn) {
              bToggled = bToggled || (!bClicked && pChanged == pItem && nColumn == 0);
          });
    const QMetaObject::Connection clicked = QObject::connect(pTree, &QTreeWidget::itemClicked,
        [&](QTreeWidgetItem *pClicked) { bClicked = bClicked || pClicked == pItem; });
    // Item views take their mouse events on the viewport, and the check box position was computed
    // in its coordinates.
    sendClick(pTree->viewport(), checkBoxCentre(pTree, pItem, index));
    // Both lambdas refer to local variables, so the connections must be gone before this method
    // returns.
    QObject::disconnect(changed);
    QObject::disconnect(clicked);
    if (!bToggled || !bClicked)
        return tr("the check box of %1 did not take the click").arg(path);
    return QString();
}

// Goes from the general to the particular and reports the first obstacle. The page comes first
// because every lookup is null without it, and the control would wrongly be called missing.
// isVisible() also covers the parents, so a control inside a hidden group counts as not shown.
QString FirmwarePage::usable(const QWidget *pControl, const QString &name) const
{
    if (!pPage)
        return tr("the firmware page is not shown");
    if (!pControl)
        return tr("%1 is missing on the firmware page").arg(name);
    if (!pControl->isVisible())
        return tr("%1 is not shown").arg(name);
    if (!pControl->isEnabled())
        return tr("%1 is disabled").arg(name);
    return QString();
}

} // namespace Host
} // namespace Zephon
