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

signals:
    void signal_NotifyCompletedApply(ControlStruct::ST_OperationRes result);

private:
    OperationAdapter();

    bool m_bDeviceUpgrading = false;
};
