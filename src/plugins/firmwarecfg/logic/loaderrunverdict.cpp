#include "loaderrunverdict.h"

#include "versioncomparison.h"

namespace FirmwareCfg {
namespace Internal {

void LoaderRunVerdict::setAfter(int nIndex, const QString &version)
{
    if (nIndex >= 0 && nIndex < m_parts.size())
        m_parts[nIndex].strAfter = version;
}

LoaderRunVerdict::State LoaderRunVerdict::state(int nIndex) const
{
    const Part &part = m_parts.at(nIndex);
    const bool bBack = part.nSlot == NoSlot || !m_offlineSlots.contains(part.nSlot);
    return stateOf(part.bWritten, bBack, part.strAfter, part.strPackage);
}

LoaderRunVerdict::State LoaderRunVerdict::stateOf(
    bool bWritten, bool bBack, const QString &after, const QString &package)
{
    if (!bWritten)
        return State::NotWritten;
    if (!bBack)
        return State::NotBack;
    // Without two versions there is nothing to compare: the run is not held to it.
    if (!VersionComparison::numbers(after) || !VersionComparison::numbers(package))
        return State::NotRead;
    return VersionComparison::compare(after, package) == VersionComparison::Order::Same ? State::Upgraded
                                                                                        : State::NotChanged;
}

int LoaderRunVerdict::count(State wanted) const
{
    int nCount = 0;
    for (int i = 0; i < m_parts.size(); ++i)
        nCount += state(i) == wanted ? 1 : 0;
    return nCount;
}

bool LoaderRunVerdict::upgraded() const
{
    return count(State::NotWritten) == 0 && count(State::NotBack) == 0 && count(State::NotChanged) == 0;
}

QStringList LoaderRunVerdict::cards(State wanted) const
{
    QStringList names;
    for (int i = 0; i < m_parts.size(); ++i) {
        if (state(i) == wanted && !names.contains(m_parts.at(i).strCard))
            names.append(m_parts.at(i).strCard);
    }
    return names;
}

QString LoaderRunVerdict::name(State state)
{
    switch (state) {
    case State::Upgraded:
        return QStringLiteral("upgraded");
    case State::NotWritten:
        return QStringLiteral("not written");
    case State::NotBack:
        return QStringLiteral("not back");
    case State::NotRead:
        return QStringLiteral("not read");
    case State::NotChanged:
        break;
    }
    return QStringLiteral("not changed");
}

} // namespace Internal
} // namespace FirmwareCfg
