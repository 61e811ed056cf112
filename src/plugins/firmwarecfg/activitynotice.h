#pragma once

#include <QObject>

#include <functional>

namespace FirmwareCfg {
namespace Internal {

// The page's word to its host on whether it is at work: asked again wherever what the answer
// reads changes, it tells the host only when the answer changed, so that a host waiting for the
// page (a scripted session) wakes once per change.
class ActivityNotice : public QObject
{
    Q_OBJECT

public:
    using Probe = std::function<bool()>;

    ActivityNotice(Probe isBusy, QObject *pParent);

    // Asks the probe again.
    void note();
    // The answer the host was last told.
    bool isBusy() const { return bNoted; }

    // The page takes up its device once the event loop turns, and is at work until it has: takeUp
    // runs then, and the probe is asked before and after.
    void queueTakeUp(std::function<void()> takeUp);
    bool isTakeUpQueued() const { return bTakeUpQueued; }

signals:
    void changed(bool bBusy);

private:
    Probe probe;
    bool bNoted = false;
    bool bTakeUpQueued = false;
};

} // namespace Internal
} // namespace FirmwareCfg
