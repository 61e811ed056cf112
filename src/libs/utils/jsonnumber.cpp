/*
 * Turns JSON doubles into integers, giving an empty optional instead of a rounded or clipped
 * value.
 */
#include "jsonnumber.h"

#include <QJsonValue>

#include <cmath>
#include <limits>

namespace KQ {
namespace Utils {

std::optional<qint64> JsonNumber::whole(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double dValue = value.toDouble();
    // 2.5 fails the first test, as trunc() gives 2; the bound keeps the cast below defined.
    if (std::trunc(dValue) != dValue || std::fabs(dValue) > double(Largest))
        return std::nullopt;
    return qint64(dValue);
}

std::optional<int> JsonNumber::wholeInt(const QJsonValue &value)
{
    const std::optional<qint64> nValue = whole(value);
    // 2147483648 passes whole() but exceeds a 32-bit int.
    if (!nValue || *nValue < std::numeric_limits<int>::min() || *nValue > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*nValue);
}

} // namespace Utils
} // namespace KQ
