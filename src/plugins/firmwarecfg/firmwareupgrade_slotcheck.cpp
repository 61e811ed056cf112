// The check after a loader upgrade: the device's slot list is read again, and every daughter card that
// did not come back online is named to the user.
#include "firmwareupgrade.h"
#include <firmwarecfg/logic/firmwarecfglogging.h>

#include "runstatus.h"
#include "slotlistquery.h"

#include <core/icore.h>
#include <device/controlstruct.h>
#include <device/device.h>
#include <device/instanceserverproxy.h>
#include <device/packagebase.h>

#include <QDebug>

namespace FirmwareCfg {
namespace Internal {

void FirmwareUpgrade::slotUpgradeCheck()
{
    qCDebug(lcFirmwareCfg) << "star UpgradeCheck is in";
    const std::shared_ptr<Model::Device> pDevice = currentDevice.lock();
    if (!pDevice) {
        concludeLoaderRun({}, false);
        return;
    }
    const ControlStruct::ST_AdapterSetting setting = SlotListQuery::requestFor(pDevice);
    Core::ICore::showWaitingDialog(tr("Please wait. . ."), this);
    Core::ICore::showStatusBarMsg(tr("Upgrade verification check!"), Qt::green, 0);
    sendDeviceDataRequest(setting);
}

void FirmwareUpgrade::sendDeviceDataRequest(const ControlStruct::ST_AdapterSetting &setting)
{
    qCDebug(lcFirmwareCfg) << "sendDeviceDataRequest data is " << setting.vecRequest;
    InstanceServerProxy *pProxy = InstanceServerProxy::getInstance();
    PackageBase *pPacket = SlotListQuery::packetFor(setting);
    if (pPacket)
        connect(
            pPacket, &PackageBase::CompleteRequestEvent, this, &FirmwareUpgrade::slot_CompletedRequestPacket);
    if (!pProxy->SendRequestReadData(pPacket)) {
        qCDebug(lcFirmwareCfg) << "SendRequestReadData is error!";
        Core::ICore::hideWaitingDialog();
        reportFailedCheck(tr("Upgrade verification failed: the device refused to send its slot list."));
        concludeLoaderRun({}, false);
    }
}

// "update completed!" only once the slot list has been read: a check that could not be made is no
// passed check. Green only when every part of the run's scope is upgraded.
void FirmwareUpgrade::slot_CompletedRequestPacket(void *sender, PackageBase *packet)
{
    Q_UNUSED(sender)
    qCDebug(lcFirmwareCfg) << "Requeset packet is ok";
    Core::ICore::hideWaitingDialog();
    const std::shared_ptr<Model::Device> pDevice = currentDevice.lock();
    if (!pDevice)
        return;
    std::vector<stSlot> vecSlot;
    const QString failure = SlotListQuery::readReply(packet, vecSlot);
    if (!failure.isEmpty()) {
        reportFailedCheck(failure);
        concludeLoaderRun({}, false);
        return;
    }
    QList<int> notBack;
    for (const stSlot &entry : vecSlot)
        notBack.append(entry.slotId);
    concludeLoaderRun(notBack, true);
    SlotListQuery::warnAboutOfflineCards(this, vecSlot, pDevice->getModelID());
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): by value, the signature its callers were given
int FirmwareUpgrade::analysisDeviceRequetJson(std::string json, std::vector<stSlot> &vecSlot)
{
    return SlotListQuery::readDocument(json, vecSlot);
}

QString FirmwareUpgrade::slotDisplayName(quint16 nModelId, int nSlot, bool bMvr) const
{
    return SlotListQuery::displayName(nModelId, nSlot, bMvr);
}

} // namespace Internal
} // namespace FirmwareCfg
