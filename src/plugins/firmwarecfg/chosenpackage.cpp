#include "chosenpackage.h"

#include <firmwarecfg/logic/firmwarecfglogging.h>
#include <firmwarecfg/logic/nupdataconfig.h>
#include <firmwarecfg/logic/upgradeclientproxy.h>

#include <device/device.h>

#include <QDebug>
#include <QFileInfo>
#include <QMetaEnum>

namespace FirmwareCfg {
namespace Internal {

ChosenPackage::ChosenPackage()
    : m_pReader(std::make_unique<NUpdataConfig>())
{ }

ChosenPackage::~ChosenPackage() = default;

bool ChosenPackage::isNetworkDevice(const Model::Device &device)
{
    return device.deviceConfig().upgradeMode == 1;
}

void ChosenPackage::takePath(bool bNetwork, const QString &deviceAddress)
{
    m_bNetwork = bNetwork;
    if (m_bNetwork)
        UpgradeClientProxy::instance()->setDeviceIp(deviceAddress);
}

// So that a folder is never sent over the network, nor an image uploaded to a device the page does
// not show.
bool ChosenPackage::keepFor(bool bNetworkDevice, const QString &deviceAddress)
{
    if (m_modules.isEmpty() || bNetworkDevice == m_bNetwork) {
        if (m_bNetwork)
            UpgradeClientProxy::instance()->setDeviceIp(deviceAddress);
        return true;
    }
    qCDebug(lcFirmwareCfg) << "the package was chosen for a device of the other upgrade path; it is dropped";
    m_modules.clear();
    m_bNetwork = bNetworkDevice;
    return false;
}

bool ChosenPackage::read(const QString &path)
{
    if (!(m_bNetwork ? readImage(path) : readFolder(path)))
        return false;
    logModules();
    return true;
}

bool ChosenPackage::readImage(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        qCDebug(lcFirmwareCfg) << "update file does not exist:" << path;
        return false;
    }
    m_modules = m_pReader->setArmUpdatePath(path, m_nMainCtrlModelId, m_nBackplaneModelId);
    return true;
}

bool ChosenPackage::readFolder(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        qCDebug(lcFirmwareCfg) << "update directory does not exist:" << path;
        return false;
    }
    m_pReader->setUpdatePath(path);
    m_modules = m_pReader->getModels();
    return true;
}

void ChosenPackage::logModules() const
{
    const QMetaEnum programTypes = QMetaEnum::fromType<KQ::NCDEFINE::enum_ProgramType>();
    for (const UpDataModel &module : m_modules) {
        qCDebug(lcFirmwareCfg) << "===============" << module.modelId << module.path << module.labels;
        for (const KQ::NCDEFINE::enum_ProgramType type : module.programTypes)
            qCDebug(lcFirmwareCfg) << programTypes.valueToKey(type);
    }
}

} // namespace Internal
} // namespace FirmwareCfg
