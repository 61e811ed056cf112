/*
 * Looks devices up and copies what identifies them into a plain record. Both lookups build it with
 * baseInfoOf() and assign info only after their checks, so a failed one leaves it unchanged. The
 * record is a copy and does not follow later changes of the device.
 */
#include "controldatamanage.h"

#include "device.h"
#include "devicelist.h"
#include "objectbrige.h"

bool ControlDataManage::findDeviceBaseInfo(
    const QString &ip, const QString &sn, ControlStruct::ST_DeviceBaseInfo &info)
{
    const std::shared_ptr<Model::Device> pDevice = Model::DeviceList::instance()->findDevice(ip, sn);
    if (!pDevice || !pDevice->getDeviceOnlineFlag())
        return false;
    info = baseInfoOf(*pDevice);
    return true;
}

bool ControlDataManage::getCurrentDeviceBaseInfo(ControlStruct::ST_DeviceBaseInfo &info)
{
    // Unlike findDeviceBaseInfo(), this does not check the online flag, so the record may be that
    // of an offline device.
    const std::shared_ptr<Model::Device> pDevice = Model::object_brige::instance()->activeDevice();
    if (!pDevice)
        return false;
    info = baseInfoOf(*pDevice);
    return true;
}

ControlStruct::ST_DeviceBaseInfo ControlDataManage::baseInfoOf(const Model::Device &device)
{
    ControlStruct::ST_DeviceBaseInfo info;
    info.nDeviceId = device.getId();
    info.strDevice = device.getDeviceText();
    info.strIp = device.getIPAddress();
    info.strSn = device.getSN();
    return info;
}
