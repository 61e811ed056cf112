// The page's own word on whether it is at work, for a host that waits for it (a scripted
// session): it changes where the run phase, a run to several devices or the wait for a restarted
// network device changes, and while the take-up of the device that activate() queued is pending.
#include "firmwareupgrade.h"

#include "fleetpanel.h"

namespace FirmwareCfg {
namespace Internal {

bool FirmwareUpgrade::isBusy() const
{
    return bDeviceInitQueued || isPageLocked() || networkRun.phase() == NetworkRun::Phase::AwaitingReturn;
}

void FirmwareUpgrade::connectActivity()
{
    connect(&networkRun, &NetworkRun::phaseChanged, this, &FirmwareUpgrade::noteActivity);
    connect(&pFleetPanel->run(), &FleetRun::phaseChanged, this, &FirmwareUpgrade::noteActivity);
}

void FirmwareUpgrade::noteActivity()
{
    if (isBusy() == bBusyNoted)
        return;
    bBusyNoted = isBusy();
    emit busyChanged(bBusyNoted);
}

} // namespace Internal
} // namespace FirmwareCfg
