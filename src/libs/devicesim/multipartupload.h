#pragma once

#include "imageheader.h"
#include "uploadrecord.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

namespace KQ {
class BlockHasher;
}

namespace DeviceSim {

/**
 * Takes in the parts of an upload body as they stream in. Every part is hashed on the fly; only
 * the request document and the head of the image are kept, so an image of any size costs
 * little memory.
 */
class MultipartUpload
{
public:
    MultipartUpload();
    ~MultipartUpload();
    MultipartUpload(const MultipartUpload &) = delete;
    MultipartUpload &operator=(const MultipartUpload &) = delete;

    void beginPart(const QByteArray &name, const QByteArray &fileName, const QByteArray &contentType);
    // False when the request document grows beyond what a device accepts.
    bool appendData(const char *pData, qint64 nLength);
    // Closes the last part; call once the body has been read.
    void finish();

    QList<ReceivedPart> parts() const { return receivedParts; }
    QByteArray requestText() const { return text; }
    bool isReceivingImage() const { return currentKind == Image; }
    bool hasPart(const QByteArray &name) const { return findPart(receivedParts, name) != nullptr; }
    // Reads the header of the image in the "file" part. False, with the reason, when there is
    // no image or its header is none a device reads.
    bool readImageHeader(ImageHeader *pHeader, QString *pReason) const;

    static constexpr qint64 nMaxRequestText = 1 << 20;
    // Parts beyond these are read but not recorded.
    static constexpr int nMaxParts = 16;

private:
    enum Kind { None, Text, Image, Other, Unrecorded };

    void closePart();
    void keepImageHead(const char *pData, qint64 nLength);

    QList<ReceivedPart> receivedParts;
    Kind currentKind = None;
    // OpenSSL's SHA-256 keeps up with a local network; Qt's own takes longer than the transfer.
    std::unique_ptr<KQ::BlockHasher> pHasher;
    QByteArray text;
    QByteArray imageHead;
};

} // namespace DeviceSim
