#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace DeviceSim {

/**
 * The field checks a device makes on the JSON documents it receives. Each names the place it
 * looked at (where) in the reason it gives for a field that is missing or of the wrong type.
 */
namespace JsonFields {

// Reads the integer at key of object into *pValue.
bool readInteger(
    const QJsonObject &object, const QString &key, const QString &where, int *pValue, QString *pReason);
// The array of objects at key, or an empty one when the key is absent.
bool readObjects(const QJsonObject &object, const QString &key, const QString &where, QJsonArray *pArray,
    QString *pReason);

} // namespace JsonFields
} // namespace DeviceSim
