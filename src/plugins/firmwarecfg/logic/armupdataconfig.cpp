/*
 * Writes an upgrade request as JSON. toJsonArray puts the scalar settings into one object and adds
 * a key for each card group that holds cards, with each card turned into an object of its own. The
 * config itself is not changed, so it can be written out repeatedly.
 */
#include "armupdataconfig.h"

#include <QJsonObject>

namespace FirmwareCfg {
namespace Internal {

namespace {

QJsonObject cardObject(const ArmUpdataCard &card)
{
    QJsonObject object {{QStringLiteral("slotId"), card.slotId}, {QStringLiteral("modelId"), card.modelId}};
    // A card without sections still goes out with its slotId and modelId; only the sections key is
    // missing.
    if (!card.sections.isEmpty()) {
        QJsonArray sections;
        for (const ArmUpdataSection &section : card.sections)
            sections.append(QJsonObject {
                {QStringLiteral("code"), section.code}, {QStringLiteral("timeout"), section.timeout}});
        object.insert(QStringLiteral("sections"), sections);
    }
    return object;
}

void insertGroup(QJsonObject &request, const QString &key, const QList<ArmUpdataCard> &cards)
{
    if (cards.isEmpty())
        return;
    QJsonArray group;
    for (const ArmUpdataCard &card : cards)
        group.append(cardObject(card));
    request.insert(key, group);
}

} // namespace

QJsonArray ArmUpdataConfig::toJsonArray() const
{
    QJsonObject request {{QStringLiteral("deviceId"), deviceId}, {QStringLiteral("upgradeType"), upgradeType},
        {QStringLiteral("filePath"), filePath}, {QStringLiteral("reboot"), reboot},
        {QStringLiteral("deleteUpgradeFile"), deleteUpgradeFile}};
    // The order of these calls does not show in the output, as QJsonObject keeps its keys sorted.
    insertGroup(request, QStringLiteral("mainControl"), mainControl);
    insertGroup(request, QStringLiteral("backPlane"), backPlane);
    insertGroup(request, QStringLiteral("inputCard"), inputCard);
    insertGroup(request, QStringLiteral("outputCard"), outputCard);
    return QJsonArray {request};
}

} // namespace Internal
} // namespace FirmwareCfg
