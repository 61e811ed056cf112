#include "multipartupload.h"

#include <nupdataconfig.h>

#include <QTemporaryFile>
#include <QtEndian>

#include <openssl/evp.h>

#include <algorithm>

namespace DeviceSim {

MultipartUpload::MultipartUpload()
    : pHash(EVP_MD_CTX_new(), EVP_MD_CTX_free)
{ }

void MultipartUpload::beginPart(
    const QByteArray &name, const QByteArray &fileName, const QByteArray &contentType)
{
    closePart();
    // A device takes the first part of each name; any later one is only counted.
    if (name == "text" && !findPart(receivedParts, name))
        currentKind = Text;
    else if (name == "file" && !findPart(receivedParts, name))
        currentKind = Image;
    else
        currentKind = Other;
    receivedParts.append(ReceivedPart {name, fileName, contentType, 0, {}});
    EVP_DigestInit_ex(pHash.get(), EVP_sha256(), nullptr);
}

bool MultipartUpload::appendData(const char *pData, qint64 nLength)
{
    if (currentKind == None)
        return false;
    receivedParts.last().size += nLength;
    EVP_DigestUpdate(pHash.get(), pData, static_cast<size_t>(nLength));
    if (currentKind == Text) {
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
    if (currentKind == None)
        return;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int nDigestSize = 0;
    EVP_DigestFinal_ex(pHash.get(), digest, &nDigestSize);
    receivedParts.last().sha256
        = QByteArray(reinterpret_cast<const char *>(digest), int(nDigestSize)).toHex();
    currentKind = None;
}

// The length field arrives first; once it is whole the header's own length is known.
void MultipartUpload::keepImageHead(const char *pData, qint64 nLength)
{
    while (nLength > 0) {
        const qint64 nWanted = imageHeadWanted() - imageHead.size();
        if (nWanted <= 0)
            return;
        const qint64 nTaken = std::min(nWanted, nLength);
        imageHead.append(pData, static_cast<int>(nTaken));
        pData += nTaken;
        nLength -= nTaken;
    }
}

// The length field, then the header it announces as far as a device would read it.
qint64 MultipartUpload::imageHeadWanted() const
{
    if (imageHead.size() < 4)
        return 4;
    return 4 + std::clamp<qint32>(imageHeaderLength(), 0, nMaxImageHeader);
}

qint32 MultipartUpload::imageHeaderLength() const
{
    return qFromLittleEndian<qint32>(imageHead.constData());
}

QString MultipartUpload::imageProblem() const
{
    const ReceivedPart *pImage = findPart(receivedParts, "file");
    if (!pImage)
        return QStringLiteral("the upload has no \"file\" part");
    if (imageHead.size() < 4)
        return QStringLiteral("the image is shorter than its header length field");
    const qint64 nImageSize = pImage->size;
    const qint32 nLength = imageHeaderLength();
    if (nLength < 0 || nLength > nImageSize)
        return QStringLiteral("the image header length %1 exceeds the image of %2 bytes")
            .arg(nLength)
            .arg(nImageSize);
    if (nLength > nMaxImageHeader)
        return QStringLiteral("the image header of %1 bytes is larger than a device reads").arg(nLength);

    // The package reader checks the header as the plug-in will; it needs only the head.
    QTemporaryFile head;
    if (!head.open() || head.write(imageHead) != imageHead.size() || !head.flush())
        return QStringLiteral("the device could not store the image header");
    int nMainControllerId = 0;
    int nBackplaneId = 0;
    FirmwareCfg::Internal::NUpdataConfig reader;
    if (reader.setArmUpdatePath(head.fileName(), nMainControllerId, nBackplaneId).isEmpty())
        return QStringLiteral("the image header lists no module");
    return {};
}

} // namespace DeviceSim
