/*
 * Asks a device for its slot list over the host's link and keeps the slots reported offline.
 * requestFor() and packetFor() build the packet, readReply() unwraps the answer and passes its
 * JSON to readDocument(), and readOfflineBeforeRun() drives that chain in a nested event loop.
 * What it finds stays in offlineBeforeRun, from which isOfflineCard() answers until the next read
 * or forgetOffline(). warnAboutOfflineCards() does not use that list: it names the slots its
 * caller passes in.
 */
#include "slotlistquery.h"

#include "pagetext.h"

#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <firmwarecfg/contract/slotnaming.h>
#include <firmwarecfg/logic/firmwarecfglogging.h>

#include <core/icore.h>
#include <device/controldatamanage.h>
#include <device/device.h>
#include <device/deviceconfigmanager.h>
#include <device/devicecontroler.h>
#include <device/instanceserverproxy.h>
#include <device/kvprotocolparser4th.h>
#include <device/packagebase.h>
#include <widgets/framelessmessagebox.h>

#include <QDebug>
#include <QEventLoop>
#include <QTimer>

namespace FirmwareCfg {
namespace Internal {

namespace {
// In milliseconds. The packet carries it, and readOfflineBeforeRun() waits twice as long, 6000 ms,
// before it gives up.
constexpr int SlotListTimeoutMs = 3000;
const char slotListCommand[] = "ReadDeviceSlotlist";
} // namespace

// pDevice must not be null, as it is dereferenced at once; readOfflineBeforeRun() checks it before
// the call.
ControlStruct::ST_AdapterSetting SlotListQuery::requestFor(const std::shared_ptr<Model::Device> &pDevice)
{
    ControlStruct::ST_AdapterSetting setting
        = ModelControl::DeviceControler(pDevice).createReadDeviceRequest(pDevice->getId());
    ControlStruct::ST_DeviceBaseInfo baseInfo;
    // When nothing is found for this address and serial number, the base info that
    // createReadDeviceRequest() put in the setting stays.
    if (ControlDataManage::findDeviceBaseInfo(pDevice->getIPAddress(), pDevice->getSN(), baseInfo))
        setting.stDeviceBaseInfo = baseInfo;
    return setting;
}

PackageBase *SlotListQuery::packetFor(const ControlStruct::ST_AdapterSetting &setting)
{
    qCDebug(lcFirmwareCfg) << QStringLiteral("UpData [%1] [Timeout] [%2]")
                                  .arg(setting.stDeviceBaseInfo.strDevice)
                                  .arg(SlotListTimeoutMs);
    VelmorraEnum::CommResults result = VelmorraEnum::Comm_Pending;
    return KVProtocolParser4th::readJsonParser(setting.vecHead, setting.vecRequest, setting.strText,
        setting.nFirst, setting.nSecond, SlotListTimeoutMs, QLatin1String(slotListCommand),
        setting.stDeviceBaseInfo.strDevice, result);
}

// An empty return means success, even when vecSlot ends up empty. On failure vecSlot is left as it
// was.
QString SlotListQuery::readReply(PackageBase *packet, std::vector<stSlot> &vecSlot)
{
    if (!packet || !packet->isPackageSuccess()) {
        qCDebug(lcFirmwareCfg) << (packet ? "recv client-proxy PackageBase* is error!"
                                          : "recv client-proxy PackageBase* is empty!");
        return PageText::tr("Upgrade verification failed: the device did not answer with its slot list.");
    }
    std::string json;
    VelmorraEnum::CommResults result = VelmorraEnum::Comm_Pending;
    const bool bParsed = KVProtocolParser4th::parseReadProtoPacket(packet, 0x00, 0x01, json, result);
    if (!bParsed)
        qCDebug(lcFirmwareCfg) << "recv client-proxy PackageBase* KVProtocolParser4th is error!";
    // json is looked at only after a successful parse, since the second test is skipped otherwise.
    if (!bParsed || readDocument(json, vecSlot) != 0)
        return PageText::tr("Upgrade verification failed: the device's slot list could not be read.");
    return QString();
}

int SlotListQuery::readDocument(const std::string &json, std::vector<stSlot> &vecSlot)
{
    if (json.empty()) {
        qCDebug(lcFirmwareCfg) << "recv client-proxy PackageBase json is isEmpty!";
        return -1;
    }
    // Replaces what vecSlot held rather than adding to it.
    vecSlot = SlotListReply::offlineSlots(QByteArray::fromStdString(json));
    return 0;
}

QString SlotListQuery::displayName(quint16 nModelId, int nSlot, bool bMvr)
{
    return SlotNaming::displayName(
        Model::DeviceConfigManager::instance()->findDeviceConfigByID(nModelId), nSlot, bMvr);
}

void SlotListQuery::warnAboutOfflineCards(
    QWidget *pParent, const std::vector<stSlot> &vecSlot, quint16 nModelId)
{
    QStringList names;
    for (const stSlot &entry : vecSlot) {
        const QString name = displayName(nModelId, entry.slotId, false);
        if (!name.isEmpty())
            names.append(name);
    }
    // Also the way out when slots were passed in but none of them has a name to show.
    if (names.isEmpty())
        return;
    KQ::Widgets::FramelessMessageBox box(pParent);
    box.setText(PageText::tr("Upgrade exception!"));
    box.setWindowTitle(PageText::tr("Tip"));
    box.setInformativeText(
        PageText::tr("%1 Daughter card abnormal,Please power off the device and try to upgrade again!")
            .arg(names.join(QLatin1Char(','))));
    box.setIcon(QMessageBox::Warning);
    if (box.buttons().isEmpty()) {
        box.setStandardButtons(QMessageBox::Yes);
        box.setDefaultButton(QMessageBox::Yes);
    }
    box.exec();
}

bool SlotListQuery::readOfflineBeforeRun(const std::shared_ptr<Model::Device> &pDevice, QWidget *pParent)
{
    // Cleared first, so that a failure on any path below leaves no cards from an earlier read,
    // perhaps of another device, to be skipped.
    offlineBeforeRun.clear();
    PackageBase *pPacket = pDevice ? packetFor(requestFor(pDevice)) : nullptr;
    if (!pPacket)
        return false;
    QEventLoop loop;
    bool bRead = false;
    // Connected before the request is sent, so the reply cannot come too early. With loop as the
    // context, the connection ends when this method returns, and a late reply cannot reach the
    // locals captured by reference.
    QObject::connect(pPacket, &PackageBase::CompleteRequestEvent, &loop, [&](void *, PackageBase *packet) {
        std::vector<stSlot> vecSlot;
        // Only whether there was a reason counts here; its text is not shown to the operator.
        bRead = readReply(packet, vecSlot).isEmpty();
        for (const stSlot &entry : vecSlot)
            offlineBeforeRun.append(entry.slotId);
        loop.quit();
    });
    if (!InstanceServerProxy::getInstance()->SendRequestReadData(pPacket))
        return false;
    // The host answers every request within its time-out; this only bounds a host that does not.
    QTimer::singleShot(2 * SlotListTimeoutMs, &loop, &QEventLoop::quit);
    Core::ICore::showWaitingDialog(PageText::tr("Please wait. . ."), pParent);
    // Returns on the reply or after the 6000 ms. In the second case bRead is still false and the
    // list is still empty.
    loop.exec();
    Core::ICore::hideWaitingDialog();
    return bRead;
}

bool SlotListQuery::isOfflineCard(const UpDataItem &item) const
{
    // The type is tested too, so an item of another type is not taken for an offline card whatever
    // its nPos.
    return item.nItemType == Constants::ITEM_TYPE_CARD && offlineBeforeRun.contains(item.nPos);
}

} // namespace Internal
} // namespace FirmwareCfg
