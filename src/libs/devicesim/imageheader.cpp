/*
 * Decodes the header at the front of an image, a four-byte length followed by that many bytes of
 * Base64 around a JSON array, and checks a request against it. headSize tells how many bytes read
 * needs, read turns them into cards sorted into groups, and carries looks up each requested card
 * and section in those groups. Both read and carries stop at the first problem and describe it in
 * pReason.
 */
#include "imageheader.h"

#include "jsonfields.h"
#include "requestdocument.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QtEndian>

#include <algorithm>

namespace DeviceSim {

namespace {

using JsonFields::readInteger;
using JsonFields::readObjects;

// Needs at least four bytes, which both callers check first. The value is signed, so a length with
// the top bit set comes out negative; bytes 10 01 00 00 give 272.
qint32 lengthField(const QByteArray &head)
{
    return qFromLittleEndian<qint32>(head.constData());
}

// Passes an extended where down to each section, so that a message names its exact place. A
// failure can leave pCard partly filled; readGroups then drops it.
bool readCard(const QJsonObject &object, const QString &where, ImageHeader::Card *pCard, QString *pReason)
{
    QJsonArray sections;
    if (!readInteger(object, QStringLiteral("modelId"), where, &pCard->modelId, pReason)
        || !readObjects(object, QStringLiteral("sections"), where, &sections, pReason))
        return false;
    for (int i = 0; i < sections.size(); ++i) {
        int nCode = 0;
        if (!readInteger(sections.at(i).toObject(), QStringLiteral("code"),
                QStringLiteral("%1 section %2").arg(where).arg(i), &nCode, pReason))
            return false;
        pCard->codes.append(nCode);
    }
    return true;
}

// The key at an index of groupKeys fills the group at the same index, the pairing carries relies
// on too. One group may be empty as long as another lists a card.
bool readGroups(const QJsonObject &object, ImageHeader *pHeader, QString *pReason)
{
    int nCards = 0;
    for (size_t group = 0; group < pHeader->groups.size(); ++group) {
        const QString &key = RequestDocument::groupKeys()[group];
        QJsonArray cards;
        if (!readObjects(object, key, QStringLiteral("image header"), &cards, pReason))
            return false;
        for (int i = 0; i < cards.size(); ++i) {
            ImageHeader::Card card;
            if (!readCard(cards.at(i).toObject(), QStringLiteral("image header %1 card %2").arg(key).arg(i),
                    &card, pReason))
                return false;
            pHeader->groups[group].append(card);
        }
        nCards += cards.size();
    }
    if (nCards == 0) {
        *pReason = QStringLiteral("the image header lists no module");
        return false;
    }
    return true;
}

// Image and font libraries come in numbered variants (0x30 to 0x4F); a request names a library
// by its first code, and any variant the image has serves it.
bool sameSection(int nRequested, int nCarried)
{
    // The library is the high hex digit of the low byte: a request for 0x35 is served by 0x3A,
    // both giving 3, but not by 0x41, which gives 4. Other codes must match exactly.
    const int nLibrary = (nRequested >> 4) & 0xF;
    if (nLibrary == 3 || nLibrary == 4)
        return nLibrary == ((nCarried >> 4) & 0xF);
    return nRequested == nCarried;
}

} // namespace

// Meant to be asked twice: with fewer than four bytes it answers 4, enough for the length field,
// and with those it answers the full size, such as 276 for a length of 272.
qint64 ImageHeader::headSize(const QByteArray &firstBytes)
{
    if (firstBytes.size() < 4)
        return 4;
    // The clamp bounds what a caller collects whatever the field claims; read still sees the raw
    // length and refuses it.
    return 4 + std::clamp<qint32>(lengthField(firstBytes), 0, nMaxLength);
}

bool ImageHeader::read(const QByteArray &head, qint64 nImageSize, ImageHeader *pHeader, QString *pReason)
{
    if (head.size() < 4) {
        *pReason = QStringLiteral("the image is shorter than its header length field");
        return false;
    }
    const qint32 nLength = lengthField(head);
    // Compares the length without its own four bytes. A length of 98 in an image of 100 bytes
    // passes here and is caught below, where 102 bytes are needed.
    if (nLength < 0 || nLength > nImageSize) {
        *pReason = QStringLiteral("the image header length %1 exceeds the image of %2 bytes")
                       .arg(nLength)
                       .arg(nImageSize);
        return false;
    }
    if (nLength > nMaxLength) {
        *pReason = QStringLiteral("the image header of %1 bytes is larger than a device reads").arg(nLength);
        return false;
    }
    // head may be longer than the header, as only nLength bytes after the field are decoded, but
    // not shorter.
    if (head.size() < 4 + qint64(nLength)) {
        *pReason = QStringLiteral("the image ends inside its header of %1 bytes").arg(nLength);
        return false;
    }

    // Without the abort option, characters outside the alphabet would be skipped and a damaged
    // header could still decode. A zero length passes this step as empty text and fails as JSON.
    const QByteArray::FromBase64Result text
        = QByteArray::fromBase64Encoding(head.mid(4, nLength), QByteArray::AbortOnBase64DecodingErrors);
    if (!text) {
        *pReason = QStringLiteral("the image header is not Base64");
        return false;
    }
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(*text, &error);
    if (error.error != QJsonParseError::NoError) {
        *pReason = QStringLiteral("the image header is not JSON (%1 at offset %2)")
                       .arg(error.errorString())
                       .arg(error.offset);
        return false;
    }
    // Only the first element is used; further ones are ignored.
    if (!json.isArray() || json.array().isEmpty() || !json.array().first().isObject()) {
        *pReason = QStringLiteral("the image header is not an array beginning with an object");
        return false;
    }
    // Filled apart from the result, so a failure leaves *pHeader unchanged.
    ImageHeader header;
    if (!readGroups(json.array().first().toObject(), &header, pReason))
        return false;
    *pHeader = header;
    return true;
}

// Cards and sections the image has beyond the request do no harm; only what is requested must be
// present.
bool ImageHeader::carries(const RequestDocument &request, QString *pReason) const
{
    for (size_t group = 0; group < groups.size(); ++group) {
        const QString &key = RequestDocument::groupKeys()[group];
        for (const RequestCard &requested : request.groups[group]) {
            // Searches within the same group only, so an equal model id in another group does not
            // count. The first match supplies the section codes.
            const auto card = std::find_if(groups[group].cbegin(), groups[group].cend(),
                [&requested](const Card &carried) { return carried.modelId == requested.modelId; });
            if (card == groups[group].cend()) {
                *pReason = QStringLiteral("the image carries no %1 card of model %2")
                               .arg(key)
                               .arg(requested.modelId);
                return false;
            }
            // A requested card without sections needs nothing more than its model in the group.
            for (const RequestSection &section : requested.sections) {
                if (std::none_of(card->codes.cbegin(), card->codes.cend(),
                        [&section](int nCode) { return sameSection(section.code, nCode); })) {
                    *pReason = QStringLiteral("the image carries no section %1 for the %2 card of model %3")
                                   .arg(section.code)
                                   .arg(key)
                                   .arg(requested.modelId);
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace DeviceSim
