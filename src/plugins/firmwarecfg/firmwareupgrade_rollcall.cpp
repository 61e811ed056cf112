// After a loader run: the page reads the device's versions again and takes the roll-call of every
// part the run was to write, which the roll-call panel shows; "Retry failed" runs again exactly
// the items that failed or never ran.
#include "firmwareupgrade.h"

#include "rollcallpanel.h"

#include <QTreeWidget>

namespace FirmwareCfg {
namespace Internal {

namespace {

QStringList treePath(const QTreeWidgetItem *pEntry)
{
    QStringList path;
    for (; pEntry; pEntry = pEntry->parent())
        path.prepend(pEntry->text(0));
    return path;
}

} // namespace

QJsonArray FirmwareUpgrade::rollCallRecord() const
{
    return pRollCallPanel->rollCall().toJson();
}

void FirmwareUpgrade::takeRollCall()
{
    RollCall rollCall;
    QString error;
    const bool bRead = readDeviceVersions(&error);
    for (const UpgradePlan::Part &part : runPlan.parts()) {
        QTreeWidgetItem *pEntry = planEntry(part);
        // Versions that could not be read again say nothing of what the run did.
        const QString after = bRead && pEntry ? deviceVersionOf(pEntry) : QString();
        rollCall.append({pEntry ? treePath(pEntry) : QStringList {part.strItem, part.strComponent},
            part.strFrom, after, part.strTo});
    }
    pRollCallPanel->showRollCall(rollCall, bRead ? QString() : error);
}

QTreeWidgetItem *FirmwareUpgrade::planEntry(const UpgradePlan::Part &part) const
{
    for (const UpDataItem &item : vecUpDataItem) {
        if (!item.pItem || item.strName != part.strItem)
            continue;
        for (int i = 0; i < item.pItem->childCount(); ++i) {
            if (item.pItem->child(i)->text(0) == part.strComponent)
                return item.pItem->child(i);
        }
    }
    return nullptr;
}

// Exactly what failed or never ran goes again, on the parts it was checked on: every other entry is
// unchecked first.
void FirmwareUpgrade::slot_retryFailedButClicked()
{
    const QList<QTreeWidgetItem *> &unsettled = pRollCallPanel->unsettledEntries();
    if (bUpgrading() || unsettled.isEmpty())
        return;
    for (const UpDataItem &item : qAsConst(vecUpDataItem)) {
        if (item.pItem && !unsettled.contains(item.pItem)) {
            uncheckItem(item.pItem);
            propagateUp(item.pItem);
        }
    }
    updateRootState();
    startRun(RunScope::CheckedItems);
}

} // namespace Internal
} // namespace FirmwareCfg
