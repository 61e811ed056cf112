// The image part of an upload to a simulated network-path device, streamed in chunks whose size
// the first byte chooses, as the HTTP server hands them over.
#include "fuzzsupport.h"

#include <devicesim/multipartupload.h>
#include <devicesim/requestdocument.h>

#include <algorithm>

// The device reads the image header as Base64 JSON.
FUZZ_TOLERATE_QT_JSON_LEAKS()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    if (nSize == 0)
        return 0;
    if (FuzzSupport::hasDuplicateKey(FuzzSupport::imageHeaderText(FuzzSupport::bytes(pData + 1, nSize - 1))))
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
    DeviceSim::ImageHeader header;
    QString reason;
    if (!upload.readImageHeader(&header, &reason))
        return 0;
    // The image carries a request for everything its header lists.
    DeviceSim::RequestDocument request;
    for (size_t group = 0; group < header.groups.size(); ++group) {
        for (const DeviceSim::ImageHeader::Card &card : header.groups[group]) {
            DeviceSim::RequestCard requested {0, card.modelId, {}};
            for (int nCode : card.codes)
                requested.sections.append({nCode, 60});
            request.groups[group].append(requested);
        }
    }
    if (!header.carries(request, &reason))
        __builtin_trap();
    return 0;
}
