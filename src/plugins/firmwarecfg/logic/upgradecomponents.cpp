/*
 * Picks the component labels to list under a controller or card, building a fresh ordered list on
 * each call from the controller type, or from the device configuration, slot and card model.
 */
#include "upgradecomponents.h"

#include <firmwarecfg/contract/slotnaming.h>

namespace FirmwareCfg {
namespace Internal {

const QString UpgradeComponents::Mcu = QStringLiteral("MCU");
const QString UpgradeComponents::McuCore = QStringLiteral("MCU-Core");
const QString UpgradeComponents::FontLib = QStringLiteral("FontLib");
const QString UpgradeComponents::ImageLib = QStringLiteral("ImageLib");
const QString UpgradeComponents::Fpga = QStringLiteral("FPGA");
const QString UpgradeComponents::FpgaA = QStringLiteral("FPGA-A");
const QString UpgradeComponents::FpgaB = QStringLiteral("FPGA-B");
const QString UpgradeComponents::Arm = QStringLiteral("ARM");
const QString UpgradeComponents::BackMcu = QStringLiteral("Back-MCU");
const QString UpgradeComponents::BackFpga = QStringLiteral("Back-FPGA");

QStringList UpgradeComponents::mainController(int controllerType)
{
    // Every type but 1, 0 included, gets the MCU list below, the only one with FontLib and
    // ImageLib.
    if (controllerType == 1)
        return {Arm, Fpga, BackFpga, BackMcu};
    return {Mcu, FontLib, ImageLib, Fpga, BackMcu};
}

QStringList UpgradeComponents::inputCard()
{
    return {Mcu, Fpga};
}

QStringList UpgradeComponents::outputCard(const Model::s_DeviceConfig &config, int slot, int cardModelId)
{
    // Tested before the slot: with coreMcu nonzero, a 0x784C card lists MCU-Core and FPGA-B even
    // in an expansion slot.
    if (config.coreMcu != 0 && cardModelId == CoreMcuCardModelId)
        return {Mcu, McuCore, FpgaA, FpgaB};
    if (SlotNaming::isExpansionSlot(config, slot))
        return {Mcu, FpgaA};
    return {Mcu, FpgaA, FpgaB};
}

} // namespace Internal
} // namespace FirmwareCfg
