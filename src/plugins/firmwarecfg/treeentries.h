#pragma once

#include <QString>
#include <Qt>

class QTreeWidgetItem;

namespace FirmwareCfg {
namespace Internal {

class NProgressBarCtr;

// The entries of the upgrade tree, as the page builds them: each carries its kind (root, group,
// item or component) in the name column, and an item or component entry shows its progress bar in
// the progress column of the tree it is in.

QTreeWidgetItem *createEntry(const QString &text, const char *kind, Qt::CheckState state);
QString kindOf(const QTreeWidgetItem *pEntry);
bool isKind(const QTreeWidgetItem *pEntry, const char *kind);
// Checked or partially checked: the entry takes part in a run of the checked parts.
bool isSelected(const QTreeWidgetItem *pEntry);
// The state the entry's children make (logic/checkstaterule.h).
Qt::CheckState stateFromChildren(const QTreeWidgetItem *pEntry);

// The widget in the entry's progress column, when it is a bar.
NProgressBarCtr *barOf(QTreeWidgetItem *pEntry);
// The bar of an item or component entry; none for other entries.
NProgressBarCtr *entryBar(QTreeWidgetItem *pEntry);
void showEntryBar(QTreeWidgetItem *pEntry, bool bVisible);
// The state, with the bar shown for a checked or partially checked entry and hidden otherwise.
void setCheckedWithBar(QTreeWidgetItem *pEntry, Qt::CheckState state);

} // namespace Internal
} // namespace FirmwareCfg
