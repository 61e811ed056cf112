#pragma once

#include "controlstruct.h"
#include "device_global.h"

#include <QObject>

/// Where the host learns that a device upgrade is in progress, and tells that an operation has completed.
class DEVICEMODEL_EXPORT OperationAdapter : public QObject
{
    Q_OBJECT
public:
    static OperationAdapter *instance();

    void setDeviceUpgradeStatus(bool bUpgrading);
    bool deviceUpgradeStatus() const { return m_bDeviceUpgrading; }

    void notifyCompletedApply(const ControlStruct::ST_OperationRes &result);

    /// How long after a network upgrade's end the host waits for the notice that the device is back
    /// (code ControlStruct::DeviceBackAfterUpgrade); a device not back by then did not come back.
    int restartWindowMs() const { return m_nRestartWindowMs; }
    void setRestartWindowMs(int nMs) { m_nRestartWindowMs = nMs; }
    /// How often a page polls the progress of a network upgrade, and how long it waits for a
    /// network device that takes no more of the upload or sends no progress before it calls the
    /// device gone. The defaults suit every device; tests shorten them.
    int pollIntervalMs() const { return m_nPollIntervalMs; }
    void setPollIntervalMs(int nMs) { m_nPollIntervalMs = nMs; }
    int silenceLimitMs() const { return m_nSilenceLimitMs; }
    void setSilenceLimitMs(int nMs) { m_nSilenceLimitMs = nMs; }

signals:
    void signal_NotifyCompletedApply(ControlStruct::ST_OperationRes result);
    /// The status of setDeviceUpgradeStatus() changed.
    void deviceUpgradeStatusChanged(bool bUpgrading);

private:
    OperationAdapter();

    bool m_bDeviceUpgrading = false;
    // A processor checks its new firmware before it starts it; two minutes cover the slowest.
    int m_nRestartWindowMs = 120000;
    // A device updates its progress about once a second.
    int m_nPollIntervalMs = 1000;
    int m_nSilenceLimitMs = 30000;
};
