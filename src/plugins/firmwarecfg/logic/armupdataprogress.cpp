/*
 * Reads the progress document a device answers a poll with into a record of cards, sections and
 * failures. readAnswer() parses the bytes and has problemOfDocument() check the structure first;
 * only a document that passes goes on to fromJsonArray(), which fills the fields group by group
 * and does no checking of its own. The four groups share one running rate sum and one failure
 * list, so failures stand in the order the groups are read. shownRate() works later from the
 * stored cards.
 */
#include "armupdataprogress.h"

#include "nupdataconfig.h"

#include <utils/jsonnumber.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <array>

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

// Adds to rates and failures instead of returning them, as the average runs over the sections of
// all four groups. A missing group or section list reads as an empty array and adds nothing.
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
            // Only a negative result is a failure; 0 and positive values are kept in the section
            // alone.
            if (section.result < 0)
                failures.append({key, NUpdataConfig::sectionName(section.code), section.result});
            card.sections.append(section);
        }
        cards.append(card);
    }
    return cards;
}

// These names must match the keys fromJsonArray() reads: a group missing here would be read
// without having been checked.
const std::array<const char *, 4> groupKeys = {"mainControl", "backPlane", "inputCard", "outputCard"};

// Fields that are left out read as 0; fields that are there must be whole numbers.
QString wrongField(const QJsonObject &object, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (!value.isUndefined() && !KQ::Utils::JsonNumber::wholeInt(value))
            return QString::fromLatin1(key);
    }
    return {};
}

QString problemOfCard(const QJsonValue &card)
{
    if (!card.isObject())
        return QStringLiteral("a card is not an object");
    const QJsonObject object = card.toObject();
    if (const QString field = wrongField(object, {"slotId", "modelId"}); !field.isEmpty())
        return QStringLiteral("a card's %1 is not a whole number").arg(field);
    const QJsonValue sections = object.value(QLatin1String("sections"));
    if (!sections.isUndefined() && !sections.isArray())
        return QStringLiteral("a card's sections are not an array");
    for (const QJsonValue section : sections.toArray()) {
        if (!section.isObject())
            return QStringLiteral("a section is not an object");
        if (const QString field = wrongField(section.toObject(), {"code", "rate", "result"});
            !field.isEmpty())
            return QStringLiteral("a section's %1 is not a whole number").arg(field);
    }
    return {};
}

QString problemOfDocument(const QJsonDocument &document)
{
    if (!document.isArray())
        return QStringLiteral("not a JSON array");
    const QJsonArray array = document.array();
    // Has to come before first(), which needs an array that is not empty.
    if (array.isEmpty())
        return QStringLiteral("an empty array: the device reports no upgrade");
    if (!array.first().isObject())
        return QStringLiteral("its first element is not an object");
    const QJsonObject object = array.first().toObject();
    if (!KQ::Utils::JsonNumber::wholeInt(object.value(QLatin1String("result"))))
        return QStringLiteral("no whole-number \"result\"");
    for (const char *key : groupKeys) {
        const QJsonValue group = object.value(QLatin1String(key));
        // A group may be left out, but one that is there must be an array, and its first bad card
        // decides the message.
        if (group.isUndefined())
            continue;
        if (!group.isArray())
            return QStringLiteral("%1 is not an array").arg(QLatin1String(key));
        for (const QJsonValue card : group.toArray()) {
            if (const QString problem = problemOfCard(card); !problem.isEmpty())
                return QStringLiteral("%1: %2").arg(QLatin1String(key), problem);
        }
    }
    return {};
}

} // namespace

// QObject has no copy constructor, so the base starts fresh, without the other's parent or
// connections, and the assignment in the body copies the fields.
ArmUpdataProgress::ArmUpdataProgress(const ArmUpdataProgress &other)
    : QObject()
{
    *this = other;
}

// Fields are copied by hand because QObject cannot be assigned; a field added to the class is lost
// in copies until it is added here too.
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
    // Cleared before the empty check and before reading, as readGroup() only appends and failures
    // of an earlier document would otherwise stay.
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
    // Each section weighs the same, whatever its card. The rates go in as reported: 250 and 50
    // give 150, where shownRate() gives (100 + 50) / 2 = 75. The average of int values fits an int
    // again.
    return rates.nCount == 0 ? 0 : int(rates.nSum / rates.nCount);
}

bool ArmUpdataProgress::readAnswer(const QByteArray &answer, QString *pProblem)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(answer, &error);
    QString problem = document.isNull() ? QStringLiteral("not JSON: %1").arg(error.errorString())
                                        : problemOfDocument(document);
    // Nothing has been stored up to here, which is how a refused answer leaves the earlier record
    // in place.
    if (!problem.isEmpty()) {
        if (pProblem)
            *pProblem = problem;
        return false;
    }
    fromJsonArray(document.array());
    return true;
}

int ArmUpdataProgress::shownRate() const
{
    qint64 nSum = 0;
    qint64 nCount = 0;
    for (const QList<ArmProgressCard> *pGroup : {&mainControl, &backPlane, &inputCard, &outputCard}) {
        for (const ArmProgressCard &card : *pGroup) {
            for (const ArmProgressSection &section : card.sections) {
                nSum += qBound(0, section.rate, 100);
                ++nCount;
            }
        }
    }
    return nCount == 0 ? 0 : int(nSum / nCount);
}

} // namespace Internal
} // namespace FirmwareCfg
