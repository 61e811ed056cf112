/*
 * Gathers a run's written and offline parts in separate lists, fixing each part's version order as
 * it is added, and filters them on request.
 */
#include "upgradeplan.h"

#include <algorithm>

namespace FirmwareCfg {
namespace Internal {

void UpgradePlan::addPart(
    const QString &item, const QString &component, const QString &from, const QString &to)
{
    m_parts.append({item, component, from, to, VersionComparison::compare(from, to)});
}

void UpgradePlan::addOfflinePart(
    const QString &item, const QString &component, const QString &from, const QString &to)
{
    m_offlineParts.append({item, component, from, to, VersionComparison::compare(from, to)});
}

QStringList UpgradePlan::offlineItems() const
{
    QStringList items;
    for (const Part &part : m_offlineParts) {
        // Keeps first-seen order: offline parts of A, B, A give A, B.
        if (!items.contains(part.strItem))
            items.append(part.strItem);
    }
    return items;
}

QList<UpgradePlan::Part> UpgradePlan::downgrades() const
{
    QList<Part> older;
    // Offline parts are not searched, and a part whose order is Unknown is not counted as a
    // downgrade.
    std::copy_if(m_parts.cbegin(), m_parts.cend(), std::back_inserter(older),
        [](const Part &part) { return part.order == VersionComparison::Order::Older; });
    return older;
}

} // namespace Internal
} // namespace FirmwareCfg
