#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

namespace DeviceSim {

struct RequestDocument;

/**
 * The header of a network-upgrade image as a device reads it: per card group, the models the
 * image carries and the section codes it has for each of them.
 */
class ImageHeader
{
public:
    struct Card
    {
        int modelId = 0;
        QList<int> codes;
    };

    // A device reads no larger header.
    static constexpr qint32 nMaxLength = 16 << 20;

    // How much of the image's first bytes a device needs to read its header: the length field,
    // then the header it announces, as far as a device reads one.
    static qint64 headSize(const QByteArray &firstBytes);

    // Reads the head of an image of nImageSize bytes: the header length (4 bytes, little-endian),
    // then that many bytes of Base64 text of a JSON array whose first element lists the card
    // groups. False, with the reason, for a head no device would take.
    static bool read(const QByteArray &head, qint64 nImageSize, ImageHeader *pHeader, QString *pReason);

    // False, with the reason, when request names a card or section the image does not carry.
    bool carries(const RequestDocument &request, QString *pReason) const;

    // One list per entry of RequestDocument::groupKeys().
    std::array<QList<Card>, 4> groups;
};

} // namespace DeviceSim
