#include "loaderrun.h"
#include "firmwarecfglogging.h"

#include "runlist.h"

#include <QDebug>

#include <algorithm>

namespace FirmwareCfg {
namespace Internal {

void LoaderRun::begin(const QList<UpDataItem> &runList, const RunFileSizes &fileSizes)
{
    m_phase = Phase::Writing;
    m_currentItem = UpDataItem();
    m_fileSizes = fileSizes;
    m_nItemCount = runList.size();
    m_nEndedItemCount = 0;
    m_nDoneItemCount = 0;
    m_nTypeCount = RunList::countRunTypes(runList);
    m_nOverallPercent = 0;
}

void LoaderRun::restartBegins()
{
    if (isUnderWay())
        m_phase = Phase::Restarting;
}

void LoaderRun::deviceIsBack()
{
    if (isUnderWay())
        m_phase = Phase::Writing;
}

void LoaderRun::setCurrentItem(const UpDataItem &item)
{
    m_currentItem = item;
    m_currentItem.mapProgress.clear();
    for (const KQ::NCDEFINE::enum_ProgramType type : qAsConst(m_currentItem.listType))
        m_currentItem.mapProgress.insert(type, 0.0);
}

void LoaderRun::takePercent(int nProgramType, double dPercent)
{
    const auto it = m_currentItem.mapProgress.find(KQ::NCDEFINE::enum_ProgramType(nProgramType));
    // A type the item does not list is not inserted, so it cannot affect the verdict in endItem().
    if (it != m_currentItem.mapProgress.end())
        *it = dPercent;
    m_currentItem.nLastType = nProgramType;
}

bool LoaderRun::takeOverallPercent(int nFileIndex, int nSentLength)
{
    if (m_nTypeCount < 1)
        return false;
    const double dPercent = m_fileSizes.percent(m_nDoneItemCount, nFileIndex, nSentLength);
    qCDebug(lcFirmwareCfg) << "update percent :" << dPercent << "%"
                           << "    send len:"
                           << m_fileSizes.sentLength(m_nDoneItemCount, nFileIndex, nSentLength)
                           << "    all len:" << m_fileSizes.totalLength();
    // Cut, not rounded: 99.9 shows as 99.
    m_nOverallPercent = int(dPercent);
    return true;
}

LoaderRun::ItemEnd LoaderRun::endItem(bool bResult)
{
    const QMap<KQ::NCDEFINE::enum_ProgramType, double> &progress = m_currentItem.mapProgress;
    ItemEnd end;
    end.bSucceeded = bResult
        && std::all_of(progress.cbegin(), progress.cend(), [](double dPercent) { return dPercent == 100.0; });
    ++m_nEndedItemCount;
    end.bRunEnds = m_nEndedItemCount >= m_nItemCount || !end.bSucceeded;
    if (hasCurrentItem() && !end.bRunEnds)
        ++m_nDoneItemCount;
    m_phase = end.bRunEnds ? Phase::Ended : Phase::Writing;
    return end;
}

} // namespace Internal
} // namespace FirmwareCfg
