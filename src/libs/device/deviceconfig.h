#pragma once

#include <QString>

namespace Model {

/// Configuration of one device model: how it is upgraded and where its card slots lie.
/// A range holds slot s when first <= s < first + count.
struct s_DeviceConfig
{
    quint16 modelId = 0;
    QString modelName;
    int upgradeMode = 0; // 1: the network path
    int controllerType = 0; // 1: ARM main controller
    quint8 inputFirstSlot = 0, inputSlotCount = 0, outputFirstSlot = 0, outputSlotCount = 0, expFirstSlot = 0,
           expSlotCount = 0, mvrFirstSlot = 0, mvrSlotCount = 0;
    quint8 coreMcu = 0;
};

} // namespace Model
