/*
 * Checks fields of a received JSON object and hands back their values, so that document readers
 * can chain the checks and stop at the first that fails. The output is written only on success; a
 * failed check fills the reason instead.
 */
#include "jsonfields.h"

#include <utils/jsonnumber.h>

#include <QJsonValue>

namespace DeviceSim {
namespace JsonFields {

namespace { } // namespace

bool readInteger(
    const QJsonObject &object, const QString &key, const QString &where, int *pValue, QString *pReason)
{
    const QJsonValue value = object.value(key);
    const std::optional<int> nValue = KQ::Utils::JsonNumber::wholeInt(value);
    if (!nValue) {
        *pReason
            = QStringLiteral("%1: \"%2\" is %3")
                  .arg(where, key,
                      value.isUndefined() ? QStringLiteral("missing") : QStringLiteral("not an integer"));
        return false;
    }
    *pValue = *nValue;
    return true;
}

bool readObjects(
    const QJsonObject &object, const QString &key, const QString &where, QJsonArray *pArray, QString *pReason)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined()) {
        *pArray = {};
        return true;
    }
    // An explicit null is not undefined, so it gets here and is refused.
    bool bObjects = value.isArray();
    const QJsonArray array = value.toArray();
    // An empty array passes, while one wrong element, say a number among objects, rejects the
    // whole array.
    for (const QJsonValue &element : array)
        bObjects = bObjects && element.isObject();
    if (!bObjects) {
        *pReason = QStringLiteral("%1: \"%2\" is not an array of objects").arg(where, key);
        return false;
    }
    *pArray = array;
    return true;
}

} // namespace JsonFields
} // namespace DeviceSim
