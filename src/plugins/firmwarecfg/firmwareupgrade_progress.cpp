// A loader run as the page follows it: the sequencer's announcements make one item at a time
// current and hand it to the loader; the loader's percentages, steps, delays, link states and
// results move the tree's bars, the whole-device indicator and the status bar, and decide when
// an item and when the run have succeeded or failed.
#include "firmwareupgrade.h"
#include "runconclusion.h"
#include <firmwarecfg/logic/nfirmwareupdatacontrol.h>

#include "rollcallpanel.h"
#include <firmwarecfg/logic/firmwarecfglogging.h>

#include "entrybars.h"
#include "ndiamondsprogressctr.h"
#include "nprogressbarctr.h"
#include "pagetext.h"
#include "runstatus.h"
#include "treeentries.h"
#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <firmwarecfg/logic/runlist.h>

#include <firmwarecfg/logic/programtypenames.h>

#include <core/icore.h>
#include <device/operationinterface.h>
#include <loadprogram/nloadprogram.h>
#include <widgets/framelessmessagebox.h>
#include <widgets/waitingdialog.h>

#include <QCoreApplication>
#include <QDebug>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace FirmwareCfg {
namespace Internal {

namespace {

using KQ::NCDEFINE::st_updataProcess;

bool isRestartCommand(const KQ::NLoad::ST_COMMANDCONFIG &cfg)
{
    const QString name = cfg.cmdConfig.cmdName();
    return name == QLatin1String("EndSpecialPack") || name == QLatin1String("SoftWareHandshake");
}

bool isIndicatorShown(const QStackedWidget *pStackedWidget)
{
    return pStackedWidget->currentIndex() == Constants::INDICATOR_PAGE;
}

// Records come faster than the tree is painted. The bars they move, all of a group's cards for a
// whole group, are repainted as one update of the tree once the event loop turns: a bar's own
// update would be clipped against every other bar in the tree.
void holdTreeUpdates(QTreeWidget *pUpgradeTree)
{
    QWidget *pViewport = pUpgradeTree->viewport();
    if (!pViewport->isVisible() || !pViewport->updatesEnabled())
        return;
    pViewport->setUpdatesEnabled(false);
    QTimer::singleShot(0, pViewport, [pViewport] { pViewport->setUpdatesEnabled(true); });
}

void showComponentError(const QString &kind, const st_updataProcess &record)
{
    const KQ::Load::NLoadprogram *pLoader = OperationInterface::instance()->loadProgramInstance();
    if (record.nErrorCode == KQ::Load::NLoadprogram::ChangedErrorCode && pLoader)
        return showUncheckedFile(pLoader->refusedFile());
    const QString text = PageText::tr("Upgrade error,Type %1,Section Type:%2, Error Code:%3.")
                             .arg(groupText(kind), ProgramTypeNames::name(record.nProgramType),
                                 loaderErrorText(record.nErrorCode));
    Core::ICore::showStatusBarMsg(text, Qt::red, 0);
}

// The entries whose bars an item's records move: every card of its group for a whole-group write.
QList<QTreeWidgetItem *> movingEntries(const UpDataItem &item)
{
    if (!RunList::isWholeGroupCard(item))
        return {item.pItem};
    QTreeWidgetItem *pGroup = item.pItem ? item.pItem->parent() : nullptr;
    if (!isKind(pGroup, Constants::KIND_GROUP))
        return {};
    QList<QTreeWidgetItem *> entries;
    for (int i = 0; i < pGroup->childCount(); ++i)
        entries.append(pGroup->child(i));
    return entries;
}

EntryBars barsOf(QTreeWidgetItem *pEntry)
{
    return EntryBars(pEntry, isKind(pEntry, Constants::KIND_ITEM_ROOT), entryBar);
}

} // namespace

// NOLINTNEXTLINE(performance-unnecessary-value-param): by value, the signature its callers were given
RunFileSizes FirmwareUpgrade::getUpgradeTotalProgressValue(QList<UpDataItem> UpDataItemList)
{
    KQ::Load::NLoadprogram *pLoader = OperationInterface::instance()->loadProgramInstance();
    if (!pLoader)
        return RunFileSizes();
    QMap<int, QPair<QString, QList<KQ::NCDEFINE::enum_ProgramType>>> request;
    for (int i = 0; i < UpDataItemList.size(); ++i) {
        const UpDataItem &listed = UpDataItemList.at(i);
        const UpDataItem item = findItem(listed.nModelId, listed.nItemType, listed.nPos);
        request.insert(i, {item.strPath, item.listType});
    }
    const auto packages = pLoader->getUpdateListMapDataPackages(request);
    qint64 nTotal = 0;
    for (const auto &package : packages) {
        const int nLength = pLoader->getFileTotal(package.first, package.second);
        nTotal += nLength;
        qCDebug(lcFirmwareCfg) << "len :" << nLength;
    }
    qCDebug(lcFirmwareCfg) << "all len:" << nTotal;
    qCDebug(lcFirmwareCfg) << "update files size:" << packages.size();
    QMap<int, QMap<int, int>> fileSizes;
    for (auto it = packages.cbegin(); it != packages.cend(); ++it) {
        fileSizes.insert(it.key(), pLoader->getFileTotalMap(it->first, it->second));
        qCDebug(lcFirmwareCfg) << "index:" << it.key() << "    size:" << fileSizes.size();
    }
    return RunFileSizes(fileSizes, nTotal);
}

UpDataItem FirmwareUpgrade::findItem(int nModelId, int nItemType, int nPos) const
{
    const auto it = std::find_if(vecUpDataItem.cbegin(), vecUpDataItem.cend(), [&](const UpDataItem &item) {
        return item.nModelId == nModelId && item.nItemType == nItemType && item.nPos == nPos;
    });
    return it == vecUpDataItem.cend() ? UpDataItem() : *it;
}

void FirmwareUpgrade::upDataStack(st_updataProcess record)
{
    if (!loaderRunView.run().takeOverallPercent(record.nFileIndex, record.nSendLength))
        return;
    showOverallPercent(*pDiamondsProgress, loaderRunView.run().overallPercent());
    pDiamondsProgress->setArcValue(int(record.dPercent));
}

// The page is locked since the run began; a run that ended before its sequencer got going (a
// lost link) is not taken up again.
void FirmwareUpgrade::slot_StartUpData()
{
    qCDebug(lcFirmwareCfg) << "Star Updata";
    if (!isLoaderRunning())
        return;
    setDeviceUpgradeStatus(true);
    if (!isIndicatorShown(pStackedWidget))
        return;
    pDiamondsProgress->setValue(0);
    pDiamondsProgress->setArcValue(0);
    pDiamondsProgress->startAnimation();
}

// An announcement of a run that has ended gets the sequencer's stop again, so that it never waits
// for an item nobody writes.
void FirmwareUpgrade::slot_CurUpDataItem(int stUpDataItem, int nType, int nPos)
{
    if (!isLoaderRunning() || loaderRunView.run().phase() != LoaderRun::Phase::Writing) {
        pUpDataControl->stopUpData();
        return;
    }
    loaderRunView.run().setCurrentItem(findItem(stUpDataItem, nType, nPos));
    const UpDataItem &item = loaderRunView.run().currentItem();
    if (item.pItem)
        pUpgradeTree->scrollToItem(item.pItem, QAbstractItemView::PositionAtTop);
    prepareItemBars(item);
    QVector<EntryBars> bars;
    for (QTreeWidgetItem *pEntry : movingEntries(item))
        bars.append(barsOf(pEntry));
    loaderRunView.followBars(bars);
    upDataItem(item);
}

void FirmwareUpgrade::prepareItemBars(const UpDataItem &item)
{
    for (QTreeWidgetItem *pEntry : movingEntries(item))
        prepareItemBar(pEntry);
}

void FirmwareUpgrade::prepareItemBar(QTreeWidgetItem *pEntry)
{
    NProgressBarCtr *pBar = entryBar(pEntry);
    if (!pBar)
        return;
    if (isSelected(pEntry))
        pBar->setShown(true);
    int nChecked = 0;
    for (int i = 0; i < pEntry->childCount(); ++i)
        nChecked += pEntry->child(i)->checkState(0) == Qt::Checked;
    pBar->setMaxValue(nChecked);
}

void FirmwareUpgrade::slot_FinishUpData()
{
    qCDebug(lcFirmwareCfg) << "UpData Finish";
}

void FirmwareUpgrade::slot_firmwareUpgradePercent(KQ::NCDEFINE::ST_DATAPROCESS dataProcess)
{
    if (!isLoaderRunning() || !loaderRunView.run().hasCurrentItem())
        return;
    loaderRunView.run().takePercent(dataProcess.nProgramType, dataProcess.dPercent);
    showProgressStatus(dataProcess);
    if (dataProcess.nErrorCode < 0)
        showComponentError(loaderRunView.run().currentItem().strKind, dataProcess);
    if (isIndicatorShown(pStackedWidget))
        upDataStack(dataProcess);
    holdTreeUpdates(pUpgradeTree);
    loaderRunView.showRecord(dataProcess);
}

void FirmwareUpgrade::showProgressStatus(const st_updataProcess &record)
{
    const QString text = tr("Being updated %2 of %1,the file %3/%4 has been completed %5%")
                             .arg(itemTitle(loaderRunView.run().currentItem()),
                                 programTypeName(record.nProgramType), QString::number(record.nFileIndex + 1),
                                 QString::number(record.nFileCount), QString::number(int(record.dPercent)));
    Core::ICore::showNormalStatusBarMsg(text, 0);
}

void FirmwareUpgrade::showItemPercent(QTreeWidgetItem *pEntry, const st_updataProcess &record)
{
    barsOf(pEntry).show(record, programTypeName(record.nProgramType));
}

void FirmwareUpgrade::showGroupResult(QTreeWidgetItem *pEntry, bool bOk)
{
    QTreeWidgetItem *pGroup = pEntry ? pEntry->parent() : nullptr;
    for (int i = 0; pGroup && i < pGroup->childCount(); ++i) {
        if (bOk)
            markItemSucceeded(pGroup->child(i));
        else
            markItemError(pGroup->child(i), tr("Error"));
    }
}

// Every run ends exactly once, here: a result that comes when no loader run is active (a late
// result after a lost link, a second failure report) changes nothing.
void FirmwareUpgrade::slot_firmwareUpgradeResult(bool res)
{
    qCDebug(lcFirmwareCfg) << "curent upgrade result " << res;
    if (!isLoaderRunning())
        return;
    const LoaderRun::ItemEnd end = loaderRunView.run().endItem(res);
    // The sequencer hands out no further item once one has failed.
    if (!end.bSucceeded)
        pUpDataControl->stopUpData();
    emit sig_CurItemUpataFinsh();
    if (loaderRunView.run().hasCurrentItem()) {
        runConclusion.recorder().itemEnded(loaderRunView.run().currentItem(), end.bSucceeded);
        showItemResult(end.bSucceeded);
        if (end.bSucceeded)
            pRollCallPanel->settle(loaderRunView.run().currentItem());
    }
    if (end.bRunEnds)
        endLoaderRun(end.bSucceeded);
}

void FirmwareUpgrade::showItemResult(bool bOk)
{
    const UpDataItem &item = loaderRunView.run().currentItem();
    if (RunList::isWholeGroupCard(item))
        showGroupResult(item.pItem, bOk);
    else if (bOk)
        markItemSucceeded(item.pItem);
    else
        markItemError(item.pItem, tr("Error"));
    const QString text = tr("Update ") + itemTitle(item) + (bOk ? tr(" successful!") : tr(" failure!"));
    Core::ICore::showStatusBarMsg(text, bOk ? Qt::green : Qt::red, 0);
}

// The run is over before the result box opens, so that nothing the loader still reports while
// the box waits for the operator can end it a second time.
void FirmwareUpgrade::endLoaderRun(bool bSucceeded)
{
    setRunPhase(bSucceeded ? RunPhase::Upgraded : RunPhase::NotUpgraded);
    // On record before the box waits for the operator.
    runConclusion.recorder().loaderRunEnded(bSucceeded,
        bSucceeded || !loaderRunView.run().hasCurrentItem()
            ? QString()
            : tr("Update ") + itemTitle(loaderRunView.run().currentItem()) + tr(" failure!"));
    showRunResult();
    pWaitingDialog->hideWaitingDialog();
    pUpgradeTree->scrollToTop();
    // A run the loader finished is judged once the slot list says which cards came back.
    if (bSucceeded) {
        slotUpgradeCheck();
    } else {
        concludeLoaderRun({}, false);
        pUpDataControl->stopUpData();
    }
    setDeviceUpgradeStatus(false);
}

void FirmwareUpgrade::showRunResult()
{
    pDiamondsProgress->setArcValue(0);
    KQ::Widgets::FramelessMessageBox::information(this, tr("Remind"),
        bRunSucceeded() ? tr("This update is complete!") : tr("The upgrade failed!"), QMessageBox::Ok);
}

// The phase changes before the GUI gets its turn: the loader takes the device off the link right
// after this step, and that must not count as a lost link. Any other step is an answer of the
// device, which is back.
// NOLINTNEXTLINE(performance-unnecessary-value-param): by value, the signature its callers were given
void FirmwareUpgrade::slot_updateStepChanged(KQ::NLoad::ST_COMMANDCONFIG cfg)
{
    if (!isLoaderRunning())
        return;
    const bool bRestart = isRestartCommand(cfg);
    if (!bRestart) {
        loaderRunView.run().deviceIsBack();
        return;
    }
    loaderRunView.run().restartBegins();
    Core::ICore::showStatusBarMsg(tr("The device is being restarted, please wait a moment."), Qt::green, 0);
    QCoreApplication::processEvents();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): by value, the signature its callers were given
void FirmwareUpgrade::slot_updateSpecialPackeCommand(KQ::NLoad::ST_COMMANDCONFIG cfg)
{
    if (isRestartCommand(cfg))
        qCDebug(lcFirmwareCfg) << "restart";
}

void FirmwareUpgrade::slot_delayBegin(int nWaitTime)
{
    Q_UNUSED(nWaitTime)
    qCDebug(lcFirmwareCfg) << "show dialog";
    if (pWaitingDialog)
        pWaitingDialog->showWaitingDialog(tr("Please wait. . ."), 0);
}

void FirmwareUpgrade::slot_delayEnd()
{
    qCDebug(lcFirmwareCfg) << "hide dialog";
    if (pWaitingDialog)
        pWaitingDialog->hideWaitingDialog();
}

// A planned restart is not a lost link: the loader takes the device off the link for its restart
// steps, and fails a device that does not come back by its own result. The allowance ends when
// the link is back: a loss after that ends the run.
void FirmwareUpgrade::slot_ServerState(bool bStatus)
{
    qCDebug(lcFirmwareCfg) << "ServerState" << bStatus;
    if (isHidden() || !isLoaderRunning())
        return;
    if (bStatus)
        loaderRunView.run().deviceIsBack();
    else if (loaderRunView.run().phase() == LoaderRun::Phase::Writing)
        slot_firmwareUpgradeResult(false);
}

QString FirmwareUpgrade::programTypeName(int nProgramType)
{
    return ProgramTypeNames::name(nProgramType);
}

} // namespace Internal
} // namespace FirmwareCfg
