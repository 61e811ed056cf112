// The plan of a run, as the run will take the tree; the plan prompt puts it before the operator.
#include "firmwareupgrade.h"

#include "chosenpackage.h"
#include "packageversioncolumn.h"
#include "slotlistquery.h"
#include "treeentries.h"

#include <firmwarecfg/logic/nupdataconfig.h>

#include <widgets/pathchooser.h>

#include <QFileInfo>
#include <QTreeWidget>

namespace FirmwareCfg {
namespace Internal {

// As the run will take the tree: the whole device is every part the package holds, whatever is
// checked now; otherwise the checked parts.
UpgradePlan FirmwareUpgrade::planFor(RunScope scope) const
{
    UpgradePlan plan;
    for (const UpDataItem &item : vecUpDataItem) {
        QTreeWidgetItem *pEntry = item.pItem;
        if (!pEntry || !chosenPackage->reader()->containsModule(item.nModelId)
            || (scope == RunScope::CheckedItems && !isSelected(pEntry)))
            continue;
        const UpDataModel module = chosenPackage->reader()->getModel(item.nModelId);
        for (int i = 0; i < pEntry->childCount(); ++i) {
            QTreeWidgetItem *pComponent = pEntry->child(i);
            const QString label = pComponent->text(0);
            const bool bWritten = scope == RunScope::WholeDevice ? module.labels.contains(label)
                                                                 : pComponent->checkState(0) == Qt::Checked;
            if (!bWritten)
                continue;
            if (slotList.isOfflineCard(item)) {
                plan.addOfflinePart(item.strName, label, pPackageVersions->deviceVersionOf(pComponent),
                    module.versionOf(label));
                continue;
            }
            plan.addPart(
                item.strName, label, pPackageVersions->deviceVersionOf(pComponent), module.versionOf(label));
            plan.addBytes(module.sizeOf(label));
        }
    }
    // An image goes to the device whole.
    if (chosenPackage->isNetwork() && !plan.isEmpty())
        plan.addBytes(QFileInfo(pPathChooser->path()).size());
    return plan;
}

} // namespace Internal
} // namespace FirmwareCfg
