#include "nfirmwareupdatacontrol.h"
#include "firmwarecfglogging.h"

#include <QDebug>
#include <QMutexLocker>

namespace FirmwareCfg {
namespace Internal {

NFirmwareUpDataControl::NFirmwareUpDataControl(QObject *parent)
    : QThread(parent)
{ }

NFirmwareUpDataControl::~NFirmwareUpDataControl()
{
    // A plain stop could come before the run sets its flag again; the interruption request
    // outlives that.
    requestInterruption();
    stopUpData();
    wait();
}

// The run is armed here, in the page's thread, not when the thread begins: a stop that comes
// between start() and the thread's first step must end the run, not be undone by it.
void NFirmwareUpDataControl::setUpDataList(QList<UpDataItem> list)
{
    QMutexLocker locker(&mutex);
    upDataList = std::move(list);
    bRunning = true;
}

void NFirmwareUpDataControl::stopUpData()
{
    QMutexLocker locker(&mutex);
    bRunning = false;
    waitCondition.wakeAll();
}

void NFirmwareUpDataControl::slot_CurItemUpataFinsh()
{
    QMutexLocker locker(&mutex);
    bItemFinished = true;
    waitCondition.wakeAll();
}

void NFirmwareUpDataControl::run()
{
    slot_Upata();
}

void NFirmwareUpDataControl::slot_Upata()
{
    emit sig_StartUpData();
    qCDebug(lcFirmwareCfg) << "NFirmwareUpDataControl::slot_Upata";
    for (const UpDataItem &item : qAsConst(upDataList))
        qCDebug(lcFirmwareCfg) << item.strName << item.strPath << item.nModelId;

    for (const UpDataItem &item : qAsConst(upDataList)) {
        if (!keepsRunning())
            break;
        announce(item);
        waitForItem();
    }
    emit sig_FinishUpData();
}

bool NFirmwareUpDataControl::keepsRunning()
{
    QMutexLocker locker(&mutex);
    return bRunning && !isInterruptionRequested();
}

void NFirmwareUpDataControl::announce(const UpDataItem &item)
{
    qCDebug(lcFirmwareCfg).noquote()
        << QStringLiteral("Modelid:%1,Type:%2").arg(item.nModelId).arg(item.nItemType);
    {
        QMutexLocker locker(&mutex);
        bItemFinished = false;
    }
    emit sig_SenCurUpDataItem(item.nModelId, item.nItemType, item.nPos);
}

void NFirmwareUpDataControl::waitForItem()
{
    mutex.lock();
    qCDebug(lcFirmwareCfg) << "Mutex.lock";
    while (!bItemFinished && bRunning && !isInterruptionRequested())
        waitCondition.wait(&mutex);
    qCDebug(lcFirmwareCfg) << "Mutex wait Finish";
    mutex.unlock();
    qCDebug(lcFirmwareCfg) << "Mutex.unlock";
}

} // namespace Internal
} // namespace FirmwareCfg
