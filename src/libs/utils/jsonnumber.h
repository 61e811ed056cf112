#pragma once

#include "utils_global.h"

#include <QtGlobal>

#include <optional>

QT_BEGIN_NAMESPACE
class QJsonValue;
QT_END_NAMESPACE

namespace KQ {
namespace Utils {

/**
 * Whole numbers in JSON documents. JSON has only doubles; a value counts as a whole number when it
 * is a number without a fraction that a double holds exactly (at most 2^53 either side of 0), so
 * that no rounding can turn one number into another. Callers check the range they need.
 */
class HOSTUTILS_EXPORT JsonNumber
{
public:
    static constexpr qint64 Largest = qint64(1) << 53;

    /// The value as a whole number; nothing for another type, a fraction or a number too large.
    static std::optional<qint64> whole(const QJsonValue &value);
    /// The same, for a whole number that an int holds.
    static std::optional<int> wholeInt(const QJsonValue &value);
};

} // namespace Utils
} // namespace KQ
