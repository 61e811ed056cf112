// The page's runs in the upgrade history: each is on record before its first byte, or it does not
// start.
#include "firmwareupgrade.h"

#include "chosenpackage.h"
#include "fleetpanel.h"
#include "packagegate.h"

#include <device/device.h>
#include <widgets/pathchooser.h>

namespace FirmwareCfg {
namespace Internal {

bool FirmwareUpgrade::recordRunStart(
    RunScope scope, const Model::Device &device, const QList<UpDataItem> &runList, int nDeviceId)
{
    const RunRecorder::Device facts {
        device.getDeviceInfo(), device.getSN(), device.getIPAddress(), historyModel()};
    const RunRecorder::Package package {pPathChooser->path(), pPackageGate->report()};
    const QString scopeName = chosenPackage->isNetwork() && pFleetPanel->tickedCount() > 0
        ? QStringLiteral("fleet")
        : scope == RunScope::WholeDevice ? QStringLiteral("device")
                                         : QStringLiteral("checked");
    QString error;
    const bool bRecorded = chosenPackage->isNetwork()
        ? runRecorder.beginNetworkRun(facts, package, scopeName, buildArmRequest(runList, nDeviceId), &error)
        : runRecorder.beginLoaderRun(facts, package, scopeName, runPlan, planPaths(), &error);
    if (!bRecorded)
        warnOperator(error);
    return bRecorded;
}

// A run to several goes to devices of the page's model only, so that model is theirs too.
QString FirmwareUpgrade::historyModel() const
{
    const std::shared_ptr<Model::Device> pDevice = currentDevice.lock();
    if (!pDevice)
        return {};
    return pDevice->deviceConfig().modelName.isEmpty()
        ? QStringLiteral("0x%1").arg(pDevice->getModelID(), 0, 16)
        : pDevice->deviceConfig().modelName;
}

} // namespace Internal
} // namespace FirmwareCfg
