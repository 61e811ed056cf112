#pragma once

#include <QString>
#include <QVector>

#include <optional>

namespace FirmwareCfg {
namespace Internal {

// How the version a package holds for a part stands to the version the device runs. Versions are
// dotted numbers with an optional leading "V" (V1.10.0 is newer than V1.9.3, a missing part counts
// as 0); any other text, "Unknown" among them, is not comparable and is never guessed at.
class VersionComparison
{
public:
    enum class Order { Newer, Same, Older, Unknown };

    // Where the package's version stands to the device's.
    static Order compare(const QString &device, const QString &package);
    // The numbers of a version text; nothing for text that is no version.
    static std::optional<QVector<quint32>> numbers(const QString &text);
    // "newer", "same", "older" or "unknown", as records and reports name it.
    static QString name(Order order);
};

} // namespace Internal
} // namespace FirmwareCfg
