#pragma once

#include <firmwarecfg/contract/firmwarepagecontract.h>

#include <QLabel>
#include <QProgressBar>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItem>

// Reads and clicks the firmware page's upgrade tree the way a host does: through Qt's object tree, an
// entry named by its texts from the top level down ("HDMI 4K Input/In1/FPGA").
namespace UpgradeTreeProbe {

inline QTreeWidget *treeOf(const QWidget &page)
{
    return page.findChild<QTreeWidget *>();
}

inline QString pathOf(const QTreeWidgetItem *pItem)
{
    QStringList texts;
    for (; pItem; pItem = pItem->parent())
        texts.prepend(pItem->text(FirmwareCfg::Constants::TREE_NAME_COLUMN));
    return texts.join(QLatin1Char('/'));
}

inline void collect(QTreeWidgetItem *pItem, QList<QTreeWidgetItem *> &items)
{
    items.append(pItem);
    for (int i = 0; i < pItem->childCount(); ++i)
        collect(pItem->child(i), items);
}

// Every entry, in tree order.
inline QList<QTreeWidgetItem *> entries(const QTreeWidget *pTree)
{
    QList<QTreeWidgetItem *> items;
    for (int i = 0; i < pTree->topLevelItemCount(); ++i)
        collect(pTree->topLevelItem(i), items);
    return items;
}

inline QStringList paths(const QTreeWidget *pTree)
{
    QStringList texts;
    for (const QTreeWidgetItem *pItem : entries(pTree))
        texts.append(pathOf(pItem));
    return texts;
}

// The first entry with that path, or null.
inline QTreeWidgetItem *entry(const QTreeWidget *pTree, const QString &path)
{
    for (QTreeWidgetItem *pItem : entries(pTree)) {
        if (pathOf(pItem) == path)
            return pItem;
    }
    return nullptr;
}

inline QString kindOf(const QTreeWidgetItem *pItem)
{
    using namespace FirmwareCfg::Constants;
    return pItem->data(TREE_NAME_COLUMN, ENTRY_KIND_ROLE).toString();
}

inline QString checkOf(const QTreeWidgetItem *pItem)
{
    switch (pItem->checkState(FirmwareCfg::Constants::TREE_NAME_COLUMN)) {
    case Qt::Checked:
        return QStringLiteral("checked");
    case Qt::PartiallyChecked:
        return QStringLiteral("partial");
    default:
        return QStringLiteral("unchecked");
    }
}

// What setShown left, whether or not the entry is in view.
inline bool barShown(const QTreeWidget *pTree, QTreeWidgetItem *pItem)
{
    const QWidget *pBar = pTree->itemWidget(pItem, FirmwareCfg::Constants::TREE_PROGRESS_COLUMN);
    const QProgressBar *pProgress = pBar ? pBar->findChild<QProgressBar *>() : nullptr;
    return pProgress && !pProgress->isHidden();
}

inline QLabel *labelOf(const QTreeWidget *pTree, QTreeWidgetItem *pItem)
{
    return qobject_cast<QLabel *>(pTree->itemWidget(pItem, FirmwareCfg::Constants::TREE_VERSION_COLUMN));
}

// The check box toggles as under a mouse, then the tree tells its listeners; a disabled entry takes
// no click.
inline void click(QTreeWidget *pTree, QTreeWidgetItem *pItem)
{
    if (pItem->isDisabled())
        return;
    const int nColumn = FirmwareCfg::Constants::TREE_NAME_COLUMN;
    pItem->setCheckState(nColumn, pItem->checkState(nColumn) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    emit pTree->itemClicked(pItem, nColumn);
}

} // namespace UpgradeTreeProbe
