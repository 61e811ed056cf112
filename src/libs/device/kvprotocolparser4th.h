#pragma once

#include "device_global.h"
#include "velmorraenum.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

class PackageBase;

/// Builds read requests and takes the replies of the fourth protocol generation apart.
///
/// A read reply frame is two kind bytes followed by the reply document; JSON replies use the kind bytes
/// 0x00, 0x01.
class DEVICEMODEL_EXPORT KVProtocolParser4th
{
public:
    /// A new read-request packet (owned by the caller until handed to the proxy), or null with result
    /// Comm_InvalidParameter when the command, the device text or the time-out is missing.
    static PackageBase *readJsonParser(const std::vector<quint8> &head, const std::vector<quint8> &request,
        const QString &text, quint32 first, quint32 second, int timeout, const QString &command,
        const QString &deviceText, VelmorraEnum::CommResults &result);

    /// The reply document of a successfully completed read request whose frame carries the kind bytes b0, b1.
    static bool parseReadProtoPacket(
        PackageBase *packet, quint8 b0, quint8 b1, std::string &json, VelmorraEnum::CommResults &result);

    static QByteArray frameReadReply(quint8 b0, quint8 b1, const QByteArray &document);
};
