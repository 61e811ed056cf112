// The upgrade history's location as --history gives it: a file, or a PostgreSQL address.
#include "fuzzsupport.h"

#include <firmwarecfg/history/historylocation.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    const QString text = QString::fromUtf8(FuzzSupport::bytes(pData, nSize));
    FirmwareCfg::Internal::HistoryLocation location;
    QString error;
    // A location read once reads again as the same.
    if (FirmwareCfg::Internal::HistoryLocation::fromText(text, &location, &error)) {
        FirmwareCfg::Internal::HistoryLocation again;
        if (FirmwareCfg::Internal::HistoryLocation::fromText(location.text(), &again, &error)
            && again.text() != location.text())
            __builtin_trap();
    }
    return 0;
}
