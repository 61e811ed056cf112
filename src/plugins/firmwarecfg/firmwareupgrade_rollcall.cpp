// After a loader run: the roll-call — the page reads the device's versions again and names, for every
// part the run was to write, the version before and after and whether "after" is what the package
// holds; a part that did not change is named; it can be saved as JSON or CSV — and "Retry failed",
// which runs again exactly the items that failed or never ran.
#include "firmwareupgrade.h"

#include <QFileDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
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

void FirmwareUpgrade::takeRollCall()
{
    lastRollCall = RollCall();
    QString error;
    const bool bRead = readDeviceVersions(&error);
    for (const UpgradePlan::Part &part : runPlan.parts()) {
        QTreeWidgetItem *pEntry = planEntry(part);
        // Versions that could not be read again say nothing of what the run did.
        const QString after = bRead && pEntry ? deviceVersionOf(pEntry) : QString();
        lastRollCall.append({pEntry ? treePath(pEntry) : QStringList {part.strItem, part.strComponent},
            part.strFrom, after, part.strTo});
    }
    showRollCall(bRead ? QString() : error);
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

void FirmwareUpgrade::showRollCall(const QString &readError)
{
    QStringList lines;
    QStringList unchanged;
    int nAsPackage = 0;
    for (const RollCall::Entry &entry : lastRollCall.entries()) {
        const QString path = entry.path.join(QLatin1Char('/'));
        const QString after = entry.strAfter.isEmpty() ? tr("Unknown") : entry.strAfter;
        QString line = tr("%1: %2 → %3").arg(path, entry.strBefore, after);
        if (!entry.changed())
            unchanged.append(path);
        if (entry.isPackageVersion())
            ++nAsPackage;
        else
            line += QLatin1Char(' ') + tr("(the package holds %1)").arg(entry.strPackage);
        lines.append(line);
    }
    QString summary = tr("Roll-call: %1 of %2 parts run what the package holds.")
                          .arg(nAsPackage)
                          .arg(lastRollCall.entries().size());
    if (!unchanged.isEmpty())
        summary += QLatin1Char(' ') + tr("Did not change: %1.").arg(unchanged.join(QLatin1String(", ")));
    if (!readError.isEmpty())
        summary = tr("Roll-call: the versions could not be read again: %1").arg(readError);
    pRollCallLabel->setText(summary);
    pRollCallLabel->setToolTip(lines.join(QLatin1Char('\n')));
    pSaveRollCallButton->setEnabled(!lastRollCall.isEmpty());
}

// A card of a whole-group write stands for every card of its group.
QList<QTreeWidgetItem *> FirmwareUpgrade::entriesOf(const UpDataItem &item)
{
    QTreeWidgetItem *pGroup = item.bWholeGroup && item.pItem ? item.pItem->parent() : nullptr;
    if (!pGroup)
        return {item.pItem};
    QList<QTreeWidgetItem *> entries;
    for (int i = 0; i < pGroup->childCount(); ++i)
        entries.append(pGroup->child(i));
    return entries;
}

void FirmwareUpgrade::settleItem(const UpDataItem &item)
{
    for (QTreeWidgetItem *pEntry : entriesOf(item))
        unsettledEntries.removeAll(pEntry);
}

void FirmwareUpgrade::offerRetry()
{
    pRetryFailedButton->setEnabled(upgradeFailed() && !unsettledEntries.isEmpty());
}

// Exactly what failed or never ran goes again, on the parts it was checked on: every other entry is
// unchecked first.
void FirmwareUpgrade::slot_retryFailedButClicked()
{
    if (bUpgrading() || unsettledEntries.isEmpty())
        return;
    for (const UpDataItem &item : qAsConst(vecUpDataItem)) {
        if (item.pItem && !unsettledEntries.contains(item.pItem)) {
            uncheckItem(item.pItem);
            propagateUp(item.pItem);
        }
    }
    updateRootState();
    startRun(RunScope::CheckedItems);
}

// A name ending in .csv is written as CSV, any other as JSON.
void FirmwareUpgrade::slot_saveRollCallButClicked()
{
    const QString path
        = QFileDialog::getSaveFileName(this, tr("Save roll-call"), QString(), tr("Roll-call (*.json *.csv)"));
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    const QByteArray content = path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)
        ? lastRollCall.toCsv()
        : QJsonDocument(lastRollCall.toJson()).toJson();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size()
        || !file.commit())
        warnOperator(tr("The roll-call could not be written to %1: %2").arg(path, file.errorString()));
}

} // namespace Internal
} // namespace FirmwareCfg
