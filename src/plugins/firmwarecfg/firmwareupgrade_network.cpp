// The network path of an upgrade run: the request document, the upload of the image, the
// progress polls and the device's return after its restart.
#include "firmwareupgrade.h"

#include "ndiamondsprogressctr.h"

#include <firmwarecfg/logic/armitemprogress.h>
#include <firmwarecfg/logic/armrequestbuilder.h>
#include <firmwarecfg/logic/upgradeclientproxy.h>

#include <core/icore.h>
#include <device/operationadapter.h>
#include <widgets/framelessmessagebox.h>
#include <widgets/pathchooser.h>

#include <QDebug>
#include <QJsonDocument>
#include <QTreeWidget>

#include <algorithm>

namespace FirmwareCfg {
namespace Internal {

void FirmwareUpgrade::createNetworkWatch()
{
    networkWatchdog.setSingleShot(true);
    connect(&networkWatchdog, &QTimer::timeout, this, &FirmwareUpgrade::slot_networkSilent);
    restartWatch.setSingleShot(true);
    connect(&restartWatch, &QTimer::timeout, this, &FirmwareUpgrade::slot_restartWindowPassed);
}

// The run list becomes the request that goes to the device with the image. A request that
// names no section would have the device write nothing and report success.
void FirmwareUpgrade::startNetworkRun(const QList<UpDataItem> &runList, int nDeviceId)
{
    if (std::all_of(runList.cbegin(), runList.cend(),
            [](const UpDataItem &item) { return item.listType.isEmpty(); })) {
        bRunActive = false;
        warnOperator(tr("There is no upgrade option!"));
        setPageEnable(true);
        return;
    }
    networkRunList = runList;
    bNetworkResultOk = true;
    startNetworkUpgrade(buildArmRequest(runList, nDeviceId));
}

QByteArray FirmwareUpgrade::buildArmRequest(QList<UpDataItem> runList, int nDeviceId)
{
    return ArmRequestBuilder(nMainCtrlModelId, nBackplaneModelId).build(runList, nDeviceId);
}

void FirmwareUpgrade::startNetworkUpgrade(QByteArray request)
{
    pDiamondsProgress->setValue(0);
    pDiamondsProgress->setArcValue(0);
    pDiamondsProgress->startAnimation();
    scrolledSections.clear();
    setPageEnable(false);
    setDeviceUpgradeStatus(true);

    restartWatch.stop();
    enterNetworkStage(NetworkStage::Uploading);
    if (UpgradeClientProxy::instance()->uploadFiletoDevice(pPathChooser->path(), request) != 0)
        endNetworkRun(tr("Upload file failed!"));
}

int FirmwareUpgrade::sectionCode(KQ::NCDEFINE::enum_ProgramType type)
{
    return ArmRequestBuilder::sectionCode(type);
}

void FirmwareUpgrade::slot_OnUploadProgress(qlonglong bytesSent, qlonglong bytesTotal)
{
    if (networkStage != NetworkStage::Uploading || bytesTotal == 0)
        return;
    networkWatchdog.start();
    const int nPercent = static_cast<int>(double(bytesSent) / double(bytesTotal) * 100.0);
    Core::ICore::showStatusBarMsg(tr("Upload file progress: %1%").arg(nPercent), Qt::green, 0);
}

void FirmwareUpgrade::slot_replyUploadFinished(int nCode)
{
    qDebug() << "Upload file code " << nCode;
    // A failed upload is reported by the reply's error and again when it finishes.
    if (networkStage != NetworkStage::Uploading)
        return;
    if (nCode != 0) {
        endNetworkRun(tr("Upload file failed!"));
        return;
    }
    enterNetworkStage(NetworkStage::Polling);
    UpgradeClientProxy::instance()->startSchedule();
}

void FirmwareUpgrade::slot_replyUpdataFinished(int nCode)
{
    qDebug() << "Updata finished  " << nCode;
    UpgradeClientProxy::instance()->stopSchedule();
    // A poll still under way when the device reported the end fails once it restarts.
    if (networkStage != NetworkStage::Polling)
        return;
    if (nCode != 0) {
        failPolling();
        return;
    }
    setDeviceUpgradeStatus(false);
}

void FirmwareUpgrade::slot_replyUpdataSchedule(QByteArray buffer)
{
    qDebug() << "Updata Schedule json: " << buffer;
    if (networkStage != NetworkStage::Polling) {
        qDebug() << "Updata Schedule json arrived after the run's end";
        return;
    }
    if (buffer.isNull()) {
        qDebug() << "Updata Shedule json is null";
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(buffer);
    if (document.isNull()) {
        qDebug() << "Updata Schedule buffer convert to jsonDocument error!";
        return;
    }
    networkWatchdog.start();

    ArmUpdataProgress progress;
    const int nRate = progress.fromJsonArray(document.array());
    pDiamondsProgress->setValue(nRate);
    pDiamondsProgress->setArcValue(nRate);
    setArmUpgradePercentData(progress);
    if (progress.result == 0)
        finishNetworkRun(progress);
    else if (progress.result == 1)
        Core::ICore::showStatusBarMsg(tr("Upgrade has been completed: %1%").arg(nRate), Qt::green, 0);
}

void FirmwareUpgrade::setArmUpgradePercentData(const ArmUpdataProgress &progress)
{
    for (const UpDataItem &item : qAsConst(networkRunList)) {
        prepareItemBars(item);
        for (const ArmItemProgress::Section &section : ArmItemProgress::sectionsOf(item, progress)) {
            if (section.result < 0) {
                bNetworkResultOk = false;
                qDebug() << item.strKind + QLatin1Char(' ') << section.type << "result " << section.result;
            }
            if (section.result == 2)
                scrollToSectionOnce(item, section.code);
            KQ::NCDEFINE::st_updataProcess record;
            record.dPercent = section.rate;
            record.nProgramType = section.type;
            record.nErrorCode = section.result;
            showItemPercent(item.pItem, record);
        }
    }
}

int FirmwareUpgrade::checkArmUpdateFinishStatus(ArmUpdataProgress uPdataSrcData)
{
    return ArmItemProgress::firstFailure(uPdataSrcData);
}

int FirmwareUpgrade::checkAramUpdateResult(ArmUpdataProgress uPdataSrcData)
{
    const int nStatus = checkArmUpdateFinishStatus(uPdataSrcData);
    qDebug() << "Update status " << bNetworkResultOk;
    KQ::Widgets::FramelessMessageBox::information(Core::ICore::dialogParent(), tr("Remind"),
        bNetworkResultOk ? tr("update successed!") : tr("Upgrade failed!"), QMessageBox::Ok,
        QMessageBox::NoButton);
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

void FirmwareUpgrade::enterNetworkStage(NetworkStage stage)
{
    networkStage = stage;
    if (stage == NetworkStage::Idle)
        networkWatchdog.stop();
    else
        networkWatchdog.start(stage == NetworkStage::Uploading ? nUploadSilenceMs : nPollSilenceMs);
}

void FirmwareUpgrade::endNetworkRun(const QString &failure)
{
    enterNetworkStage(NetworkStage::Idle);
    setPageEnable(true);
    Core::ICore::showStatusBarMsg(failure, Qt::red, 0);
    setDeviceUpgradeStatus(false);
}

void FirmwareUpgrade::failPolling()
{
    UpgradeClientProxy::instance()->stopSchedule();
    endNetworkRun(tr("Upgrade failed!"));
    bRunActive = false;
}

// The device has written everything it was asked to and restarts. Its return may be announced
// while the result box is still open, so the page listens for it before showing the box.
void FirmwareUpgrade::finishNetworkRun(const ArmUpdataProgress &progress)
{
    UpgradeClientProxy::instance()->stopSchedule();
    enterNetworkStage(NetworkStage::Idle);
    bUpgradeFailed = !bNetworkResultOk;
    setPageEnable(true);
    Core::ICore::showStatusBarMsg(tr("The device will restart, please wait!"), Qt::green, 0);
    setDeviceUpgradeStatus(false);
    connect(OperationAdapter::instance(), &OperationAdapter::signal_NotifyCompletedApply, this,
        &FirmwareUpgrade::slot_hideThisStateBar,
        Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    restartWatch.start(OperationAdapter::instance()->restartWindowMs());
    checkAramUpdateResult(progress);
}

void FirmwareUpgrade::slot_networkSilent()
{
    if (networkStage == NetworkStage::Uploading) {
        qWarning() << "The device has taken no upload data for" << nUploadSilenceMs << "ms";
        endNetworkRun(tr("Upload file failed!"));
    } else if (networkStage == NetworkStage::Polling) {
        qWarning() << "The device has sent no progress for" << nPollSilenceMs << "ms";
        failPolling();
    }
}

// The completion notice removes its own connection; one still in place means no notice came.
void FirmwareUpgrade::slot_restartWindowPassed()
{
    if (!disconnect(OperationAdapter::instance(), &OperationAdapter::signal_NotifyCompletedApply, this,
            &FirmwareUpgrade::slot_hideThisStateBar))
        return;
    qWarning() << "The device has not come back within" << OperationAdapter::instance()->restartWindowMs()
               << "ms of its restart";
    Core::ICore::showStatusBarMsg(tr("The device did not come back after its restart!"), Qt::red, 0);
}

} // namespace Internal
} // namespace FirmwareCfg
