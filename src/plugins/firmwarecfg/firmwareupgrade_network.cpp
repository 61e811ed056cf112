// The network path of an upgrade run: the request document, the upload of the image, the
// progress polls and the device's return after its restart; and the other online network devices
// of the page's model the operator ticked, which the fleet panel starts beside the page's own.
#include "firmwareupgrade.h"
#include "runconclusion.h"
#include <firmwarecfg/logic/firmwarecfglogging.h>

#include "chosenpackage.h"
#include "fleetpanel.h"
#include "ndiamondsprogressctr.h"
#include "networkrunending.h"
#include "packagegate.h"
#include "runstatus.h"

#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <firmwarecfg/logic/armitemprogress.h>
#include <firmwarecfg/logic/armrequestbuilder.h>
#include <firmwarecfg/logic/upgradeclientproxy.h>

#include <core/icore.h>
#include <device/controldatamanage.h>
#include <device/device.h>
#include <device/devicelist.h>
#include <device/operationadapter.h>
#include <device/slot.h>
#include <widgets/framelessmessagebox.h>
#include <widgets/pathchooser.h>

#include <QDebug>
#include <QTreeWidget>

#include <functional>

namespace FirmwareCfg {
namespace Internal {

namespace {

// The cards the host knows the device to have, as its slot list gives them.
std::vector<stSlot> slotListOf(const QString &ip, const QString &sn)
{
    std::vector<stSlot> slotList;
    if (const std::shared_ptr<Model::Device> pDevice = Model::DeviceList::instance()->findDevice(ip, sn)) {
        for (const std::shared_ptr<Model::Slot> &pSlot : pDevice->getSlots())
            slotList.push_back(
                {pSlot->getPos(), pSlot->getModelId(), pSlot->getType(), pSlot->getOnline() ? 1 : 0});
    }
    return slotList;
}

// Each ticked device is sent a request of its own id, for the planned cards it has; it is on
// record before the fleet starts.
// requestFor: the page's request for the items, to a device of the id.
using RequestFor = std::function<QByteArray(const QList<UpDataItem> &items, int nDeviceId)>;

FleetPanel::TargetFor fleetTargets(const QList<UpDataItem> &runList, const RequestFor &requestFor,
    RunRecorder &recorder, const QString &model)
{
    return [runList, requestFor, &recorder, model](const QStringList &device) {
        const QString &ip = device.at(Constants::DEVICE_INFO_ADDRESS);
        const QString &sn = device.at(Constants::DEVICE_INFO_SERIAL_NUMBER);
        ControlStruct::ST_DeviceBaseInfo baseInfo;
        const int nDeviceId
            = ControlDataManage::findDeviceBaseInfo(ip, sn, baseInfo) ? baseInfo.nDeviceId : 0;
        FleetRun::Target target {ip, {}, {}};
        const QList<UpDataItem> fitted
            = ArmRequestBuilder::fittedTo(runList, slotListOf(ip, sn), &target.missingCards);
        target.request = requestFor(fitted, nDeviceId);
        recorder.beginFleetDevice(
            {device.at(Constants::DEVICE_INFO_DESCRIPTION), sn, ip, model}, target.request);
        return target;
    };
}

// The page's own device as the fleet's table shows it; without one, the address the client sends to.
QStringList ownFleetDevice(const std::shared_ptr<Model::Device> &pDevice)
{
    return pDevice ? FleetPanel::infoOf(*pDevice)
                   : QStringList {QString(), UpgradeClientProxy::instance()->deviceIp(), QString()};
}

// The tree shows the entry of a section the device began to write, once in a run.
void scrollToSectionOnce(QTreeWidget &tree, QMap<QString, bool> &scrolled, const UpDataItem &item, int nCode)
{
    const QString key = item.strKind + QString::number(item.nPos) + QString::number(nCode);
    if (scrolled.contains(key))
        return;
    scrolled.insert(key, true);
    tree.scrollToItem(item.pItem, QAbstractItemView::PositionAtTop);
}

} // namespace

// The run list becomes the request that goes to the device with the image. It holds no item
// without a section to write (the run list drops them), so the device is never sent a request
// that names nothing and reports success.
void FirmwareUpgrade::startNetworkRun(const QList<UpDataItem> &runList, int nDeviceId)
{
    networkRunList = runList;
    startNetworkUpgrade(buildArmRequest(runList, nDeviceId));
    if (!networkRun.isUnderWay())
        return;
    const std::shared_ptr<Model::Device> pDevice = currentDevice.lock();
    const QString imagePath = pPathChooser->path();
    const RequestFor requestFor
        = [this](const QList<UpDataItem> &items, int nDeviceId) { return buildArmRequest(items, nDeviceId); };
    pFleetPanel->start(ownFleetDevice(pDevice), imagePath, pPackageGate->report().digestOf(imagePath),
        fleetTargets(runList, requestFor, runConclusion.recorder(),
            pDevice ? RunConclusion::historyModel(*pDevice) : QString()));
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

void FirmwareUpgrade::endNetworkRun(NetworkRun::Outcome outcome)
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
                scrollToSectionOnce(*pUpgradeTree, scrolledSections, item, section.code);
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

} // namespace Internal
} // namespace FirmwareCfg
