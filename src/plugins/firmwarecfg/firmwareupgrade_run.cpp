// The upgrade run: the operator's confirmation, the lock of the page and of the host, the run list
// made from the upgrade tree, and the hand-over of one item at a time to the host's loader.
#include "firmwareupgrade.h"

#include "chosenpackage.h"
#include "packageversioncolumn.h"
#include <firmwarecfg/logic/nfirmwareupdatacontrol.h>

#include "activitynotice.h"
#include "entrybars.h"
#include "fleetpanel.h"
#include "packagegate.h"
#include "pagetext.h"
#include "planprompt.h"
#include "rollcallpanel.h"
#include "runconclusion.h"
#include "runstatus.h"
#include "slotlistquery.h"
#include "treeentries.h"
#include <firmwarecfg/logic/firmwarecfglogging.h>

#include <firmwarecfg/contract/firmwarepagecontract.h>

#include <firmwarecfg/logic/nupdataconfig.h>
#include <firmwarecfg/logic/programtypenames.h>
#include <firmwarecfg/logic/runlist.h>

#include <core/icore.h>
#include <device/controldatamanage.h>
#include <device/device.h>
#include <device/operationadapter.h>
#include <device/operationinterface.h>
#include <loadprogram/nloadprogram.h>
#include <widgets/framelessmessagebox.h>
#include <widgets/pathchooser.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace FirmwareCfg {
namespace Internal {

namespace {

// The scope of a run of the page's device alone, as the history names it.
QString historyScope(bool bWholeDevice)
{
    return bWholeDevice ? QStringLiteral("device") : QStringLiteral("checked");
}

// The operator's question before a run of the page's device and nOthers more.
QString upgradeQuestion(int nOthers)
{
    if (nOthers == 0)
        return PageText::tr("Are you sure to upgrade?");
    return PageText::tr("Are you sure to upgrade %n device(s)?", nullptr, nOthers + 1);
}

} // namespace

void FirmwareUpgrade::slot_machineUpdateButClicked()
{
    startRun(RunScope::WholeDevice);
}

void FirmwareUpgrade::slot_singleUpdateButClicked()
{
    startRun(RunScope::CheckedItems);
}

// Once confirmed, an upgrade that does not start has not upgraded the device. The loader writes no
// card the device reports offline: the plan says so before the operator confirms it.
void FirmwareUpgrade::startRun(RunScope scope)
{
    const bool bSlotListRead
        = chosenPackage->isNetwork() || slotList.readOfflineBeforeRun(currentDevice.lock(), this);
    if (chosenPackage->isNetwork())
        slotList.forgetOffline();
    UpgradePlan plan = PlanPrompt::planOf(vecUpDataItem, *chosenPackage, slotList, *pPackageVersions,
        scope == RunScope::WholeDevice, pPathChooser->path());
    plan.setSlotListRead(bSlotListRead);
    if (!confirmUpgrade(plan) || !PlanPrompt::confirmDowngrades(plan))
        return;
    pFleetPanel->forgetOutcome();
    runConclusion.setPlan(plan);
    if (chosenPackage->isEmpty()) {
        warnOperator(tr("There is no upgrade for the upgrade package!"));
        setRunPhase(RunPhase::NotUpgraded);
        return;
    }
    const std::shared_ptr<Model::Device> pDevice = currentDevice.lock();
    if (!pDevice) {
        setRunPhase(RunPhase::NotUpgraded);
        return;
    }
    setRunPhase(RunPhase::Starting);

    ControlStruct::ST_DeviceBaseInfo baseInfo;
    if (!ControlDataManage::findDeviceBaseInfo(pDevice->getIPAddress(), pDevice->getSN(), baseInfo)) {
        warnOperator(tr("The current device is not online!"));
        setRunPhase(RunPhase::NotUpgraded);
        return;
    }
    // The whole device is everything the package holds for it, whatever was checked before; a
    // click on the root would toggle instead.
    if (scope == RunScope::WholeDevice && pRootItem) {
        checkAllItems();
        applyPackageToTree();
        updateRootState();
    }
    for (const UpDataItem &item : qAsConst(vecUpDataItem))
        resetItemBars(item.pItem);
    markWholeGroupItems();

    const QList<UpDataItem> runList = buildRunList(scope, baseInfo.strDevice);
    if (runList.isEmpty()) {
        warnOperator(tr("There is no upgrade option!"));
        setRunPhase(RunPhase::NotUpgraded);
        return;
    }
    // Before the first byte: the run goes on record, or it does not start.
    const RunRecorder::Package package {pPathChooser->path(), pPackageGate->report()};
    const QString scopeName = historyScope(scope == RunScope::WholeDevice);
    const bool bRecorded = chosenPackage->isNetwork()
        ? runConclusion.recordNetworkRun(*pDevice, package,
            pFleetPanel->tickedCount() > 0 ? QStringLiteral("fleet") : scopeName,
            buildArmRequest(runList, baseInfo.nDeviceId))
        : runConclusion.recordLoaderRun(*pDevice, package, scopeName, vecUpDataItem);
    if (!bRecorded) {
        setRunPhase(RunPhase::NotUpgraded);
        return;
    }
    if (chosenPackage->isNetwork()) {
        setRunPhase(RunPhase::NetworkRunning);
        startNetworkRun(runList, baseInfo.nDeviceId);
    } else {
        setRunPhase(RunPhase::LoaderRunning);
        startLoaderRun(runList);
    }
}

bool FirmwareUpgrade::confirmUpgrade(const UpgradePlan &plan)
{
    auto *pBox = new KQ::Widgets::FramelessMessageBox(QMessageBox::Question, tr("Tip"),
        upgradeQuestion(chosenPackage->isNetwork() ? pFleetPanel->tickedCount() : 0), QMessageBox::NoButton);
    pBox->setInformativeText(tr("Click Yes will be upgraded directly, unsaved data will be lost, click No "
                                "will cancel the restart?")
        + QStringLiteral("\n\n") + PlanPrompt::text(plan));
    pBox->setAttribute(Qt::WA_DeleteOnClose);
    if (pBox->buttons().isEmpty()) {
        pBox->addButton(new QPushButton(tr("Yes")), QMessageBox::AcceptRole);
        pBox->addButton(new QPushButton(tr("No")), QMessageBox::RejectRole);
        pBox->setDefaultButton(QMessageBox::Yes);
    }
    return pBox->exec() == QMessageBox::AcceptRole;
}

void FirmwareUpgrade::setRunPhase(RunPhase phase)
{
    const bool bWasLocked = isPageLocked();
    runPhase = phase;
    if (isPageLocked() != bWasLocked)
        setPageEnable(!isPageLocked());
    pActivity->note();
}

bool FirmwareUpgrade::upgradeFailed() const
{
    return runPhase == RunPhase::NotUpgraded || pFleetPanel->failed();
}

bool FirmwareUpgrade::isPageLocked() const
{
    return bUpgrading() || pFleetPanel->holdsPage();
}

bool FirmwareUpgrade::isLoaderRunning() const
{
    return runPhase == RunPhase::LoaderRunning;
}

// Only through setRunPhase: the lock follows the run's phase.
void FirmwareUpgrade::setPageEnable(bool enable)
{
    QCoreApplication::instance()->setProperty("Corvale", !enable);
    const std::initializer_list<QWidget *> controls
        = {pDeviceComboBox, pAdvanceCheckBox, pMachineUpdateButton, pDetectVersionButton, pPackageVersions,
            pUpdateButton, pAllUpdateButton, pBrowseButton};
    for (QWidget *pControl : controls)
        pControl->setEnabled(enable);
    Core::ICore::setMainToolBarEanble(enable);
    Core::ICore::setNavigationFrameEnabled(enable);
    emit sig_Enable(enable);
}

void FirmwareUpgrade::setDeviceUpgradeStatus(bool bStatus)
{
    OperationAdapter::instance()->setDeviceUpgradeStatus(bStatus);
}

QList<KQ::NCDEFINE::enum_ProgramType> FirmwareUpgrade::checkedProgramTypes(QTreeWidgetItem *pEntry) const
{
    QList<KQ::NCDEFINE::enum_ProgramType> types;
    for (int i = 0; pEntry && i < pEntry->childCount(); ++i) {
        const QTreeWidgetItem *pChild = pEntry->child(i);
        if (pChild->checkState(0) != Qt::Checked)
            continue;
        if (const std::optional<KQ::NCDEFINE::enum_ProgramType> type
            = ProgramTypeNames::forComponent(pChild->text(0)))
            types.append(*type);
    }
    return types;
}

void FirmwareUpgrade::markWholeGroupItems()
{
    for (UpDataItem &item : vecUpDataItem)
        item.bWholeGroup = false;
    for (int i = 0; i < pUpgradeTree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *pGroup = pUpgradeTree->topLevelItem(i);
        if (!isKind(pGroup, Constants::KIND_GROUP) || pGroup->checkState(0) != Qt::Checked)
            continue;
        QVector<RunList::GroupCard> cards;
        for (int j = 0; j < pGroup->childCount(); ++j) {
            const UpDataItem card = itemForEntry(pGroup->child(j));
            cards.append(
                {card.nModelId, checkedComponentNames(pGroup->child(j)), slotList.isOfflineCard(card)});
        }
        if (!RunList::isWholeGroupWrite(cards, vecUpDataItem))
            continue;
        for (int j = 0; j < pGroup->childCount(); ++j) {
            for (UpDataItem &item : vecUpDataItem) {
                if (item.pItem == pGroup->child(j))
                    item.bWholeGroup = true;
            }
        }
    }
}

// The page's records learn the device, module path and program types of the run; the run list
// gets copies of them.
QList<UpDataItem> FirmwareUpgrade::buildRunList(RunScope scope, const QString &device)
{
    RunList runList(chosenPackage->isNetwork() ? RunList::Path::Network : RunList::Path::Loader);
    for (UpDataItem &record : vecUpDataItem) {
        QTreeWidgetItem *pEntry = record.pItem;
        if (!pEntry || (scope == RunScope::CheckedItems && !isSelected(pEntry)))
            continue;
        if (slotList.isOfflineCard(record)) {
            markItemError(pEntry, tr("Offline"));
            continue;
        }
        if (!chosenPackage->reader()->containsModule(record.nModelId)) {
            markItemError(pEntry, tr("Error"));
            continue;
        }
        if (!chosenPackage->isNetwork()) {
            const QString modulePath = chosenPackage->reader()->getModulePath(record.nModelId);
            if (modulePath.isEmpty()) {
                markItemError(pEntry, tr("Error"));
                continue;
            }
            record.strPath = modulePath;
        }
        pEntry->setExpanded(true);
        propagateUp(pEntry);
        record.strDevice = device;
        record.listType = checkedProgramTypes(pEntry);
        // Nothing to write: the loader would restart the card and report success.
        if (record.listType.isEmpty())
            continue;
        runList.append(record);
    }
    return runList.items();
}

void FirmwareUpgrade::startLoaderRun(const QList<UpDataItem> &runList)
{
    loaderRunView.begin(runList, getUpgradeTotalProgressValue(runList));
    // The sequencer of the previous run may still be on its way out of its last wait.
    pUpDataControl->wait();
    pUpDataControl->setUpDataList(runList);
    pUpDataControl->start(QThread::InheritPriority);
    pRollCallPanel->beginRun(runList);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): by value, the signature its callers were given
void FirmwareUpgrade::upDataItem(UpDataItem item)
{
    qCDebug(lcFirmwareCfg) << QStringLiteral("file:%1,name:%2,modelId:").arg(item.strPath, item.strName)
                           << item.nModelId;
    // The loader reads the module's files after this; a file changed since the check fails the
    // item instead of reaching the device.
    const QString changed = pPackageGate->changedSince(item.strPath);
    if (!changed.isEmpty()) {
        qCWarning(lcFirmwareCfg).noquote()
            << changed << "changed after the package was checked; the item is not written";
        slot_firmwareUpgradeResult(false);
        showChangedFile(changed);
        return;
    }
    runConclusion.recorder().itemStarted(item);
    KQ::Load::NLoadprogram *pLoader = OperationInterface::instance()->loadProgramInstance();
    if (pLoader) {
        // The loader writes nothing but these files, each as the check found it.
        pLoader->setCheckedFiles(pPackageGate->report().digests);
        pLoader->setUpdataDevList({{0, item.strDevice, item.nModelId}});
        pLoader->setSendSubCarIndex(quint16(item.nModelId),
            RunList::subCardIndex(item, RunList::countModelItems(vecUpDataItem, item.nModelId)));
    }
    // Without the host's link layer there is no loader: the item fails as a refused package does.
    if (!pLoader || !pLoader->update(item.strPath, item.listType)) {
        qCDebug(lcFirmwareCfg)
            << "OperationInterface::instance()->loadProgramInstance()->update result error";
        slot_firmwareUpgradeResult(false);
        if (pLoader && !pLoader->refusedFile().isEmpty())
            showUncheckedFile(pLoader->refusedFile());
        else
            Core::ICore::showStatusBarMsg(tr("Upgrade package configuration information error!"), Qt::red, 0);
    }
}

} // namespace Internal
} // namespace FirmwareCfg
