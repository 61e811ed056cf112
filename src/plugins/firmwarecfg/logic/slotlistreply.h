#pragma once

#include <QByteArray>

#include <vector>

namespace FirmwareCfg {
namespace Internal {

// One entry of a device's slot list.
struct stSlot
{
    int slotId = 0;
    int modelId = 0;
    int cardType = 0;
    int onLine = 0;
};

// Reads the slot-list reply of a device: [{"slotList": [{"slotId", "modelId", "cardType", "onLine"}...]}].
class SlotListReply
{
public:
    // The slots whose "onLine" is 0, in reply order. Every value is read as an integer with default 0,
    // so a slot without "onLine" counts as offline; a document of another shape has no slots.
    static std::vector<stSlot> offlineSlots(const QByteArray &document);
};

} // namespace Internal
} // namespace FirmwareCfg
