#pragma once

#include <device/deviceconfig.h>

#include <QStringList>

namespace FirmwareCfg {
namespace Internal {

// The firmware components the upgrade tree shows under the main controller and under each card. The
// names are the texts that a package's module labels and the loader's program types are matched with.
class UpgradeComponents
{
public:
    static const QString Mcu;
    static const QString McuCore;
    static const QString FontLib;
    static const QString ImageLib;
    static const QString Fpga;
    static const QString FpgaA;
    static const QString FpgaB;
    static const QString Arm;
    static const QString BackMcu;
    static const QString BackFpga;

    // The card model whose output card carries a core MCU on devices whose configuration says so.
    static constexpr int CoreMcuCardModelId = 0x784C;

    // controllerType 1 is the ARM main controller.
    static QStringList mainController(int controllerType);
    static QStringList inputCard();
    static QStringList outputCard(const Model::s_DeviceConfig &config, int slot, int cardModelId);
};

} // namespace Internal
} // namespace FirmwareCfg
