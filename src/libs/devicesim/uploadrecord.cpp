#include "uploadrecord.h"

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
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

ReceivedPart UploadRecord::part(const QByteArray &name) const
{
    for (const ReceivedPart &received : parts) {
        if (received.name == name)
            return received;
    }
    return {};
}

} // namespace DeviceSim
