// After a loader run: the page reads the device's versions again and takes the roll-call of every
// part the run was to write, which the roll-call panel shows; "Retry failed" runs again exactly
// the items that failed or never ran.
#include "firmwareupgrade.h"

#include "rollcallpanel.h"

#include <core/icore.h>
#include <device/device.h>

#include <QColor>
#include <QPair>
#include <QTreeWidget>

namespace FirmwareCfg {
namespace Internal {

namespace {

QStringList treePath(const QTreeWidgetItem *pEntry)
{
    QStringList path;
    for (; pEntry; pEntry = pEntry->parent())
        path.prepend(pEntry->text(0));
    return path;
}

} // namespace

QJsonArray FirmwareUpgrade::rollCallRecord() const
{
    return pRollCallPanel->rollCall().toJson();
}

// Every part of the run's scope, as the device reports it now: the parts of a card that was offline
// before the run were not written, those of a card the slot list after it names offline did not
// come back.
LoaderRunVerdict FirmwareUpgrade::takeRollCall(const QList<int> &notBack)
{
    QString error;
    const bool bRead = readDeviceVersions(&error);
    const std::shared_ptr<Model::Device> pDevice = currentDevice.lock();
    const quint16 nDeviceModel = pDevice ? pDevice->getModelID() : 0;
    LoaderRunVerdict verdict;
    verdict.setOfflineSlots(notBack);
    RollCall rollCall;
    const auto takePart = [&](const UpgradePlan::Part &part, bool bWritten) {
        QTreeWidgetItem *pEntry = planEntry(part);
        const UpDataItem item = pEntry ? itemForEntry(pEntry->parent()) : UpDataItem();
        const bool bCard = item.nItemType == Constants::ITEM_TYPE_CARD;
        // Versions that could not be read again say nothing of what the run did.
        const QString after = bRead && pEntry ? deviceVersionOf(pEntry) : QString();
        verdict.addPart({bCard ? slotDisplayName(nDeviceModel, item.nPos, false) : part.strItem,
            part.strComponent, bCard ? item.nPos : LoaderRunVerdict::NoSlot, bWritten, part.strTo, after});
        const int nIndex = verdict.parts().size() - 1;
        rollCall.append(
            {pEntry ? treePath(pEntry) : QStringList {part.strItem, part.strComponent}, part.strFrom, after,
                part.strTo, bWritten, verdict.state(nIndex) != LoaderRunVerdict::State::NotBack});
    };
    for (const UpgradePlan::Part &part : runPlan.parts())
        takePart(part, true);
    for (const UpgradePlan::Part &part : runPlan.offlineParts())
        takePart(part, false);
    pRollCallPanel->showRollCall(rollCall, bRead ? QString() : error);
    return verdict;
}

// The end of a run the loader finished: green only when no part of its scope is left not upgraded,
// otherwise amber with the cards named; a check that could not be made has said so in red already.
void FirmwareUpgrade::concludeLoaderRun(const QList<int> &notBack, bool bChecked)
{
    const LoaderRunVerdict verdict = takeRollCall(notBack);
    if (!verdict.upgraded())
        setRunPhase(RunPhase::NotUpgraded);
    pRollCallPanel->offerRetry(upgradeFailed());
    if (!bChecked)
        return;
    if (verdict.upgraded()) {
        Core::ICore::showStatusBarMsg(tr("update completed!"), Qt::green, 0);
        return;
    }
    using State = LoaderRunVerdict::State;
    const QList<QPair<State, QString>> reasons {{State::NotWritten, tr("%1 not written (offline)")},
        {State::NotBack, tr("%1 did not come back")},
        {State::NotChanged, tr("%1 not at the package's version")}};
    QStringList parts {tr("update completed")};
    for (const auto &reason : reasons) {
        const QStringList cards = verdict.cards(reason.first);
        if (!cards.isEmpty())
            parts.append(reason.second.arg(cards.join(QLatin1String(", "))));
    }
    Core::ICore::showStatusBarMsg(parts.join(QLatin1String("; ")), QColor(0xe6, 0x9a, 0x00), 0);
}

QTreeWidgetItem *FirmwareUpgrade::planEntry(const UpgradePlan::Part &part) const
{
    for (const UpDataItem &item : vecUpDataItem) {
        if (!item.pItem || item.strName != part.strItem)
            continue;
        for (int i = 0; i < item.pItem->childCount(); ++i) {
            if (item.pItem->child(i)->text(0) == part.strComponent)
                return item.pItem->child(i);
        }
    }
    return nullptr;
}

// Exactly what failed or never ran goes again, on the parts it was checked on: every other entry is
// unchecked first.
void FirmwareUpgrade::slot_retryFailedButClicked()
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
