#pragma once

#include "device_global.h"
#include "deviceconfig.h"
#include "firmwareversion.h"

#include <QList>
#include <QString>

#include <memory>

namespace Model {

class Slot;

/// A device known to the host: how it is addressed, its model, its slots and the firmware versions the host
/// last read from it.
class DEVICEMODEL_EXPORT Device
{
public:
    struct Identity
    {
        QString description;
        QString ip;
        QString sn;
        quint8 id = 0;
        quint16 modelId = 0;
    };

    Device(const Identity &identity, const QList<std::shared_ptr<Slot>> &slotList, bool bOnline);

    QString getDeviceInfo() const { return m_identity.description; }
    QString getIPAddress() const { return m_identity.ip; }
    QString getSN() const { return m_identity.sn; }
    quint8 getId() const { return m_identity.id; }
    quint16 getModelID() const { return m_identity.modelId; }

    /// The text by which the link and the loader address this device.
    QString getDeviceText() const;

    bool getDeviceOnlineFlag() const { return m_bOnline; }
    void setDeviceOnlineFlag(bool bOnline) { m_bOnline = bOnline; }

    /// The record as last read from the device.
    s_FirmwareVersion firmwareVersion() const { return m_firmwareVersion; }
    void setFirmwareVersion(const s_FirmwareVersion &version) { m_firmwareVersion = version; }

    /// The configuration of the device's model (defaults when the host knows none).
    s_DeviceConfig deviceConfig() const;

    QList<std::shared_ptr<Slot>> getSlots() const { return m_slots; }

private:
    Identity m_identity;
    QList<std::shared_ptr<Slot>> m_slots;
    bool m_bOnline;
    s_FirmwareVersion m_firmwareVersion;
};

} // namespace Model
