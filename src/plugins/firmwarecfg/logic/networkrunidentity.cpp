#include "networkrunidentity.h"

#include <utils/jsonnumber.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace FirmwareCfg {
namespace Internal {

namespace {

QString sectionKey(const QString &group, const QJsonValue &slot, const QJsonValue &code)
{
    const auto number = [](const QJsonValue &value) {
        const std::optional<qint64> whole = KQ::Utils::JsonNumber::whole(value);
        return whole ? QString::number(*whole) : QStringLiteral("?");
    };
    return group + QLatin1Char('/') + number(slot) + QLatin1Char('/') + number(code);
}

} // namespace

NetworkRunIdentity::NetworkRunIdentity(const QByteArray &request)
    : m_sections(sectionsOf(request, &m_deviceId))
{ }

bool NetworkRunIdentity::isForeign(const QByteArray &answer) const
{
    std::optional<qint64> deviceId;
    const QSet<QString> reported = sectionsOf(answer, &deviceId);
    if (deviceId && m_deviceId && *deviceId != *m_deviceId)
        return true;
    const bool bAskedMissing = !reported.contains(m_sections);
    const bool bOthersReported = !(reported - m_sections).isEmpty();
    return bAskedMissing && bOthersReported;
}

// Every section of the document's first object as group/slot/code, the device id when given.
QSet<QString> NetworkRunIdentity::sectionsOf(const QByteArray &document, std::optional<qint64> *pDeviceId)
{
    const QJsonObject object = QJsonDocument::fromJson(document).array().first().toObject();
    if (object.contains(QLatin1String("deviceId")))
        *pDeviceId = KQ::Utils::JsonNumber::whole(object.value(QLatin1String("deviceId")));
    QSet<QString> sections;
    for (const char *group : {"mainControl", "backPlane", "inputCard", "outputCard"}) {
        const QString name = QLatin1String(group);
        for (const QJsonValue card : object.value(name).toArray()) {
            const QJsonObject cardObject = card.toObject();
            for (const QJsonValue section : cardObject.value(QLatin1String("sections")).toArray())
                sections.insert(sectionKey(name, cardObject.value(QLatin1String("slotId")),
                    section.toObject().value(QLatin1String("code"))));
        }
    }
    return sections;
}

} // namespace Internal
} // namespace FirmwareCfg
