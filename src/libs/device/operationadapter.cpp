/*
 * Passes upgrade status and completed operations on to the host as signals of one process-wide
 * object.
 */
#include "operationadapter.h"
#include "devicelogging.h"

#include <QDebug>

OperationAdapter *OperationAdapter::instance()
{
    static OperationAdapter adapter;
    return &adapter;
}

OperationAdapter::OperationAdapter()
{
    // Receivers take the notice through queued connections.
    qRegisterMetaType<ControlStruct::ST_OperationRes>();
}

void OperationAdapter::setDeviceUpgradeStatus(bool bUpgrading)
{
    qCDebug(lcDevice) << "Device upgrade in progress:" << bUpgrading;
    // Setting the current status again emits nothing, so receivers see only changes.
    if (m_bDeviceUpgrading == bUpgrading)
        return;
    // Stored before the signal, so a receiver that asks deviceUpgradeStatus() gets the new value.
    m_bDeviceUpgrading = bUpgrading;
    emit deviceUpgradeStatusChanged(bUpgrading);
}

void OperationAdapter::notifyCompletedApply(const ControlStruct::ST_OperationRes &result)
{
    emit signal_NotifyCompletedApply(result);
}
