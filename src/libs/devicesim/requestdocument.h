#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

namespace DeviceSim {

struct RequestSection
{
    int code = 0;
    int timeout = 0;
};

struct RequestCard
{
    int slotId = 0;
    int modelId = 0;
    QList<RequestSection> sections;
};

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
    std::array<QList<RequestCard>, 4> groups;
};

} // namespace DeviceSim
