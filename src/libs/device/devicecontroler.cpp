/*
 * Builds the addressing members of a read request from the wrapped device, and refreshes that
 * device's firmware versions from its simulated counterpart, which is looked up by device text.
 */
#include "devicecontroler.h"

#include "controldatamanage.h"
#include "device.h"
#include "simulateddevice.h"
#include "sitefile.h"

namespace ModelControl {

namespace {

// Frame head of the fourth protocol generation: "KV", generation, read request.
const std::vector<quint8> readRequestHead = {0x4B, 0x56, 0x04, 0x01};

} // namespace

DeviceControler::DeviceControler(std::shared_ptr<Model::Device> pDevice)
    : m_pDevice(std::move(pDevice))
{ }

ControlStruct::ST_AdapterSetting DeviceControler::createReadDeviceRequest(quint8 deviceId) const
{
    ControlStruct::ST_AdapterSetting setting;
    setting.vecHead = readRequestHead;
    setting.vecRequest = {deviceId};
    setting.nFirst = deviceId;
    // Without a device the request still carries the frame head and the id byte, but no model
    // bytes, text or base info.
    if (m_pDevice) {
        // The model id travels high byte first: 0x1234 becomes 0x12, 0x34.
        setting.vecRequest.push_back(quint8(m_pDevice->getModelID() >> 8));
        setting.vecRequest.push_back(quint8(m_pDevice->getModelID() & 0xFF));
        setting.strText = m_pDevice->getDeviceInfo();
        setting.nSecond = m_pDevice->getModelID();
        setting.stDeviceBaseInfo = ControlDataManage::baseInfoOf(*m_pDevice);
    }
    return setting;
}

bool DeviceControler::updateDeviceFirwareVersion(QString &error)
{
    if (!m_pDevice) {
        error = tr("No device to read the versions from.");
        return false;
    }
    // The order of the checks decides which reason the caller gets: a device that is unknown to
    // the link is reported as such before its online flag is looked at.
    const Model::SimulatedDevice *pSimulated = Model::SiteFile::simulatedDevice(m_pDevice->getDeviceText());
    if (!pSimulated) {
        error = tr("The device %1 is not known to the link.").arg(m_pDevice->getDeviceInfo());
        return false;
    }
    if (!m_pDevice->getDeviceOnlineFlag()) {
        error = tr("The device %1 is offline.").arg(m_pDevice->getDeviceInfo());
        return false;
    }
    if (pSimulated->behaviour().bVersionReadFails) {
        error = tr("The device %1 did not answer the version read.").arg(m_pDevice->getDeviceInfo());
        return false;
    }
    // Reached only after every check has passed, so a failed read leaves the previously stored
    // versions in place.
    m_pDevice->setFirmwareVersion(pSimulated->firmwareVersion());
    return true;
}

} // namespace ModelControl
