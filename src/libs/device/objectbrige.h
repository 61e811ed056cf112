#pragma once

#include "device_global.h"

#include <memory>

namespace Model {

class Device;

/// Holds the device the host currently works with.
class DEVICEMODEL_EXPORT object_brige
{
public:
    static object_brige *instance();

    /// The active device, or null when there is none or it has gone.
    std::shared_ptr<Device> activeDevice() const { return m_pActiveDevice.lock(); }
    void setActiveDevice(const std::shared_ptr<Device> &pDevice) { m_pActiveDevice = pDevice; }

private:
    object_brige() = default;

    std::weak_ptr<Device> m_pActiveDevice;
};

} // namespace Model
