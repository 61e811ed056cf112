/*
 * Looks things up in a recorded upload: the multipart boundary in its content type, and parts by
 * name.
 */
#include "uploadrecord.h"

#include <algorithm>

namespace DeviceSim {

QByteArray UploadRecord::boundary() const
{
    static const QByteArray key = QByteArrayLiteral("boundary=");
    const int nStart = contentType.indexOf(key);
    if (nStart < 0)
        return {};
    QByteArray value = contentType.mid(nStart + key.size());
    const int nEnd = value.indexOf(';');
    if (nEnd >= 0)
        value.truncate(nEnd);
    // Spaces must go before the quotes are tested: ' "abc" ' becomes '"abc"' and then 'abc'. The
    // length check keeps a single quote character from counting as a pair.
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

const ReceivedPart *findPart(const QList<ReceivedPart> &parts, const QByteArray &name)
{
    const auto found = std::find_if(
        parts.cbegin(), parts.cend(), [&name](const ReceivedPart &part) { return part.name == name; });
    return found == parts.cend() ? nullptr : &*found;
}

// Hands out a copy, so the result does not depend on the record's lifetime, unlike the pointer
// from findPart().
ReceivedPart UploadRecord::part(const QByteArray &name) const
{
    const ReceivedPart *pFound = findPart(parts, name);
    return pFound ? *pFound : ReceivedPart();
}

} // namespace DeviceSim
