// The page's own word on whether it is at work, for a host that waits for it (a scripted
// session): it changes where the run phase, a run to several devices or the wait for a restarted
// network device changes, and while the take-up of the device that activate() queued is pending.
#include "firmwareupgrade.h"

#include "activitynotice.h"
#include "fleetpanel.h"

namespace FirmwareCfg {
namespace Internal {

bool FirmwareUpgrade::isBusy() const
{
    return pActivity->isTakeUpQueued() || isPageLocked() || networkRun.isAwaitingReturn();
}

void FirmwareUpgrade::connectActivity()
{
    connect(pActivity, &ActivityNotice::changed, this, &FirmwareUpgrade::busyChanged);
    connect(&networkRun, &NetworkRun::phaseChanged, pActivity, &ActivityNotice::note);
    connect(&pFleetPanel->run(), &FleetRun::phaseChanged, pActivity, &ActivityNotice::note);
}

} // namespace Internal
} // namespace FirmwareCfg
