#include "armupdataprogress.h"

#include "nupdataconfig.h"

#include <QJsonObject>

namespace FirmwareCfg {
namespace Internal {

namespace {

// Sums in 64 bits: the device's rates are outside input and may be anything.
struct RateSum
{
    qint64 nSum = 0;
    qint64 nCount = 0;
};

ArmProgressSection readSection(const QJsonObject &object)
{
    ArmProgressSection section;
    section.code = object.value(QLatin1String("code")).toInt();
    section.rate = object.value(QLatin1String("rate")).toInt();
    section.result = object.value(QLatin1String("result")).toInt();
    return section;
}

QList<ArmProgressCard> readGroup(
    const QJsonObject &document, const QString &key, RateSum &rates, QList<ArmProgressFailure> &failures)
{
    QList<ArmProgressCard> cards;
    const QJsonArray group = document.value(key).toArray();
    for (const QJsonValue &cardValue : group) {
        const QJsonObject cardObject = cardValue.toObject();
        ArmProgressCard card;
        card.slotId = cardObject.value(QLatin1String("slotId")).toInt();
        card.modelId = cardObject.value(QLatin1String("modelId")).toInt();
        const QJsonArray sections = cardObject.value(QLatin1String("sections")).toArray();
        for (const QJsonValue &sectionValue : sections) {
            const ArmProgressSection section = readSection(sectionValue.toObject());
            ++rates.nCount;
            rates.nSum += section.rate;
            if (section.result < 0)
                failures.append({key, NUpdataConfig::sectionName(section.code), section.result});
            card.sections.append(section);
        }
        cards.append(card);
    }
    return cards;
}

} // namespace

ArmUpdataProgress::ArmUpdataProgress(const ArmUpdataProgress &other)
    : QObject()
{
    *this = other;
}

ArmUpdataProgress &ArmUpdataProgress::operator=(const ArmUpdataProgress &other)
{
    deviceId = other.deviceId;
    result = other.result;
    updateBaseRate = other.updateBaseRate;
    mainControl = other.mainControl;
    backPlane = other.backPlane;
    inputCard = other.inputCard;
    outputCard = other.outputCard;
    failures = other.failures;
    return *this;
}

int ArmUpdataProgress::fromJsonArray(const QJsonArray &document)
{
    failures.clear();
    if (document.isEmpty())
        return 0;

    const QJsonObject object = document.first().toObject();
    deviceId = object.value(QLatin1String("deviceId")).toInt();
    result = object.value(QLatin1String("result")).toInt();
    updateBaseRate
        = object.value(QLatin1String("updateBaseSections")).toObject().value(QLatin1String("rate")).toInt();

    RateSum rates;
    mainControl = readGroup(object, QStringLiteral("mainControl"), rates, failures);
    backPlane = readGroup(object, QStringLiteral("backPlane"), rates, failures);
    inputCard = readGroup(object, QStringLiteral("inputCard"), rates, failures);
    outputCard = readGroup(object, QStringLiteral("outputCard"), rates, failures);
    return rates.nCount == 0 ? 0 : int(rates.nSum / rates.nCount);
}

} // namespace Internal
} // namespace FirmwareCfg
