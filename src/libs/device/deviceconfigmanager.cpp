/*
 * Serves model configurations from one process-wide map. A miss still yields a usable default
 * record, so a caller that must tell it from a real entry passes the found flag.
 */
#include "deviceconfigmanager.h"

namespace Model {

DeviceConfigManager *DeviceConfigManager::instance()
{
    static DeviceConfigManager manager;
    return &manager;
}

s_DeviceConfig DeviceConfigManager::findDeviceConfigByID(quint16 modelId, bool *found) const
{
    const auto it = m_configs.constFind(modelId);
    if (found)
        *found = it != m_configs.constEnd();
    if (it != m_configs.constEnd())
        return *it;
    s_DeviceConfig config;
    config.modelId = modelId;
    return config;
}

} // namespace Model
