// The request document a simulated network-path device receives with an upload.
#include "fuzzsupport.h"

#include <devicesim/requestdocument.h>

FUZZ_TOLERATE_QT_JSON_LEAKS()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    DeviceSim::RequestDocument document;
    QString reason;
    DeviceSim::RequestDocument::read(FuzzSupport::bytes(pData, nSize), &document, &reason);
    return 0;
}
