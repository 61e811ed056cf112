/*
 * Collects the parts of a run and judges each one as it is added, so downgrades() only has to
 * filter stored verdicts.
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

QList<UpgradePlan::Part> UpgradePlan::downgrades() const
{
    QList<Part> older;
    // Parts of Order::Unknown stay out: they could not be compared.
    std::copy_if(m_parts.cbegin(), m_parts.cend(), std::back_inserter(older),
        [](const Part &part) { return part.order == VersionComparison::Order::Older; });
    return older;
}

} // namespace Internal
} // namespace FirmwareCfg
