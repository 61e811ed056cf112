// The network path of an upgrade run: the request document, the upload of the image, the
// progress polls and the device's return after its restart.
#include "firmwareupgrade.h"
#include "runconclusion.h"
#include <firmwarecfg/logic/firmwarecfglogging.h>

#include "chosenpackage.h"
#include "ndiamondsprogressctr.h"
#include "networkrunending.h"
#include "packagegate.h"
#include "runstatus.h"

#include <firmwarecfg/logic/armitemprogress.h>
#include <firmwarecfg/logic/armrequestbuilder.h>
#include <firmwarecfg/logic/upgradeclientproxy.h>

#include <core/icore.h>
#include <device/device.h>
#include <device/operationadapter.h>
#include <widgets/framelessmessagebox.h>
#include <widgets/pathchooser.h>

#include <QDebug>
#include <QTreeWidget>

namespace FirmwareCfg {
namespace Internal {

// The run list becomes the request that goes to the device with the image. It holds no item
// without a section to write (the run list drops them), so the device is never sent a request
// that names nothing and reports success.
void FirmwareUpgrade::startNetworkRun(const QList<UpDataItem> &runList, int nDeviceId)
{
    networkRunList = runList;
    startNetworkUpgrade(buildArmRequest(runList, nDeviceId));
    if (networkRun.isUnderWay())
        startFleet(runList);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): by value, the signature its callers were given
QByteArray FirmwareUpgrade::buildArmRequest(QList<UpDataItem> runList, int nDeviceId)
{
    return ArmRequestBuilder(chosenPackage->mainControllerModelId(), chosenPackage->backplaneModelId())
        .build(runList, nDeviceId);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): by value, the signature its callers were given
void FirmwareUpgrade::startNetworkUpgrade(QByteArray request)
{
    pDiamondsProgress->setValue(0);
    pDiamondsProgress->setArcValue(0);
    pDiamondsProgress->startAnimation();
    scrolledSections.clear();
    setDeviceUpgradeStatus(true);

    // The host says how long to wait for the device's return and for a silent device, and how
    // often to poll it.
    const OperationAdapter *pAdapter = OperationAdapter::instance();
    networkRun.setRestartWindowMs(pAdapter->restartWindowMs());
    networkRun.setSilenceLimitMs(pAdapter->silenceLimitMs());
    UpgradeClientProxy::instance()->setPollIntervalMs(pAdapter->pollIntervalMs());
    networkRun.start(pPathChooser->path(), request, pPackageGate->report().digestOf(pPathChooser->path()));
}

int FirmwareUpgrade::sectionCode(KQ::NCDEFINE::enum_ProgramType type)
{
    return ArmRequestBuilder::sectionCode(type);
}

// Only the upload under way has progress: after its end the page shows the run's outcome.
void FirmwareUpgrade::slot_OnUploadProgress(qlonglong bytesSent, qlonglong bytesTotal)
{
    if (bytesTotal == 0 || networkRun.phase() != NetworkRun::Phase::Uploading)
        return;
    const int nPercent = static_cast<int>(double(bytesSent) / double(bytesTotal) * 100.0);
    Core::ICore::showStatusBarMsg(tr("Upload file progress: %1%").arg(nPercent), Qt::green, 0);
}

void FirmwareUpgrade::slot_networkProgress(const ArmUpdataProgress &progress, int nRate)
{
    showOverallPercent(*pDiamondsProgress, nRate);
    pDiamondsProgress->setArcValue(nRate);
    setArmUpgradePercentData(progress);
    if (progress.result == 1)
        Core::ICore::showStatusBarMsg(tr("Upgrade has been completed: %1%").arg(nRate), Qt::green, 0);
}

void FirmwareUpgrade::slot_networkRunEnded(NetworkRun::Outcome outcome)
{
    runConclusion.recorder().networkRunEnded(outcome, networkRun.lastProgress(), networkRun.reason());
    const NetworkRunEnding ending = NetworkRunEnding::of(outcome, networkRun.lastProgress().shownRate());
    if (ending.bLogReason)
        qCWarning(lcFirmwareCfg).noquote() << networkRun.reason();
    switch (ending.kind) {
    case NetworkRunEnding::Kind::Finished:
        finishNetworkRun(networkRun.lastProgress());
        return;
    case NetworkRunEnding::Kind::Failed:
        setRunPhase(RunPhase::NotUpgraded);
        Core::ICore::showStatusBarMsg(ending.failure, Qt::red, 0);
        setDeviceUpgradeStatus(false);
        return;
    case NetworkRunEnding::Kind::NoVerdict:
        return;
    }
}

void FirmwareUpgrade::setArmUpgradePercentData(const ArmUpdataProgress &progress)
{
    for (const UpDataItem &item : qAsConst(networkRunList)) {
        prepareItemBars(item);
        for (const ArmItemProgress::Section &section : ArmItemProgress::sectionsOf(item, progress)) {
            if (section.result < 0)
                qCDebug(lcFirmwareCfg)
                    << item.strKind + QLatin1Char(' ') << section.type << "result " << section.result;
            if (section.result == 2)
                scrollToSectionOnce(item, section.code);
            KQ::NCDEFINE::st_updataProcess record;
            record.dPercent = qBound(0, section.rate, 100);
            record.nProgramType = section.type;
            record.nErrorCode = section.result;
            showItemPercent(item.pItem, record);
        }
    }
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): by value, the signature its callers were given
int FirmwareUpgrade::checkArmUpdateFinishStatus(ArmUpdataProgress uPdataSrcData)
{
    return ArmItemProgress::firstFailure(uPdataSrcData);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): by value, the signature its callers were given
int FirmwareUpgrade::checkAramUpdateResult(ArmUpdataProgress uPdataSrcData)
{
    const int nStatus = checkArmUpdateFinishStatus(uPdataSrcData);
    // The run's verdict, which weighs every section the device reported.
    const bool bSucceeded = networkRun.outcome() == NetworkRun::Outcome::Succeeded;
    qCDebug(lcFirmwareCfg) << "Update status " << bSucceeded;
    KQ::Widgets::FramelessMessageBox::information(Core::ICore::dialogParent(), tr("Remind"),
        bSucceeded ? tr("update successed!") : tr("Upgrade failed!"), QMessageBox::Ok, QMessageBox::NoButton);
    return nStatus;
}

void FirmwareUpgrade::scrollToSectionOnce(const UpDataItem &item, int nCode)
{
    const QString key = item.strKind + QString::number(item.nPos) + QString::number(nCode);
    if (scrolledSections.contains(key))
        return;
    scrolledSections.insert(key, true);
    pUpgradeTree->scrollToItem(item.pItem, QAbstractItemView::PositionAtTop);
}

// The device has written everything it was asked to and restarts. The run itself watches for
// its return: the device answering at its address again, whether the host simulates it or not.
void FirmwareUpgrade::finishNetworkRun(const ArmUpdataProgress &progress)
{
    const bool bUpgraded = networkRun.outcome() == NetworkRun::Outcome::Succeeded;
    if (bUpgraded)
        showOverallPercent(*pDiamondsProgress, 100);
    setRunPhase(bUpgraded ? RunPhase::Upgraded : RunPhase::NotUpgraded);
    Core::ICore::showStatusBarMsg(tr("The device will restart, please wait!"), Qt::green, 0);
    setDeviceUpgradeStatus(false);
    checkAramUpdateResult(progress);
}

void FirmwareUpgrade::showDeviceBack()
{
    Core::ICore::showStatusBarMsg(tr("update completed!"), Qt::green, 0);
    disconnect(OperationAdapter::instance(), &OperationAdapter::signal_NotifyCompletedApply, this,
        &FirmwareUpgrade::slot_hideThisStateBar);
    OperationAdapter::instance()->setDeviceUpgradeStatus(false);
}

// A device that does not answer again after its restart is not upgraded, whatever it said before.
void FirmwareUpgrade::slot_restartWindowPassed()
{
    qCWarning(lcFirmwareCfg).noquote() << networkRun.reason();
    setRunPhase(RunPhase::NotUpgraded);
    Core::ICore::showStatusBarMsg(tr("The device did not come back after its restart!"), Qt::red, 0);
}

} // namespace Internal
} // namespace FirmwareCfg
