/*
 * Picks the offline slots out of a JSON reply: an array whose first object holds "slotList". A
 * missing or mistyped level turns into an empty value, so a malformed document gives an empty
 * list, just as a reply without offline slots does.
 */
#include "slotlistreply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace FirmwareCfg {
namespace Internal {

namespace {

QJsonArray slotListOf(const QByteArray &document)
{
    return QJsonDocument::fromJson(document)
        .array()
        .at(0)
        .toObject()
        .value(QLatin1String("slotList"))
        .toArray();
}

stSlot slotOf(const QJsonObject &object)
{
    stSlot entry;
    entry.slotId = object.value(QLatin1String("slotId")).toInt(0);
    entry.modelId = object.value(QLatin1String("modelId")).toInt(0);
    entry.cardType = object.value(QLatin1String("cardType")).toInt(0);
    // A missing or non-numeric "onLine" reads as 0, which offlineSlots() takes as offline.
    entry.onLine = object.value(QLatin1String("onLine")).toInt(0);
    return entry;
}

} // namespace

std::vector<stSlot> SlotListReply::offlineSlots(const QByteArray &document)
{
    std::vector<stSlot> offline;
    for (const QJsonValue value : slotListOf(document)) {
        const stSlot entry = slotOf(value.toObject());
        if (entry.onLine == 0)
            offline.push_back(entry);
    }
    return offline;
}

} // namespace Internal
} // namespace FirmwareCfg
