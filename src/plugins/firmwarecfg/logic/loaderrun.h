#pragma once

#include "runfilesizes.h"
#include "updataitem.h"

#include <QList>

namespace FirmwareCfg {
namespace Internal {

// The accounting of one loader run: its phase, how many items the sequencer hands out and how
// many results came, the item the loader writes and the percentage of each of its components, the
// items done, and how far through the whole run a progress record stands by the bytes of its
// files. It shows nothing; whoever follows the run shows what it says.
class LoaderRun
{
public:
    enum class Phase {
        Idle, // no run began
        Writing, // the sequencer hands out the run's items; the device is on the link
        Restarting, // the device restarts for the current item; until it is back, its link is down
        Ended, // the last item's result came, or an item failed
    };

    // What the result of the current item means for the run.
    struct ItemEnd
    {
        bool bSucceeded = false;
        // The last item's result, or a failure: no item of the run follows.
        bool bRunEnds = false;
    };

    // A new run of these items with the sizes of their files; nothing is current until the
    // sequencer announces an item.
    void begin(const QList<UpDataItem> &runList, const RunFileSizes &fileSizes);
    // The loader's step restarts the device: its link goes down without the run failing.
    void restartBegins();
    // The device answered, or its link is back.
    void deviceIsBack();
    // The item the sequencer announced, none of its components written yet.
    void setCurrentItem(const UpDataItem &item);
    // A progress record of the current item's component.
    void takePercent(int nProgramType, double dPercent);
    // Where the run stands with a progress record of the current item, in whole per cent; false
    // for a run that writes no component.
    bool takeOverallPercent(int nFileIndex, int nSentLength);
    // The loader's result for the current item: it succeeded only when every component it was to
    // write reached 100 %. The next item begins with its device on the link, whatever the last one
    // restarted.
    ItemEnd endItem(bool bResult);

    Phase phase() const { return m_phase; }
    bool isUnderWay() const { return m_phase == Phase::Writing || m_phase == Phase::Restarting; }

    const UpDataItem &currentItem() const { return m_currentItem; }
    bool hasCurrentItem() const { return m_currentItem.pItem != nullptr; }
    int itemCount() const { return m_nItemCount; }
    // Items whose result came.
    int endedItemCount() const { return m_nEndedItemCount; }
    int doneItemCount() const { return m_nDoneItemCount; }
    // The components the run writes over all its items.
    int typeCount() const { return m_nTypeCount; }
    int overallPercent() const { return m_nOverallPercent; }
    const RunFileSizes &fileSizes() const { return m_fileSizes; }

private:
    Phase m_phase = Phase::Idle;
    UpDataItem m_currentItem;
    RunFileSizes m_fileSizes;
    int m_nItemCount = 0;
    int m_nEndedItemCount = 0;
    int m_nDoneItemCount = 0;
    int m_nTypeCount = 0;
    int m_nOverallPercent = 0;
};

} // namespace Internal
} // namespace FirmwareCfg
