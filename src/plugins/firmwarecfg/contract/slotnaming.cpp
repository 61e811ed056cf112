#include "slotnaming.h"

namespace FirmwareCfg {
namespace Internal {

bool SlotNaming::holds(quint8 first, quint8 count, int slot)
{
    return slot >= first && slot < first + count;
}

bool SlotNaming::isExpansionSlot(const Model::s_DeviceConfig &config, int slot)
{
    return holds(config.expFirstSlot, config.expSlotCount, slot);
}

bool SlotNaming::isNamed(const Model::s_DeviceConfig &config, int slot)
{
    return holds(config.inputFirstSlot, config.inputSlotCount, slot)
        || holds(config.outputFirstSlot, config.outputSlotCount, slot) || isExpansionSlot(config, slot);
}

QString SlotNaming::displayName(const Model::s_DeviceConfig &config, int slot, bool bMvr)
{
    if (holds(config.inputFirstSlot, config.inputSlotCount, slot))
        return QStringLiteral("In%1").arg(slot - config.inputFirstSlot + 1);
    if (holds(config.outputFirstSlot, config.outputSlotCount, slot)) {
        if (bMvr && holds(config.mvrFirstSlot, config.mvrSlotCount, slot))
            return QStringLiteral("MVR");
        return QStringLiteral("Out%1").arg(slot - config.outputFirstSlot + 1);
    }
    if (isExpansionSlot(config, slot))
        return QStringLiteral("Exp");
    return QStringLiteral("invalid slot type.");
}

} // namespace Internal
} // namespace FirmwareCfg
