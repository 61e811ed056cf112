#include "activitynotice.h"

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

} // namespace Internal
} // namespace FirmwareCfg
