#pragma once

#include "device_global.h"

#include <QList>

#include <memory>

namespace Model {

class Device;

/// The devices known to the host, in display order.
class DEVICEMODEL_EXPORT DeviceList
{
public:
    static DeviceList *instance();

    QList<std::shared_ptr<Device>> getDevices() const { return m_devices; }
    void setDevices(const QList<std::shared_ptr<Device>> &devices) { m_devices = devices; }

    /// The device with this IP address and serial number, or null.
    std::shared_ptr<Device> findDevice(const QString &ip, const QString &sn) const;

private:
    DeviceList() = default;

    QList<std::shared_ptr<Device>> m_devices;
};

} // namespace Model
