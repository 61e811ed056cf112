// The image part of an upload to a simulated network-path device, streamed in chunks whose size
// the first byte chooses, as the HTTP server hands them over.
#include "fuzzsupport.h"

#include <devicesim/multipartupload.h>

#include <algorithm>

// The image head check parses the image header as JSON.
FUZZ_TOLERATE_QT_JSON_LEAKS()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    if (nSize == 0)
        return 0;
    const size_t nChunk = size_t(pData[0]) + 1;
    DeviceSim::MultipartUpload upload;
    upload.beginPart("file", "file.jpg", "image/jpeg");
    for (size_t nOffset = 1; nOffset < nSize; nOffset += nChunk) {
        const size_t nLength = std::min(nChunk, nSize - nOffset);
        if (!upload.appendData(reinterpret_cast<const char *>(pData + nOffset), qint64(nLength)))
            break;
    }
    upload.finish();
    upload.imageProblem();
    return 0;
}
