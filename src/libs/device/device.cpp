/*
 * Builds a device from its identity, slots and online flag. The address text and the model
 * configuration are derived from that identity afresh on each call.
 */
#include "device.h"

#include "deviceconfigmanager.h"

namespace Model {

Device::Device(const Identity &identity, const QList<std::shared_ptr<Slot>> &slotList, bool bOnline)
    : m_identity(identity)
    , m_slots(slotList)
    , m_bOnline(bOnline)
{ }

QString Device::getDeviceText() const
{
    return QStringLiteral("%1/%2").arg(m_identity.ip, m_identity.sn);
}

s_DeviceConfig Device::deviceConfig() const
{
    return DeviceConfigManager::instance()->findDeviceConfigByID(m_identity.modelId);
}

} // namespace Model
