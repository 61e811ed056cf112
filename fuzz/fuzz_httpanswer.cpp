// A device's answer to an upload, as the client reads it off the connection in pieces whose
// size the first byte chooses.
#include "fuzzsupport.h"

#include <firmwarecfg/logic/httpanswer.h>

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    if (nSize == 0)
        return 0;
    const size_t nChunk = size_t(pData[0]) + 1;
    FirmwareCfg::Internal::HttpAnswer answer;
    for (size_t nOffset = 1; nOffset < nSize; nOffset += nChunk)
        answer.take(FuzzSupport::bytes(pData + nOffset, std::min(nChunk, nSize - nOffset)));
    answer.takeEnd();
    if (answer.isComplete()
        && (answer.status() < 200 || answer.status() > 999
            || answer.body().size() > FirmwareCfg::Internal::HttpAnswer::maxBodyBytes))
        __builtin_trap();
    return 0;
}
