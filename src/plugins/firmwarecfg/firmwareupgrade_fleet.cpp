// Many devices in one run: the page offers the fleet panel the other online network devices of
// its model, starts the ticked ones with its own run and keeps itself locked until every one has
// its verdict.
#include "firmwareupgrade.h"
#include "runconclusion.h"
#include <firmwarecfg/logic/upgradeclientproxy.h>

#include "chosenpackage.h"
#include "fleetpanel.h"
#include "packagegate.h"

#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <firmwarecfg/logic/armrequestbuilder.h>

#include <core/icore.h>
#include <device/controldatamanage.h>
#include <device/device.h>
#include <device/devicelist.h>
#include <device/slot.h>
#include <widgets/pathchooser.h>

#include <functional>

namespace FirmwareCfg {
namespace Internal {

namespace {

// The cards the host knows the device to have, as its slot list gives them.
std::vector<stSlot> slotListOf(const QString &ip, const QString &sn)
{
    std::vector<stSlot> slotList;
    if (const std::shared_ptr<Model::Device> pDevice = Model::DeviceList::instance()->findDevice(ip, sn)) {
        for (const std::shared_ptr<Model::Slot> &pSlot : pDevice->getSlots())
            slotList.push_back(
                {pSlot->getPos(), pSlot->getModelId(), pSlot->getType(), pSlot->getOnline() ? 1 : 0});
    }
    return slotList;
}

// Each ticked device is sent a request of its own id, for the planned cards it has; it is on
// record before the fleet starts.
// requestFor: the page's request for the items, to a device of the id.
using RequestFor = std::function<QByteArray(const QList<UpDataItem> &items, int nDeviceId)>;

FleetPanel::TargetFor fleetTargets(const QList<UpDataItem> &runList, const RequestFor &requestFor,
    RunRecorder &recorder, const QString &model)
{
    return [runList, requestFor, &recorder, model](const QStringList &device) {
        const QString &ip = device.at(Constants::DEVICE_INFO_ADDRESS);
        const QString &sn = device.at(Constants::DEVICE_INFO_SERIAL_NUMBER);
        ControlStruct::ST_DeviceBaseInfo baseInfo;
        const int nDeviceId
            = ControlDataManage::findDeviceBaseInfo(ip, sn, baseInfo) ? baseInfo.nDeviceId : 0;
        FleetRun::Target target {ip, {}, {}};
        const QList<UpDataItem> fitted
            = ArmRequestBuilder::fittedTo(runList, slotListOf(ip, sn), &target.missingCards);
        target.request = requestFor(fitted, nDeviceId);
        recorder.beginFleetDevice(
            {device.at(Constants::DEVICE_INFO_DESCRIPTION), sn, ip, model}, target.request);
        return target;
    };
}

} // namespace

QWidget *FirmwareUpgrade::createFleetArea()
{
    pFleetPanel = new FleetPanel(networkRun);
    connect(this, &FirmwareUpgrade::sig_Enable, pFleetPanel, &FleetPanel::setChoiceEnabled);
    connect(pFleetPanel, &FleetPanel::ended, this, [this] {
        if (networkRun.isUnderWay())
            return;
        Core::ICore::showStatusBarMsg(pFleetPanel->summary(), pFleetPanel->failed() ? Qt::red : Qt::green, 0);
        // The page's own run released nothing while the other devices were under way.
        if (!isPageLocked())
            setPageEnable(true);
    });
    connect(&pFleetPanel->run(), &FleetRun::deviceChanged, this, [this](int nIndex) {
        const FleetRun::Device &device = pFleetPanel->run().devices().at(nIndex);
        if (device.outcome != NetworkRun::Outcome::None)
            runConclusion.recorder().fleetDeviceEnded(device.ip, device.outcome, device.reason);
    });
    connect(pFleetPanel, &FleetPanel::retryRequested, this, [this] {
        if (!isPageLocked() && pFleetPanel->retryFailed())
            setPageEnable(false);
    });
    return pFleetPanel;
}

void FirmwareUpgrade::startFleet(const QList<UpDataItem> &runList)
{
    const std::shared_ptr<Model::Device> pDevice = currentDevice.lock();
    const QStringList ownInfo = pDevice
        ? FleetPanel::infoOf(*pDevice)
        : QStringList {QString(), UpgradeClientProxy::instance()->deviceIp(), QString()};
    const QString imagePath = pPathChooser->path();
    const RequestFor requestFor
        = [this](const QList<UpDataItem> &items, int nDeviceId) { return buildArmRequest(items, nDeviceId); };
    pFleetPanel->start(ownInfo, imagePath, pPackageGate->report().digestOf(imagePath),
        fleetTargets(runList, requestFor, runConclusion.recorder(),
            pDevice ? RunConclusion::historyModel(*pDevice) : QString()));
}

} // namespace Internal
} // namespace FirmwareCfg
