/*
 * Turns the request text of an upload into a RequestDocument, or gives the reason for the first
 * thing found wrong. RequestDocument::read() checks the outer array, then the settings, then the
 * groups in groupKeys() order, going down through readCard() and readSection(). Each level extends
 * the place named in the reason, so a bad section is reported as, for example, "inputCard card 0
 * section 2".
 */
#include "requestdocument.h"

#include "jsonfields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace DeviceSim {

namespace {

using JsonFields::readInteger;
using JsonFields::readObjects;

bool readSection(const QJsonObject &object, const QString &where, RequestSection *pSection, QString *pReason)
{
    // The second field is read only if the first one passed, so the reason stays that of the first
    // failure.
    return readInteger(object, QStringLiteral("code"), where, &pSection->code, pReason)
        && readInteger(object, QStringLiteral("timeout"), where, &pSection->timeout, pReason);
}

bool readCard(const QJsonObject &object, const QString &where, RequestCard *pCard, QString *pReason)
{
    QJsonArray sections;
    if (!readInteger(object, QStringLiteral("slotId"), where, &pCard->slotId, pReason)
        || !readInteger(object, QStringLiteral("modelId"), where, &pCard->modelId, pReason)
        || !readObjects(object, QStringLiteral("sections"), where, &sections, pReason))
        return false;
    for (int i = 0; i < sections.size(); ++i) {
        RequestSection section;
        // readObjects() has already made sure that each element is an object, so toObject() loses
        // nothing here.
        if (!readSection(sections.at(i).toObject(), QStringLiteral("%1 section %2").arg(where).arg(i),
                &section, pReason))
            return false;
        pCard->sections.append(section);
    }
    return true;
}

bool readSettings(const QJsonObject &object, RequestDocument *pDocument, QString *pReason)
{
    const QString where = QStringLiteral("request");
    // Receives settings that must be integers but are not kept; deviceId is the only setting
    // stored.
    int nValue = 0;
    for (const char *key : {"upgradeType", "reboot", "deleteUpgradeFile"}) {
        if (!readInteger(object, QLatin1String(key), where, &nValue, pReason))
            return false;
    }
    if (!object.value(QLatin1String("filePath")).isString()) {
        *pReason = QStringLiteral("request: \"filePath\" is not a string");
        return false;
    }
    return readInteger(object, QStringLiteral("deviceId"), where, &pDocument->deviceId, pReason);
}

} // namespace

const std::array<QString, 4> &RequestDocument::groupKeys()
{
    // A key's position here is its index into groups, so reordering the keys would file cards
    // under another group.
    static const std::array<QString, 4> keys = {QStringLiteral("mainControl"), QStringLiteral("backPlane"),
        QStringLiteral("inputCard"), QStringLiteral("outputCard")};
    return keys;
}

bool RequestDocument::read(const QByteArray &text, RequestDocument *pDocument, QString *pReason)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        *pReason = QStringLiteral("request: not JSON (%1 at offset %2)")
                       .arg(error.errorString())
                       .arg(error.offset);
        return false;
    }
    if (!json.isArray() || json.array().size() != 1 || !json.array().first().isObject()) {
        *pReason = QStringLiteral("request: not an array holding one object");
        return false;
    }

    // Filled locally and copied out at the end, so a failed read leaves *pDocument as it was.
    RequestDocument document;
    const QJsonObject object = json.array().first().toObject();
    if (!readSettings(object, &document, pReason))
        return false;

    int nCards = 0;
    for (size_t group = 0; group < groupKeys().size(); ++group) {
        const QString &key = groupKeys()[group];
        QJsonArray cards;
        if (!readObjects(object, key, QStringLiteral("request"), &cards, pReason))
            return false;
        for (int i = 0; i < cards.size(); ++i) {
            RequestCard card;
            if (!readCard(
                    cards.at(i).toObject(), QStringLiteral("%1 card %2").arg(key).arg(i), &card, pReason))
                return false;
            document.groups[group].append(card);
        }
        nCards += cards.size();
    }
    // A missing or empty group is fine on its own, but the groups together must hold a card. A
    // card without sections counts too.
    if (nCards == 0) {
        *pReason = QStringLiteral("request: names no card");
        return false;
    }
    *pDocument = document;
    return true;
}

} // namespace DeviceSim
