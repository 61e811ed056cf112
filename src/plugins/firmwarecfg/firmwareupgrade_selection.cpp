// The check boxes of the upgrade tree: a click spreads down and up, a component can be checked only when
// the package has firmware for it, the cards of a checked group stay on the same components, and every
// checked entry shows its progress bar. Also the marks the upgrade run leaves on the bars.
#include "firmwareupgrade.h"

#include "chosenpackage.h"
#include "packageversioncolumn.h"

#include "nprogressbarctr.h"
#include "treeentries.h"
#include <firmwarecfg/contract/firmwarepagecontract.h>

#include <firmwarecfg/logic/checkstaterule.h>
#include <firmwarecfg/logic/nupdataconfig.h>

#include <QTreeWidget>

namespace FirmwareCfg {
namespace Internal {

// The entry's check state is read here, not toggled, so a click on the text beside the box runs
// the same steps with the state it finds. Each kind of entry takes its own path, and all of them
// end in updateRootState, because the root sums up whatever changed below it.
void FirmwareUpgrade::slot_itemClicked(QTreeWidgetItem *item, int column)
{
    if (column != 0 || !item || item->isDisabled())
        return;
    item->setExpanded(true);
    if (item == pRootItem) {
        // The root is an entry of the loop itself: once it is unchecked, so is every later entry.
        for (int i = 0; i < pUpgradeTree->topLevelItemCount(); ++i) {
            const Qt::CheckState rootState = pRootItem->checkState(0);
            if (rootState == Qt::PartiallyChecked)
                continue;
            QTreeWidgetItem *pTopItem = pUpgradeTree->topLevelItem(i);
            // anyTopItemChecked is asked again in each round, so the loop's own writes count. With
            // a network package, the root checked and nothing else checked, the root keeps its
            // check, the first entry gets one, and the second finds the first one checked and is
            // cleared. With another kind of package the answer is no, and each entry is checked.
            const bool bCheck = rootState == Qt::Checked && !anyTopItemChecked();
            pTopItem->setCheckState(0, bCheck ? Qt::Checked : Qt::Unchecked);
            pTopItem->setExpanded(true);
            propagateDown(pTopItem);
        }
        // Read again because the loop may have cleared the root. The loop checks entries without
        // asking what the package holds; this call matches them to it.
        if (pRootItem->checkState(0) == Qt::Checked)
            applyPackageToTree();
    } else if (isKind(item, Constants::KIND_GROUP)) {
        const Qt::CheckState state = item->checkState(0);
        // A partial group has no single state to hand to its cards, so they stay as they are.
        if (state != Qt::PartiallyChecked) {
            for (int i = 0; i < item->childCount(); ++i) {
                // The order counts: propagateDown also checks components that are disabled for
                // want of firmware, and the package step after it clears them again.
                item->child(i)->setCheckState(0, state);
                propagateDown(item->child(i));
                // Each card takes what the package has for it, as a click on the card itself does.
                applyPackageOnCheck(item->child(i));
            }
            // Comes last because the package may have taken the check from some cards; the group's
            // state is made from what they ended up with, not from the click.
            propagateUp(item);
        }
    } else if (isKind(item, Constants::KIND_COMPONENT)) {
        if (item->checkState(0) == Qt::Checked)
            applyPackageOnCheck(item);
        else
            propagateDown(item);
        // Asked before propagateUp, which rewrites the group's state: the other cards follow only
        // if the group was checked before this change reached it. The package has been applied by
        // then, so a check it refused is passed on as unchecked.
        if (isComponentOfCheckedGroup(item))
            syncComponentInGroup(item);
        propagateUp(item);
        // Has to follow propagateUp, which would overwrite the partial mark this call may set.
        checkGroupConsistency(item);
    } else if (isKind(item, Constants::KIND_ITEM_ROOT)) {
        if (item->checkState(0) == Qt::Checked)
            applyPackageOnCheck(item);
        else
            propagateDown(item);
        propagateUp(item);
    }
    updateRootState();
}

// Checks everything without asking the package, so components it has no firmware for are checked
// too; applyPackageToTree is the step that narrows this down. Does nothing while there is no root
// entry.
void FirmwareUpgrade::checkAllItems()
{
    if (!pRootItem)
        return;
    pRootItem->setCheckState(0, Qt::Checked);
    for (int i = 0; i < pUpgradeTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *pTopItem = pUpgradeTree->topLevelItem(i);
        pTopItem->setCheckState(0, Qt::Checked);
        pTopItem->setExpanded(true);
        propagateDown(pTopItem);
    }
}

void FirmwareUpgrade::updateRootState()
{
    if (!pRootItem)
        return;
    CheckStateRule rule;
    for (int i = 0; i < pUpgradeTree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *pTopItem = pUpgradeTree->topLevelItem(i);
        // The root is a top-level entry as well; counting it would let its old state leak into the
        // new one.
        if (pTopItem != pRootItem)
            rule.add(pTopItem->checkState(0));
    }
    pRootItem->setCheckState(0, rule.state());
}

// Speaks for network packages only and answers no for others, which is how slot_itemClicked limits
// its loop for the one kind and not for the other. A partially checked entry does not count.
bool FirmwareUpgrade::anyTopItemChecked() const
{
    if (!chosenPackage->isNetwork())
        return false;
    for (int i = 0; i < pUpgradeTree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *pTopItem = pUpgradeTree->topLevelItem(i);
        if (pTopItem != pRootItem && pTopItem->checkState(0) == Qt::Checked)
            return true;
    }
    return false;
}

// Copies the entry's state to all levels below it, disabled entries included, and sets the bars to
// match. A partial entry is expanded but passes nothing on, since it does not tell which child
// should be checked.
void FirmwareUpgrade::propagateDown(QTreeWidgetItem *pItem)
{
    if (!pItem)
        return;
    pItem->setExpanded(true);
    const Qt::CheckState state = pItem->checkState(0);
    if (state == Qt::PartiallyChecked)
        return;
    showItemBar(pItem, state == Qt::Checked);
    for (int i = 0; i < pItem->childCount(); ++i) {
        pItem->child(i)->setCheckState(0, state);
        propagateDown(pItem->child(i));
    }
}

// Every entry above takes the state its children make; a group clicked itself is set from its cards.
void FirmwareUpgrade::propagateUp(QTreeWidgetItem *pItem)
{
    if (isKind(pItem, Constants::KIND_GROUP))
        pItem->setCheckState(0, stateFromChildren(pItem));
    // Goes from the nearest parent to the top, because each level's state is made from the one set
    // in the round before. A null or top-level entry has no parent, so the loop does not run.
    for (QTreeWidgetItem *pParent = pItem ? pItem->parent() : nullptr; pParent; pParent = pParent->parent()) {
        for (int i = 0; i < pParent->childCount(); ++i)
            showItemBar(pParent->child(i), isSelected(pParent->child(i)));
        setCheckedWithBar(pParent, stateFromChildren(pParent));
    }
}

// Narrows a checked entry to what the package can write. For a component only its own label
// matters; for a card all its components are set anew, which replaces single choices made below
// it. An entry with no UpDataItem behind it is left alone.
void FirmwareUpgrade::applyPackageOnCheck(QTreeWidgetItem *pItem)
{
    if (isKind(pItem, Constants::KIND_COMPONENT)) {
        if (pItem->checkState(0) != Qt::Checked)
            return;
        const UpDataItem item = itemForEntry(pItem);
        if (item.pItem)
            applyModuleToComponent(pItem, chosenPackage->reader()->getModel(item.nModelId));
        return;
    }
    if (!isKind(pItem, Constants::KIND_ITEM_ROOT))
        return;
    const UpDataItem item = itemForEntry(pItem);
    if (!item.pItem)
        return;
    if (!isSelected(pItem)) {
        propagateDown(pItem);
        return;
    }
    if (!chosenPackage->reader()->containsModule(item.nModelId)) {
        uncheckItem(pItem);
        return;
    }
    const UpDataModel module = chosenPackage->reader()->getModel(item.nModelId);
    for (int i = 0; i < pItem->childCount(); ++i)
        applyModuleToComponent(pItem->child(i), module);
    // With components A and B and a module that has only the label A, A is checked, B is cleared
    // and the card takes the state the two make together. If no label matched, the card is cleared
    // as well.
    const Qt::CheckState state = stateFromChildren(pItem);
    if (state == Qt::Unchecked)
        uncheckItem(pItem);
    else
        setCheckedWithBar(pItem, state);
}

void FirmwareUpgrade::applyModuleToComponent(QTreeWidgetItem *pItem, const UpDataModel &module)
{
    if (!isKind(pItem, Constants::KIND_COMPONENT))
        return;
    // The caption in the first column is the key into the module's labels, so a component shown
    // under another text would no longer find its firmware.
    setCheckedWithBar(pItem, module.labels.contains(pItem->text(0)) ? Qt::Checked : Qt::Unchecked);
}

// Its components too: an entry the package cannot write checks nothing below it.
void FirmwareUpgrade::uncheckItem(QTreeWidgetItem *pItem)
{
    // The state has to be set first, as propagateDown copies it to the children.
    setCheckedWithBar(pItem, Qt::Unchecked);
    propagateDown(pItem);
}

bool FirmwareUpgrade::isComponentOfCheckedGroup(QTreeWidgetItem *pItem) const
{
    if (!isKind(pItem, Constants::KIND_COMPONENT) || !isKind(pItem->parent(), Constants::KIND_ITEM_ROOT))
        return false;
    // A main controller component has no group above its entry, so pGroup is null there and isKind
    // has to turn it down before checkState is reached.
    const QTreeWidgetItem *pGroup = pItem->parent()->parent();
    return isKind(pGroup, Constants::KIND_GROUP) && pGroup->checkState(0) == Qt::Checked;
}

// Callers must have asked isComponentOfCheckedGroup first: the two parent steps are taken without
// a test. The component's own card is visited too, and syncComponentInSlot skips the component
// itself.
void FirmwareUpgrade::syncComponentInGroup(QTreeWidgetItem *pItem)
{
    QTreeWidgetItem *pGroup = pItem->parent()->parent();
    for (int i = 0; i < pGroup->childCount(); ++i)
        syncComponentInSlot(pGroup->child(i), pItem);
}

void FirmwareUpgrade::syncComponentInSlot(QTreeWidgetItem *pSlot, QTreeWidgetItem *pComponent)
{
    if (!isKind(pSlot, Constants::KIND_ITEM_ROOT))
        return;
    const Qt::CheckState state = pComponent->checkState(0);
    for (int i = 0; i < pSlot->childCount(); ++i) {
        QTreeWidgetItem *pChild = pSlot->child(i);
        // A component the package has no file for stays as it is.
        if (pChild == pComponent || pChild->isDisabled() || pChild->text(0) != pComponent->text(0))
            continue;
        pChild->setCheckState(0, state);
        showItemBar(pChild, state == Qt::Checked);
        // This may change the group's state in the middle of the sync, which does no harm to the
        // loop: the group's check is not asked for again.
        propagateUp(pChild);
    }
}

bool FirmwareUpgrade::checkGroupConsistency(QTreeWidgetItem *pItem)
{
    if (!isKind(pItem, Constants::KIND_COMPONENT) || !pItem->parent()
        || !isKind(pItem->parent()->parent(), Constants::KIND_GROUP))
        return false;
    QTreeWidgetItem *pGroup = pItem->parent()->parent();
    QStringList previous;
    for (int i = 0; i < pGroup->childCount(); ++i) {
        const QStringList current = checkedComponentNames(pGroup->child(i));
        if (current.isEmpty())
            return true;
        // The size is compared as well because the name test looks one way only: with A on this
        // card and A, B on the one before, each current name is found, yet the cards differ.
        const bool bDiffers = current.size() != previous.size()
            || std::any_of(current.cbegin(), current.cend(),
                [&previous](const QString &name) { return !previous.contains(name); });
        // The first card has nothing to be compared with, so an empty previous list is no
        // difference. Two fully checked cards with different components are caught here, although
        // their own states are the same.
        if (!previous.isEmpty() && bDiffers) {
            pGroup->setCheckState(0, Qt::PartiallyChecked);
            return false;
        }
        previous = current;
    }
    return true;
}

QStringList FirmwareUpgrade::checkedComponentNames(QTreeWidgetItem *pSlot) const
{
    QStringList names;
    for (int i = 0; i < pSlot->childCount(); ++i) {
        if (pSlot->child(i)->checkState(0) == Qt::Checked)
            names.append(pSlot->child(i)->text(0));
    }
    return names;
}

void FirmwareUpgrade::showItemBar(QTreeWidgetItem *pItem, bool bVisible)
{
    showEntryBar(pItem, bVisible);
}

// Stops at an entry without a bar and does not look at its children.
void FirmwareUpgrade::resetItemBars(QTreeWidgetItem *pItem)
{
    NProgressBarCtr *pBar = entryBar(pItem);
    if (!pBar)
        return;
    pBar->reset();
    for (int i = 0; i < pItem->childCount(); ++i)
        resetItemBars(pItem->child(i));
}

void FirmwareUpgrade::markItemError(QTreeWidgetItem *pItem, const QString &text)
{
    const auto mark = [&text](NProgressBarCtr *pBar) {
        pBar->setErrorText(text);
        pBar->setShown(true);
    };
    NProgressBarCtr *pBar = entryBar(pItem);
    if (!pBar || !isSelected(pItem))
        return;
    mark(pBar);
    // Goes one level down only, and only to checked components, so those left out of the run show
    // no error.
    for (int i = 0; i < pItem->childCount(); ++i) {
        QTreeWidgetItem *pChild = pItem->child(i);
        if (pChild->checkState(0) != Qt::Checked)
            continue;
        if (NProgressBarCtr *pChildBar = barOf(pChild))
            mark(pChildBar);
    }
}

void FirmwareUpgrade::markItemSucceeded(QTreeWidgetItem *pItem)
{
    NProgressBarCtr *pBar = entryBar(pItem);
    if (!pBar)
        return;
    if (isSelected(pItem)) {
        pBar->setSucceed();
        pBar->setVisible(true);
    }
    // The children are visited even if the entry itself is not selected; each one decides by its
    // own state.
    for (int i = 0; i < pItem->childCount(); ++i)
        markItemSucceeded(pItem->child(i));
}

// Leaves the choices alone while a run is on or no package is chosen. Each component's state is
// set directly, so the levels above must be brought in line afterwards.
void FirmwareUpgrade::checkOutdated(const QVector<OutdatedChoice> &choices)
{
    if (chosenPackage->isEmpty() || bUpgrading())
        return;
    for (const OutdatedChoice &choice : choices) {
        for (const auto &component : choice.components)
            setCheckedWithBar(component.first, component.second ? Qt::Checked : Qt::Unchecked);
        // One component is enough to start from, since all of a card's components share the same
        // parents; the consistency check must again come second.
        propagateUp(choice.pSlot->child(0));
        checkGroupConsistency(choice.pSlot->child(0));
    }
    updateRootState();
}

} // namespace Internal
} // namespace FirmwareCfg
