/*
 * Puts a confirmed run on record before it starts and judges it part by part once it has ended.
 * The plan names its parts by item and component text, so the tree entries are looked up again by
 * those names whenever they are needed. takeRollCall feeds each part to a verdict and a roll-call
 * side by side, and notUpgradedParts words the verdict for the operator. setPlan has to come
 * before recordLoaderRun and takeRollCall, which take their parts from the stored plan.
 */
#include "runconclusion.h"

#include "pagetext.h"
#include "runstatus.h"
#include "slotlistquery.h"

#include <firmwarecfg/contract/firmwarepagecontract.h>

#include <device/device.h>

#include <QPair>
#include <QTreeWidgetItem>

namespace FirmwareCfg {
namespace Internal {

namespace {

// Climbs from the entry to the root and prepends each text, so the path reads from the root down.
// A null entry gives an empty path.
QStringList treePath(const QTreeWidgetItem *pEntry)
{
    QStringList path;
    for (; pEntry; pEntry = pEntry->parent())
        path.prepend(pEntry->text(0));
    return path;
}

// The record a part of the plan belongs to, and its component entry; none when the tree has no
// such entry.
QPair<const UpDataItem *, QTreeWidgetItem *> planEntry(
    const QVector<UpDataItem> &items, const UpgradePlan::Part &part)
{
    // The first match wins, so of two records with the same name and component the earlier one is
    // taken. A record with the right name but without the component does not end the search.
    for (const UpDataItem &item : items) {
        if (!item.pItem || item.strName != part.strItem)
            continue;
        for (int i = 0; i < item.pItem->childCount(); ++i) {
            if (item.pItem->child(i)->text(0) == part.strComponent)
                return {&item, item.pItem->child(i)};
        }
    }
    return {nullptr, nullptr};
}

// A part whose entry is not in the tree is still listed, by its two names from the plan instead of
// the full tree path.
QStringList pathOf(const QTreeWidgetItem *pEntry, const UpgradePlan::Part &part)
{
    return pEntry ? treePath(pEntry) : QStringList {part.strItem, part.strComponent};
}

} // namespace

bool RunConclusion::recordLoaderRun(const Model::Device &device, const RunRecorder::Package &package,
    const QString &scope, const QVector<UpDataItem> &items)
{
    QString error;
    // The plan goes in together with one path for each of its parts, offline ones included. On
    // failure the recorder's error is shown here, so the caller need only refrain from starting.
    const bool bRecorded = runRecorder.beginLoaderRun(
        historyDevice(device), package, scope, runPlan, planPaths(items), &error);
    if (!bRecorded)
        warnOperator(error);
    return bRecorded;
}

// A network run is recorded by the request it sends, not by the stored plan and its tree paths.
bool RunConclusion::recordNetworkRun(const Model::Device &device, const RunRecorder::Package &package,
    const QString &scope, const QByteArray &request)
{
    QString error;
    const bool bRecorded
        = runRecorder.beginNetworkRun(historyDevice(device), package, scope, request, &error);
    if (!bRecorded)
        warnOperator(error);
    return bRecorded;
}

RunConclusion::Taken RunConclusion::takeRollCall(
    const QVector<UpDataItem> &items, const QList<int> &notBack, const Reading &reading) const
{
    Taken taken;
    // The offline slots must be set before the first part is added, because the loop below already
    // asks for each part's state.
    taken.verdict.setOfflineSlots(notBack);
    const auto takePart = [&](const UpgradePlan::Part &part, bool bWritten) {
        const auto entry = planEntry(items, part);
        // A part without a record in the tree is judged with a default item and an empty version
        // after the run.
        const UpDataItem item = entry.first ? *entry.first : UpDataItem();
        const bool bCard = item.nItemType == Constants::ITEM_TYPE_CARD;
        // Versions that could not be read again say nothing of what the run did.
        const QString after = reading.bRead && entry.second ? reading.versionOf(entry.second) : QString();
        // A card is named and matched by its slot, which is what notBack lists; other items keep
        // the plan's name and carry NoSlot.
        taken.verdict.addPart({bCard ? SlotListQuery::displayName(reading.nDeviceModel, item.nPos, false)
                                     : part.strItem,
            part.strComponent, bCard ? item.nPos : LoaderRunVerdict::NoSlot, bWritten, part.strTo, after});
        // The part just added is the last one: after the third, the size is 3 and the index 2.
        // Taking the flag from the verdict's state keeps the roll-call in agreement with it.
        const int nIndex = taken.verdict.parts().size() - 1;
        taken.rollCall.append({pathOf(entry.second, part), part.strFrom, after, part.strTo, bWritten,
            taken.verdict.state(nIndex) != LoaderRunVerdict::State::NotBack});
    };
    // Written parts first, then offline ones: the same order as planPaths gives the record.
    for (const UpgradePlan::Part &part : runPlan.parts())
        takePart(part, true);
    for (const UpgradePlan::Part &part : runPlan.offlineParts())
        takePart(part, false);
    return taken;
}

QStringList RunConclusion::notUpgradedParts(const LoaderRunVerdict &verdict)
{
    using State = LoaderRunVerdict::State;
    // One text per reason, in this order, so two cards that did not return share one "did not come
    // back". NotRead has no text here, so cards whose versions could not be read are not named.
    const QList<QPair<State, QString>> reasons {{State::NotWritten, PageText::tr("%1 not written (offline)")},
        {State::NotBack, PageText::tr("%1 did not come back")},
        {State::NotChanged, PageText::tr("%1 not at the package's version")}};
    QStringList parts;
    for (const auto &reason : reasons) {
        const QStringList cards = verdict.cards(reason.first);
        if (!cards.isEmpty())
            parts.append(reason.second.arg(cards.join(QLatin1String(", "))));
    }
    return parts;
}

// A run to several goes to devices of the page's model only, so that model is theirs too.
QString RunConclusion::historyModel(const Model::Device &device)
{
    // Without a configured name the model's number stands in, in hexadecimal: 26 becomes "0x1a".
    return device.deviceConfig().modelName.isEmpty() ? QStringLiteral("0x%1").arg(device.getModelID(), 0, 16)
                                                     : device.deviceConfig().modelName;
}

RunRecorder::Device RunConclusion::historyDevice(const Model::Device &device)
{
    // The values are matched to the recorder's fields by position, so their order must follow that
    // struct.
    return {device.getDeviceInfo(), device.getSN(), device.getIPAddress(), historyModel(device)};
}

QList<QStringList> RunConclusion::planPaths(const QVector<UpDataItem> &items) const
{
    QList<QStringList> paths;
    // One path per part, offline parts last, so a path can be matched to its part by position.
    for (const UpgradePlan::Part &part : runPlan.parts() + runPlan.offlineParts())
        paths.append(pathOf(planEntry(items, part).second, part));
    return paths;
}

} // namespace Internal
} // namespace FirmwareCfg
