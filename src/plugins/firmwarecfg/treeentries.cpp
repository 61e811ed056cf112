/*
 * Builds the entries of the upgrade tree and reads back their kind, check state and progress bar.
 * createEntry() stores the kind as item data, and isKind(), stateFromChildren() and entryBar()
 * decide by it through kindOf(). A bar belongs to the tree widget, not to the entry, so it is
 * found only once the entry is in a tree.
 */
#include "treeentries.h"

#include "nprogressbarctr.h"
#include <firmwarecfg/contract/firmwarepagecontract.h>

#include <firmwarecfg/logic/checkstaterule.h>

#include <QTreeWidget>

namespace FirmwareCfg {
namespace Internal {

QTreeWidgetItem *createEntry(const QString &text, const char *kind, Qt::CheckState state)
{
    // Made without a parent: the caller owns it until it is added to a tree or to another entry.
    auto *pEntry = new QTreeWidgetItem;
    pEntry->setText(0, text);
    pEntry->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    pEntry->setCheckState(0, state);
    pEntry->setData(Constants::TREE_NAME_COLUMN, Constants::ENTRY_KIND_ROLE, QString::fromLatin1(kind));
    return pEntry;
}

QString kindOf(const QTreeWidgetItem *pEntry)
{
    return pEntry ? pEntry->data(Constants::TREE_NAME_COLUMN, Constants::ENTRY_KIND_ROLE).toString()
                  : QString();
}

bool isKind(const QTreeWidgetItem *pEntry, const char *kind)
{
    return kindOf(pEntry) == QLatin1String(kind);
}

bool isSelected(const QTreeWidgetItem *pEntry)
{
    // pEntry must not be null here, unlike in kindOf().
    return pEntry->checkState(Constants::TREE_NAME_COLUMN) != Qt::Unchecked;
}

// A card group stays checked while its cards are all partially checked: the cards of a checked group
// follow one another's components, so they are still chosen alike.
Qt::CheckState stateFromChildren(const QTreeWidgetItem *pEntry)
{
    CheckStateRule rule(isKind(pEntry, Constants::KIND_GROUP) ? CheckStateRule::AllPartialMakes::Checked
                                                              : CheckStateRule::AllPartialMakes::Partial);
    for (int i = 0; i < pEntry->childCount(); ++i)
        rule.add(pEntry->child(i)->checkState(0));
    return rule.state();
}

NProgressBarCtr *barOf(QTreeWidgetItem *pEntry)
{
    QTreeWidget *pTree = pEntry ? pEntry->treeWidget() : nullptr;
    // The cast gives null when the column holds no widget or one of another class.
    return pTree ? qobject_cast<NProgressBarCtr *>(pTree->itemWidget(pEntry, Constants::TREE_PROGRESS_COLUMN))
                 : nullptr;
}

NProgressBarCtr *entryBar(QTreeWidgetItem *pEntry)
{
    const QString kind = kindOf(pEntry);
    if (kind != QLatin1String(Constants::KIND_ITEM_ROOT) && kind != QLatin1String(Constants::KIND_COMPONENT))
        return nullptr;
    return barOf(pEntry);
}

void showEntryBar(QTreeWidgetItem *pEntry, bool bVisible)
{
    if (NProgressBarCtr *pBar = entryBar(pEntry))
        pBar->setShown(bVisible);
}

void setCheckedWithBar(QTreeWidgetItem *pEntry, Qt::CheckState state)
{
    // In a tree, a changed state emits itemChanged, so slots connected directly to it run before
    // the bar is shown or hidden.
    pEntry->setCheckState(0, state);
    showEntryBar(pEntry, state != Qt::Unchecked);
}

} // namespace Internal
} // namespace FirmwareCfg
