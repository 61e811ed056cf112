#pragma once

#include "device_global.h"
#include "deviceconfig.h"

#include <QMap>

namespace Model {

/// The configurations of the device models the host knows, by model id.
class DEVICEMODEL_EXPORT DeviceConfigManager
{
public:
    static DeviceConfigManager *instance();

    /// The model's configuration; a default one with the model id set when the model is unknown.
    s_DeviceConfig findDeviceConfigByID(quint16 modelId, bool *found = nullptr) const;

    void setConfigs(const QMap<quint16, s_DeviceConfig> &configs) { m_configs = configs; }

private:
    DeviceConfigManager() = default;

    QMap<quint16, s_DeviceConfig> m_configs;
};

} // namespace Model
