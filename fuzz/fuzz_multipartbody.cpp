// A multipart body as a client sends it to the simulated network-path device, streamed in
// chunks whose size the first byte chooses, as the HTTP server hands them over.
#include "fuzzsupport.h"

#include <devicesim/multipartbody.h>
#include <devicesim/multipartupload.h>

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    if (nSize == 0)
        return 0;
    const size_t nChunk = (size_t(pData[0]) + 1) * 61;
    DeviceSim::MultipartUpload upload;
    DeviceSim::MultipartBody body("b0undary", &upload);
    qint64 nBodyBytes = 0;
    for (size_t nOffset = 1; nOffset < nSize; nOffset += nChunk) {
        const size_t nLength = std::min(nChunk, nSize - nOffset);
        nBodyBytes += qint64(nLength);
        if (!body.append(reinterpret_cast<const char *>(pData + nOffset), qint64(nLength)))
            break;
    }
    body.finish();
    // No part holds more than the body offered.
    for (const DeviceSim::ReceivedPart &part : upload.parts()) {
        if (part.size < 0 || part.size > nBodyBytes)
            __builtin_trap();
    }
    return 0;
}
