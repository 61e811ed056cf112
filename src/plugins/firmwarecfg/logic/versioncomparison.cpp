/*
 * Splits two version texts into numbers and compares them from the left, the first difference
 * deciding. compare() builds on numbers(), whose empty result for a malformed text on either side
 * becomes Order::Unknown.
 */
#include "versioncomparison.h"

#include <QStringList>

#include <algorithm>

namespace FirmwareCfg {
namespace Internal {

VersionComparison::Order VersionComparison::compare(const QString &device, const QString &package)
{
    const std::optional<QVector<quint32>> deviceNumbers = numbers(device);
    const std::optional<QVector<quint32>> packageNumbers = numbers(package);
    if (!deviceNumbers || !packageNumbers)
        return Order::Unknown;
    const int nParts = std::max(deviceNumbers->size(), packageNumbers->size());
    for (int i = 0; i < nParts; ++i) {
        // value() gives 0 past the end of the shorter list, so 1.2 equals 1.2.0. For device V1.9.3
        // and package V1.10, index 1 compares 9 with 10 and returns Newer without looking further.
        const quint32 nDevice = deviceNumbers->value(i);
        const quint32 nPackage = packageNumbers->value(i);
        if (nPackage != nDevice)
            return nPackage > nDevice ? Order::Newer : Order::Older;
    }
    return Order::Same;
}

std::optional<QVector<quint32>> VersionComparison::numbers(const QString &text)
{
    QString version = text.trimmed();
    if (version.startsWith(QLatin1Char('V'), Qt::CaseInsensitive))
        version.remove(0, 1);
    if (version.isEmpty())
        return std::nullopt;
    QVector<quint32> parts;
    for (const QString &part : version.split(QLatin1Char('.'))) {
        // toUInt alone would take signs and blanks.
        const bool bDigits = !part.isEmpty() && std::all_of(part.cbegin(), part.cend(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        bool bNumber = false;
        const quint32 nPart = part.toUInt(&bNumber);
        // An empty part (1..2), a letter or a number beyond 32 bits, such as 4294967296, rejects
        // the whole text, not just that part.
        if (!bDigits || !bNumber)
            return std::nullopt;
        parts.append(nPart);
    }
    return parts;
}

QString VersionComparison::name(Order order)
{
    switch (order) {
    case Order::Newer:
        return QStringLiteral("newer");
    case Order::Same:
        return QStringLiteral("same");
    case Order::Older:
        return QStringLiteral("older");
    case Order::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

} // namespace Internal
} // namespace FirmwareCfg
