#pragma once

#include "entrybars.h"

#include <firmwarecfg/logic/loaderrun.h>

#include <QVector>

namespace FirmwareCfg {
namespace Internal {

// A loader run as the page follows it: the run's accounting, and the bars its current item's
// records move, found once when the sequencer announces the item (the tree stays as it is while a
// run holds the page). A new run moves no bar of the last one.
class LoaderRunView
{
public:
    // A run of these items begins, with the sizes of their files; no bar moves until an item is
    // announced.
    void begin(const QList<UpDataItem> &runList, const RunFileSizes &fileSizes);
    // The bars the records of the item just announced move.
    void followBars(const QVector<EntryBars> &bars) { m_bars = bars; }
    // A record of the current item moves the bars of its program type.
    void showRecord(const KQ::NCDEFINE::st_updataProcess &record);

    const LoaderRun &run() const { return m_run; }
    LoaderRun &run() { return m_run; }

private:
    LoaderRun m_run;
    QVector<EntryBars> m_bars;
};

} // namespace Internal
} // namespace FirmwareCfg
