// The page's own word on whether it is at work, for a host that waits for it (a scripted
// session): it changes where the run phase, a run to several devices or the wait for a restarted
// network device changes, and while the take-up of the device that activate() queued is pending.
#include "firmwareupgrade.h"

#include "activitynotice.h"

namespace FirmwareCfg {
namespace Internal {

bool FirmwareUpgrade::isBusy() const
{
    return pActivity->isTakeUpQueued() || isPageLocked() || networkRun.isAwaitingReturn();
}

} // namespace Internal
} // namespace FirmwareCfg
