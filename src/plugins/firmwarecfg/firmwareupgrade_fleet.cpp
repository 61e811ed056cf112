// Many devices in one run: the page offers the fleet panel the other online network devices of
// its model, starts the ticked ones with its own run and keeps itself locked until every one has
// its verdict.
#include "firmwareupgrade.h"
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

namespace FirmwareCfg {
namespace Internal {

namespace {

QStringList fleetInfoOf(const Model::Device &device)
{
    return {device.getDeviceInfo(), device.getIPAddress(), device.getSN()};
}

} // namespace

QWidget *FirmwareUpgrade::createFleetArea()
{
    pFleetPanel = new FleetPanel(networkRun);
    connect(this, &FirmwareUpgrade::sig_Enable, pFleetPanel, &FleetPanel::setChoiceEnabled);
    connect(pFleetPanel, &FleetPanel::ended, this, &FirmwareUpgrade::slot_fleetEnded);
    connect(&pFleetPanel->run(), &FleetRun::deviceChanged, this, [this](int nIndex) {
        const FleetRun::Device &device = pFleetPanel->run().devices().at(nIndex);
        if (device.outcome != NetworkRun::Outcome::None)
            runRecorder.fleetDeviceEnded(device.ip, device.outcome, device.reason);
    });
    connect(pFleetPanel, &FleetPanel::retryRequested, this, &FirmwareUpgrade::slot_retryFailedClicked);
    return pFleetPanel;
}

// The other online devices of the page's model that take the network path.
void FirmwareUpgrade::refreshFleetChoice()
{
    if (isPageLocked() || !pFleetPanel)
        return;
    QList<QStringList> others;
    const std::shared_ptr<Model::Device> pDevice = currentDevice.lock();
    Model::DeviceList *pList = Model::DeviceList::instance();
    if (pDevice && pList && pDevice->deviceConfig().upgradeMode == 1) {
        for (const std::shared_ptr<Model::Device> &pOther : pList->getDevices()) {
            if (pOther != pDevice && pOther->getDeviceOnlineFlag() && pOther->deviceConfig().upgradeMode == 1
                && pOther->getModelID() == pDevice->getModelID())
                others.append(fleetInfoOf(*pOther));
        }
    }
    pFleetPanel->offerDevices(others, pDevice ? pDevice->getSN() : QString());
}

QString FirmwareUpgrade::upgradeQuestion() const
{
    const int nOthers = chosenPackage->isNetwork() ? pFleetPanel->tickedCount() : 0;
    if (nOthers == 0)
        return tr("Are you sure to upgrade?");
    return tr("Are you sure to upgrade %n device(s)?", nullptr, nOthers + 1);
}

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

} // namespace

// Each ticked device is sent a request of its own id, for the planned cards it has.
void FirmwareUpgrade::startFleet(const QList<UpDataItem> &runList)
{
    const std::shared_ptr<Model::Device> pDevice = currentDevice.lock();
    const QStringList ownInfo = pDevice
        ? fleetInfoOf(*pDevice)
        : QStringList {QString(), UpgradeClientProxy::instance()->deviceIp(), QString()};
    const QString imagePath = pPathChooser->path();
    pFleetPanel->start(ownInfo, imagePath, pPackageGate->report().digestOf(imagePath),
        [this, &runList](const QStringList &device) {
            const QString &ip = device.at(Constants::DEVICE_INFO_ADDRESS);
            const QString &sn = device.at(Constants::DEVICE_INFO_SERIAL_NUMBER);
            ControlStruct::ST_DeviceBaseInfo baseInfo;
            const int nDeviceId
                = ControlDataManage::findDeviceBaseInfo(ip, sn, baseInfo) ? baseInfo.nDeviceId : 0;
            FleetRun::Target target {ip, {}, {}};
            const QList<UpDataItem> fitted
                = ArmRequestBuilder::fittedTo(runList, slotListOf(ip, sn), &target.missingCards);
            target.request = buildArmRequest(fitted, nDeviceId);
            runRecorder.beginFleetDevice(
                {device.at(Constants::DEVICE_INFO_DESCRIPTION), sn, ip, historyModel()}, target.request);
            return target;
        });
}

// The page's own run released nothing while the other devices were under way.
void FirmwareUpgrade::releaseAfterFleet()
{
    if (!isPageLocked())
        setPageEnable(true);
}

void FirmwareUpgrade::slot_fleetEnded()
{
    if (networkRun.isUnderWay())
        return;
    Core::ICore::showStatusBarMsg(pFleetPanel->summary(), pFleetPanel->failed() ? Qt::red : Qt::green, 0);
    releaseAfterFleet();
}

void FirmwareUpgrade::slot_retryFailedClicked()
{
    if (isPageLocked())
        return;
    if (pFleetPanel->retryFailed())
        setPageEnable(false);
}

} // namespace Internal
} // namespace FirmwareCfg
