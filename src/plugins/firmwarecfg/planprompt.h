#pragma once

#include <firmwarecfg/logic/upgradeplan.h>

#include <QString>

namespace FirmwareCfg {
namespace Internal {

// The plan of a run as the operator is asked about it: every part to be written per card with its
// versions from and to and the bytes in all, and the box that guards against a downgrade, which
// the operator must confirm on its own.
class PlanPrompt
{
public:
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
