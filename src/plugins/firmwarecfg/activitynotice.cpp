#include "activitynotice.h"

#include <QTimer>

namespace FirmwareCfg {
namespace Internal {

ActivityNotice::ActivityNotice(Probe isBusy, QObject *pParent)
    : QObject(pParent)
    , probe(std::move(isBusy))
{ }

void ActivityNotice::note()
{
    const bool bBusy = probe();
    if (bBusy == bNoted)
        return;
    bNoted = bBusy;
    emit changed(bNoted);
}

void ActivityNotice::queueTakeUp(std::function<void()> takeUp)
{
    bTakeUpQueued = true;
    note();
    QTimer::singleShot(0, this, [this, takeUp = std::move(takeUp)] {
        bTakeUpQueued = false;
        takeUp();
        note();
    });
}

} // namespace Internal
} // namespace FirmwareCfg
