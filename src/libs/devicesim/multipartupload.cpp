/*
 * Sorts the parts of an upload by name as they stream in. beginPart() settles what becomes of the
 * coming bytes, appendData() counts and hashes them and keeps what that choice asks for, and
 * closePart() stores the digest. The hasher lives from beginPart() to closePart(), so finish() has
 * to follow the last part or that part is left without a digest.
 */
#include "multipartupload.h"

#include <utils/blockhasher.h>

#include <algorithm>

namespace DeviceSim {

MultipartUpload::MultipartUpload() = default;

// Here, where the hasher is a complete type.
MultipartUpload::~MultipartUpload() = default;

void MultipartUpload::beginPart(
    const QByteArray &name, const QByteArray &fileName, const QByteArray &contentType)
{
    // The part before ends here, so a caller need not close it first.
    closePart();
    if (receivedParts.size() >= nMaxParts) {
        currentKind = Unrecorded;
        return;
    }
    // A device takes the first part of each name; any later one is only counted.
    if (name == "text" && !findPart(receivedParts, name))
        currentKind = Text;
    else if (name == "file" && !findPart(receivedParts, name))
        currentKind = Image;
    else
        currentKind = Other;
    receivedParts.append(ReceivedPart {name, fileName, contentType, 0, {}});
    pHasher = std::make_unique<KQ::BlockHasher>();
}

bool MultipartUpload::appendData(const char *pData, qint64 nLength)
{
    if (currentKind == None)
        return false;
    // The bytes are dropped, yet true lets the body flow on: too many parts do not fail the
    // upload.
    if (currentKind == Unrecorded)
        return true;
    receivedParts.last().size += nLength;
    pHasher->add(QByteArray(pData, static_cast<int>(nLength)));
    if (currentKind == Text) {
        // Tested before the append, so the kept text stays within the limit, while the part's size
        // already includes the refused bytes.
        if (text.size() + nLength > nMaxRequestText)
            return false;
        text.append(pData, static_cast<int>(nLength));
    } else if (currentKind == Image) {
        keepImageHead(pData, nLength);
    }
    return true;
}

void MultipartUpload::finish()
{
    closePart();
}

void MultipartUpload::closePart()
{
    if (currentKind == None || currentKind == Unrecorded) {
        currentKind = None;
        return;
    }
    receivedParts.last().sha256 = pHasher->finish().toHex();
    pHasher.reset();
    currentKind = None;
}

// The length field arrives first; once it is whole the header's own length is known.
void MultipartUpload::keepImageHead(const char *pData, qint64 nLength)
{
    while (nLength > 0) {
        const qint64 nWanted = ImageHeader::headSize(imageHead) - imageHead.size();
        if (nWanted <= 0)
            return;
        const qint64 nTaken = std::min(nWanted, nLength);
        imageHead.append(pData, static_cast<int>(nTaken));
        pData += nTaken;
        nLength -= nTaken;
    }
}

bool MultipartUpload::readImageHeader(ImageHeader *pHeader, QString *pReason) const
{
    const ReceivedPart *pImage = findPart(receivedParts, "file");
    if (!pImage) {
        *pReason = QStringLiteral("the upload has no \"file\" part");
        return false;
    }
    // The size is that of the whole part as counted, not of the kept head.
    return ImageHeader::read(imageHead, pImage->size, pHeader, pReason);
}

} // namespace DeviceSim
