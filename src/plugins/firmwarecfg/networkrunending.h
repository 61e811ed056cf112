#pragma once

#include <firmwarecfg/logic/networkrun.h>

#include <QString>

namespace FirmwareCfg {
namespace Internal {

// How the page ends a network run by its outcome: the device wrote everything and restarts, the run
// failed with the operator's line for it (a device that did not come back after its restart
// included), or the outcome is no verdict of the run (a run stopped, or none yet).
struct NetworkRunEnding
{
    enum class Kind { Finished, Failed, NoVerdict };

    Kind kind = Kind::NoVerdict;
    // The red line of a failed run.
    QString failure;
    // The run's reason goes to the log: the operator's line does not give it.
    bool bLogReason = false;

    // nShownRate: how far a device that was still upgrading said it was.
    static NetworkRunEnding of(NetworkRun::Outcome outcome, int nShownRate);
};

} // namespace Internal
} // namespace FirmwareCfg
