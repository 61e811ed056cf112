#pragma once

#include <armupdataconfig.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

namespace DeviceSim {

/**
 * The upgrade request a device receives in the "text" part of an upload: the device and, per
 * card group, the cards and sections to write.
 */
struct RequestDocument
{
    // The group keys of the request and progress documents, in document order.
    static const std::array<QString, 4> &groupKeys();

    // Reads text as a request document: an array of one object with the device's settings and
    // its card groups. False, with the reason, for anything else.
    static bool read(const QByteArray &text, RequestDocument *pDocument, QString *pReason);

    int deviceId = 0;
    // One list per entry of groupKeys().
    std::array<QList<FirmwareCfg::Internal::ArmUpdataCard>, 4> groups;
};

} // namespace DeviceSim
