#pragma once

#include "controlstruct.h"
#include "device_global.h"

namespace Model {
class Device;
}

/// What the link knows about the devices it reaches.
class DEVICEMODEL_EXPORT ControlDataManage
{
public:
    /// True and the record filled only for a known device with this IP address and serial number that is
    /// online; false leaves the record as it was.
    static bool findDeviceBaseInfo(
        const QString &ip, const QString &sn, ControlStruct::ST_DeviceBaseInfo &info);
    /// The record of the host's active device; false when there is none.
    static bool getCurrentDeviceBaseInfo(ControlStruct::ST_DeviceBaseInfo &info);

    static ControlStruct::ST_DeviceBaseInfo baseInfoOf(const Model::Device &device);
};
