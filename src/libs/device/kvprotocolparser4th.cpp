/*
 * Creates read-request packets and, once they are completed, checks and strips the two kind bytes
 * in front of the reply document. The simulated device uses the same class to frame its replies,
 * so both directions must agree on this layout.
 */
#include "kvprotocolparser4th.h"
#include "devicelogging.h"

#include "packagebase.h"

#include <QDebug>

PackageBase *KVProtocolParser4th::readJsonParser(const std::vector<quint8> &head,
    const std::vector<quint8> &request, const QString &text, quint32 first, quint32 second, int timeout,
    const QString &command, const QString &deviceText, VelmorraEnum::CommResults &result)
{
    if (command.isEmpty() || deviceText.isEmpty() || timeout <= 0) {
        qCWarning(lcDevice) << "Cannot build read request" << command << "for" << deviceText
                            << "with time-out" << timeout;
        result = VelmorraEnum::Comm_InvalidParameter;
        return nullptr;
    }
    // The packet has no parent yet; a caller that does not hand it to the proxy has to delete it.
    result = VelmorraEnum::Comm_Success;
    return new PackageBase({head, request, text, first, second, timeout, command, deviceText});
}

bool KVProtocolParser4th::parseReadProtoPacket(
    PackageBase *packet, quint8 b0, quint8 b1, std::string &json, VelmorraEnum::CommResults &result)
{
    if (!packet) {
        result = VelmorraEnum::Comm_InvalidParameter;
        return false;
    }
    // The link can work while the device rejects the request. Comm_Success is then turned into
    // Comm_Refused, as the caller would otherwise get false together with a success code.
    if (!packet->isPackageSuccess()) {
        result = packet->getCommResult() == VelmorraEnum::Comm_Success ? VelmorraEnum::Comm_Refused
                                                                       : packet->getCommResult();
        return false;
    }
    const QByteArray frame = packet->replyData();
    // The size test comes first because at(0) and at(1) need two bytes. A frame of exactly two
    // bytes passes and gives an empty document.
    if (frame.size() < 2 || quint8(frame.at(0)) != b0 || quint8(frame.at(1)) != b1) {
        result = VelmorraEnum::Comm_BadReply;
        return false;
    }
    json = frame.mid(2).toStdString();
    result = VelmorraEnum::Comm_Success;
    return true;
}

QByteArray KVProtocolParser4th::frameReadReply(quint8 b0, quint8 b1, const QByteArray &document)
{
    QByteArray frame;
    frame.reserve(document.size() + 2);
    frame.append(char(b0)).append(char(b1)).append(document);
    return frame;
}
