#pragma once

#include "controlstruct.h"
#include "device_global.h"

#include <QCoreApplication>

#include <memory>

namespace Model {
class Device;
}

namespace ModelControl {

/// Talks to one device on the host's behalf: builds its read requests and reads its versions again.
class DEVICEMODEL_EXPORT DeviceControler
{
    Q_DECLARE_TR_FUNCTIONS(ModelControl::DeviceControler)
public:
    explicit DeviceControler(std::shared_ptr<Model::Device> pDevice);

    /// The members the link needs to address a read request to the device.
    ControlStruct::ST_AdapterSetting createReadDeviceRequest(quint8 deviceId) const;

    /// Reads the device's firmware versions into its Model::Device; returns when done. False, with the
    /// reason in error, when the device is gone, offline or does not answer.
    bool updateDeviceFirwareVersion(QString &error);

private:
    std::shared_ptr<Model::Device> m_pDevice;
};

} // namespace ModelControl
