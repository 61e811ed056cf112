#pragma once

#include <firmwarecfg/firmwareupgrade.h>

#include <device/operationinterface.h>

// Whether the page listens to the loader's server state, which it does only while it is active.
// A unique connection is refused exactly when the same one exists already.
inline bool listensToServerState(FirmwareCfg::Internal::FirmwareUpgrade *pPage)
{
    KQ::Load::NLoadprogram *pLoader = OperationInterface::instance()->loadProgramInstance();
    const QMetaObject::Connection probe
        = QObject::connect(pLoader, &KQ::Load::NLoadprogram::signal_ServerState, pPage,
            &FirmwareCfg::Internal::FirmwareUpgrade::slot_ServerState, Qt::UniqueConnection);
    if (!probe)
        return true;
    QObject::disconnect(probe);
    return false;
}
