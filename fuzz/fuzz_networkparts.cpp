// The request document fwpkg upload is given, as the history reads the parts it asks for.
#include "fuzzsupport.h"

#include <firmwarecfg/logic/historyrecorder.h>

FUZZ_TOLERATE_QT_JSON_LEAKS()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    const QByteArray text = FuzzSupport::bytes(pData, nSize);
    if (!FuzzSupport::hasDuplicateKey(text))
        FirmwareCfg::Internal::HistoryRecorder::networkParts(text, QStringLiteral("digest"));
    return 0;
}
