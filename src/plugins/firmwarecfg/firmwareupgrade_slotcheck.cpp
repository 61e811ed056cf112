// The check after a loader upgrade: the device's slot list is read again, and every daughter card that
// did not come back online is named to the user.
#include "firmwareupgrade.h"
#include <firmwarecfg/logic/firmwarecfglogging.h>
#include <firmwarecfg/logic/slotlistreply.h>

#include <firmwarecfg/contract/slotnaming.h>

#include <core/icore.h>
#include <device/controldatamanage.h>
#include <device/device.h>
#include <device/deviceconfigmanager.h>
#include <device/devicecontroler.h>
#include <device/instanceserverproxy.h>
#include <device/kvprotocolparser4th.h>
#include <device/packagebase.h>
#include <widgets/framelessmessagebox.h>

#include <QColor>
#include <QDebug>
#include <QEventLoop>
#include <QTimer>

namespace FirmwareCfg {
namespace Internal {

namespace {
constexpr int SlotListTimeoutMs = 3000;
const char slotListCommand[] = "ReadDeviceSlotlist";
} // namespace

// The request for a device's slot list, addressed to the device itself, which need not be the host's
// active one.
ControlStruct::ST_AdapterSetting FirmwareUpgrade::slotListRequest(
    const std::shared_ptr<Model::Device> &pDevice)
{
    ControlStruct::ST_AdapterSetting setting
        = ModelControl::DeviceControler(pDevice).createReadDeviceRequest(pDevice->getId());
    ControlStruct::ST_DeviceBaseInfo baseInfo;
    if (ControlDataManage::findDeviceBaseInfo(pDevice->getIPAddress(), pDevice->getSN(), baseInfo))
        setting.stDeviceBaseInfo = baseInfo;
    return setting;
}

PackageBase *FirmwareUpgrade::slotListPacket(const ControlStruct::ST_AdapterSetting &setting)
{
    VelmorraEnum::CommResults result = VelmorraEnum::Comm_Pending;
    return KVProtocolParser4th::readJsonParser(setting.vecHead, setting.vecRequest, setting.strText,
        setting.nFirst, setting.nSecond, SlotListTimeoutMs, QLatin1String(slotListCommand),
        setting.stDeviceBaseInfo.strDevice, result);
}

// Before the plan is shown: the cards the device reports offline now, so that the run writes none
// of them. False when the slot list cannot be read; the run then goes on without knowing them.
bool FirmwareUpgrade::readOfflineSlotsBeforeRun()
{
    offlineSlotsBeforeRun.clear();
    const std::shared_ptr<Model::Device> pDevice = currentDevice.lock();
    PackageBase *pPacket = pDevice ? slotListPacket(slotListRequest(pDevice)) : nullptr;
    if (!pPacket)
        return false;
    QEventLoop loop;
    bool bRead = false;
    connect(pPacket, &PackageBase::CompleteRequestEvent, &loop, [&](void *, PackageBase *packet) {
        std::vector<stSlot> vecSlot;
        bRead = readSlotListReply(packet, vecSlot).isEmpty();
        for (const stSlot &entry : vecSlot)
            offlineSlotsBeforeRun.append(entry.slotId);
        loop.quit();
    });
    if (!InstanceServerProxy::getInstance()->SendRequestReadData(pPacket))
        return false;
    // The host answers every request within its time-out; this only bounds a host that does not.
    QTimer::singleShot(2 * SlotListTimeoutMs, &loop, &QEventLoop::quit);
    Core::ICore::showWaitingDialog(tr("Please wait. . ."), this);
    loop.exec();
    Core::ICore::hideWaitingDialog();
    return bRead;
}

void FirmwareUpgrade::slotUpgradeCheck()
{
    qCDebug(lcFirmwareCfg) << "star UpgradeCheck is in";
    const std::shared_ptr<Model::Device> pDevice = currentDevice.lock();
    if (!pDevice) {
        concludeLoaderRun({}, false);
        return;
    }
    const ControlStruct::ST_AdapterSetting setting = slotListRequest(pDevice);
    Core::ICore::showWaitingDialog(tr("Please wait. . ."), this);
    Core::ICore::showStatusBarMsg(tr("Upgrade verification check!"), Qt::green, 0);
    sendDeviceDataRequest(setting);
}

void FirmwareUpgrade::sendDeviceDataRequest(const ControlStruct::ST_AdapterSetting &setting)
{
    qCDebug(lcFirmwareCfg) << "sendDeviceDataRequest data is " << setting.vecRequest;
    InstanceServerProxy *pProxy = InstanceServerProxy::getInstance();
    PackageBase *pPacket = slotListPacket(setting);
    if (pPacket)
        connect(
            pPacket, &PackageBase::CompleteRequestEvent, this, &FirmwareUpgrade::slot_CompletedRequestPacket);
    qCDebug(lcFirmwareCfg) << QStringLiteral("UpData [%1] [Timeout] [%2]")
                                  .arg(setting.stDeviceBaseInfo.strDevice)
                                  .arg(SlotListTimeoutMs);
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
    const QString failure = readSlotListReply(packet, vecSlot);
    if (!failure.isEmpty()) {
        reportFailedCheck(failure);
        concludeLoaderRun({}, false);
        return;
    }
    QList<int> notBack;
    for (const stSlot &entry : vecSlot)
        notBack.append(entry.slotId);
    concludeLoaderRun(notBack, true);
    warnAboutOfflineCards(vecSlot, pDevice->getModelID());
}

// The offline slots of a completed slot-list request; the reason when there are none to be had.
QString FirmwareUpgrade::readSlotListReply(PackageBase *packet, std::vector<stSlot> &vecSlot)
{
    if (!packet || !packet->isPackageSuccess()) {
        qCDebug(lcFirmwareCfg) << (packet ? "recv client-proxy PackageBase* is error!"
                                          : "recv client-proxy PackageBase* is empty!");
        return tr("Upgrade verification failed: the device did not answer with its slot list.");
    }
    std::string json;
    VelmorraEnum::CommResults result = VelmorraEnum::Comm_Pending;
    const bool bParsed = KVProtocolParser4th::parseReadProtoPacket(packet, 0x00, 0x01, json, result);
    if (!bParsed)
        qCDebug(lcFirmwareCfg) << "recv client-proxy PackageBase* KVProtocolParser4th is error!";
    if (!bParsed || analysisDeviceRequetJson(std::move(json), vecSlot) != 0)
        return tr("Upgrade verification failed: the device's slot list could not be read.");
    return QString();
}

int FirmwareUpgrade::analysisDeviceRequetJson(std::string json, std::vector<stSlot> &vecSlot)
{
    if (json.empty()) {
        qCDebug(lcFirmwareCfg) << "recv client-proxy PackageBase json is isEmpty!";
        return -1;
    }
    vecSlot = SlotListReply::offlineSlots(QByteArray::fromStdString(json));
    return 0;
}

QString FirmwareUpgrade::slotDisplayName(quint16 nModelId, int nSlot, bool bMvr) const
{
    return SlotNaming::displayName(
        Model::DeviceConfigManager::instance()->findDeviceConfigByID(nModelId), nSlot, bMvr);
}

void FirmwareUpgrade::warnAboutOfflineCards(const std::vector<stSlot> &vecSlot, quint16 nModelId)
{
    QStringList names;
    for (const stSlot &entry : vecSlot) {
        const QString name = slotDisplayName(nModelId, entry.slotId, false);
        if (!name.isEmpty())
            names.append(name);
    }
    if (names.isEmpty())
        return;
    KQ::Widgets::FramelessMessageBox box(this);
    box.setText(tr("Upgrade exception!"));
    box.setWindowTitle(tr("Tip"));
    box.setInformativeText(
        tr("%1 Daughter card abnormal,Please power off the device and try to upgrade again!")
            .arg(names.join(QLatin1Char(','))));
    box.setIcon(QMessageBox::Warning);
    if (box.buttons().isEmpty()) {
        box.setStandardButtons(QMessageBox::Yes);
        box.setDefaultButton(QMessageBox::Yes);
    }
    box.exec();
}

} // namespace Internal
} // namespace FirmwareCfg
