// After a loader run: the page reads the device's versions again and takes the roll-call of every
// part the run was to write, which the roll-call panel shows; "Retry failed" runs again exactly
// the items that failed or never ran.
#include "firmwareupgrade.h"

#include "packageversioncolumn.h"

#include <firmwarecfg/contract/firmwarepagecontract.h>

#include "rollcallpanel.h"
#include "runconclusion.h"

#include <core/icore.h>
#include <device/device.h>

#include <QColor>
#include <QTreeWidget>

namespace FirmwareCfg {
namespace Internal {

QJsonArray FirmwareUpgrade::rollCallRecord() const
{
    return pRollCallPanel->rollCall().toJson();
}

// The end of a loader run: the roll-call of every part of its scope, shown and on record. A run the
// loader finished is green only when no part of its scope is left not upgraded, otherwise amber
// with the cards named; a check that could not be made has said so in red already. A run the
// loader failed is on record as failed already, with the reason of its failure.
void FirmwareUpgrade::concludeLoaderRun(const QList<int> &notBack, bool bChecked)
{
    QString error;
    const std::shared_ptr<Model::Device> pDevice = currentDevice.lock();
    const RunConclusion::Reading reading {readDeviceVersions(&error),
        pDevice ? pDevice->getModelID() : quint16(0),
        [this](QTreeWidgetItem *pComponent) { return pPackageVersions->deviceVersionOf(pComponent); }};
    const RunConclusion::Taken taken = runConclusion.takeRollCall(vecUpDataItem, notBack, reading);
    pRollCallPanel->showRollCall(taken.rollCall, reading.bRead ? QString() : error);
    const bool bLoaderFailed = runPhase == RunPhase::NotUpgraded;
    const QStringList notUpgraded = RunConclusion::notUpgradedParts(taken.verdict);
    runConclusion.recorder().versionsRead(
        pRollCallPanel->rollCall(), bLoaderFailed ? QString() : notUpgraded.join(QLatin1String("; ")));
    if (!taken.verdict.upgraded())
        setRunPhase(RunPhase::NotUpgraded);
    pRollCallPanel->offerRetry(upgradeFailed());
    if (!bChecked)
        return;
    if (taken.verdict.upgraded()) {
        Core::ICore::showStatusBarMsg(tr("update completed!"), Qt::green, 0);
        return;
    }
    Core::ICore::showStatusBarMsg(
        (QStringList {tr("update completed")} + notUpgraded).join(QLatin1String("; ")),
        QColor(0xe6, 0x9a, 0x00), 0);
}

// Exactly what failed or never ran goes again, on the parts it was checked on: every other entry is
// unchecked first.
void FirmwareUpgrade::retryFailedItems()
{
    const QList<QTreeWidgetItem *> &unsettled = pRollCallPanel->unsettledEntries();
    if (bUpgrading() || unsettled.isEmpty())
        return;
    for (const UpDataItem &item : qAsConst(vecUpDataItem)) {
        if (item.pItem && !unsettled.contains(item.pItem)) {
            uncheckItem(item.pItem);
            propagateUp(item.pItem);
        }
    }
    updateRootState();
    startRun(RunScope::CheckedItems);
}

} // namespace Internal
} // namespace FirmwareCfg
