// The slot-list reply of a device, as the page reads it after an upgrade.
#include "fuzzsupport.h"

#include <firmwarecfg/logic/slotlistreply.h>

FUZZ_TOLERATE_QT_JSON_LEAKS()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    const QByteArray text = FuzzSupport::bytes(pData, nSize);
    if (!FuzzSupport::hasDuplicateKey(text))
        FirmwareCfg::Internal::SlotListReply::offlineSlots(text);
    return 0;
}
