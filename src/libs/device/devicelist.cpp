/*
 * Keeps the process-wide device list and searches it from front to back. IP address and serial
 * number must both match, and the search dereferences the entries, so the list must not hold null
 * pointers.
 */
#include "devicelist.h"

#include "device.h"

#include <algorithm>

namespace Model {

DeviceList *DeviceList::instance()
{
    static DeviceList list;
    return &list;
}

std::shared_ptr<Device> DeviceList::findDevice(const QString &ip, const QString &sn) const
{
    const auto it
        = std::find_if(m_devices.cbegin(), m_devices.cend(), [&](const std::shared_ptr<Device> &pDevice) {
              return pDevice->getIPAddress() == ip && pDevice->getSN() == sn;
          });
    return it == m_devices.cend() ? nullptr : *it;
}

} // namespace Model
