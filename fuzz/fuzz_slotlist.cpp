// The slot-list reply of a device, as the page reads it after an upgrade.
#include "fuzzsupport.h"

#include <slotlistreply.h>

FUZZ_TOLERATE_QT_JSON_LEAKS()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    FirmwareCfg::Internal::SlotListReply::offlineSlots(FuzzSupport::bytes(pData, nSize));
    return 0;
}
