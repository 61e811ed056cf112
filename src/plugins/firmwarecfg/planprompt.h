#pragma once

#include <firmwarecfg/logic/updataitem.h>
#include <firmwarecfg/logic/upgradeplan.h>

#include <QString>
#include <QVector>

namespace FirmwareCfg {
namespace Internal {

class ChosenPackage;
class PackageVersionColumn;
class SlotListQuery;

// The plan of a run as the operator is asked about it: every part to be written per card with its
// versions from and to and the bytes in all, and the box that guards against a downgrade, which
// the operator must confirm on its own.
class PlanPrompt
{
public:
    // The plan as the run will take the tree's entries: with bWholeDevice every part the package
    // holds for an entry, whatever is checked now; otherwise the checked parts. Parts of a card the
    // slot list gave offline are the plan's offline parts; the versions from are those the column
    // shows. A package of the network path is the image at imagePath, which is sent whole.
    static UpgradePlan planOf(const QVector<UpDataItem> &entries, const ChosenPackage &package,
        const SlotListQuery &slotList, const PackageVersionColumn &versions, bool bWholeDevice,
        const QString &imagePath);
    // The plan for the confirmation of a run.
    static QString text(const UpgradePlan &plan);
    // One line per part: "item component: from → to".
    static QString lines(const QList<UpgradePlan::Part> &parts);
    // True when the plan writes no older firmware than the device runs, or the operator chose
    // "Downgrade" over the default "Cancel".
    static bool confirmDowngrades(const UpgradePlan &plan);
};

} // namespace Internal
} // namespace FirmwareCfg
