// The request document a simulated network-path device receives with an upload.
#include "fuzzsupport.h"

#include <devicesim/requestdocument.h>

FUZZ_TOLERATE_QT_JSON_LEAKS()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    const QByteArray text = FuzzSupport::bytes(pData, nSize);
    if (FuzzSupport::hasDuplicateKey(text))
        return 0;
    DeviceSim::RequestDocument document;
    QString reason;
    DeviceSim::RequestDocument::read(text, &document, &reason);
    return 0;
}
