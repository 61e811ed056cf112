#pragma once

#include <device/deviceconfig.h>

#include <QString>

namespace FirmwareCfg {
namespace Internal {

// Names a device's slots by the ranges of its model's configuration: "In1", "Out3", "MVR", "Exp".
class SlotNaming
{
public:
    // Whether first <= slot < first + count.
    static bool holds(quint8 first, quint8 count, int slot);
    static bool isExpansionSlot(const Model::s_DeviceConfig &config, int slot);
    // Whether the slot lies in one of the ranges that give it a name.
    static bool isNamed(const Model::s_DeviceConfig &config, int slot);
    // "MVR" only when bMvr is set and the slot lies in the MVR range; "invalid slot type." for a slot in
    // no range.
    static QString displayName(const Model::s_DeviceConfig &config, int slot, bool bMvr);
};

} // namespace Internal
} // namespace FirmwareCfg
