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

signals:
    void changed(bool bBusy);

private:
    Probe probe;
    bool bNoted = false;
};

} // namespace Internal
} // namespace FirmwareCfg
