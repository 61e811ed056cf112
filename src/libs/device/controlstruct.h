#pragma once

#include <QMetaType>
#include <QString>

#include <vector>

namespace ControlStruct {

/// How the link knows a device: its id, the device text that addresses it, IP address and serial number.
struct ST_DeviceBaseInfo
{
    qint32 nDeviceId = 0;
    QString strDevice;
    QString strIp;
    QString strSn;
};

/// The members of a read request that the link needs to address the device.
struct ST_AdapterSetting
{
    std::vector<quint8> vecHead;
    std::vector<quint8> vecRequest;
    QString strText;
    quint32 nFirst = 0;
    quint32 nSecond = 0;
    ST_DeviceBaseInfo stDeviceBaseInfo;
};

/// A notice from the host about a finished operation, and the device it concerns, named as the
/// host's device list names it: by address and serial number.
struct ST_OperationRes
{
    qint32 nCode = 0;
    QString strMessage;
    QString strDeviceIp;
    QString strDeviceSn;
};

/// The ST_OperationRes code that says the device is back after an upgrade.
constexpr qint32 DeviceBackAfterUpgrade = 9;

} // namespace ControlStruct

Q_DECLARE_METATYPE(ControlStruct::ST_DeviceBaseInfo)
Q_DECLARE_METATYPE(ControlStruct::ST_AdapterSetting)
Q_DECLARE_METATYPE(ControlStruct::ST_OperationRes)
