#include "entrybars.h"

#include "nprogressbarctr.h"

#include <QTreeWidgetItem>

namespace FirmwareCfg {
namespace Internal {

using KQ::NCDEFINE::st_updataProcess;

EntryBars::EntryBars(QTreeWidgetItem *pEntry, bool bItemRoot, const BarOf &barOf)
    : pBar(barOf(pEntry))
{
    if (!pBar)
        return;
    this->pEntry = pEntry;
    strText = pEntry->text(0);
    this->bItemRoot = bItemRoot;
    for (int i = 0; i < pEntry->childCount(); ++i) {
        QTreeWidgetItem *pChild = pEntry->child(i);
        if (NProgressBarCtr *pChildBar = barOf(pChild))
            parts.append({pChild, pChildBar, pChild->text(0)});
    }
}

// The parts first: an item's bar sums its checked parts' bars as they were just set. Most records
// leave that sum as it was; the bar is set again only when it changes.
void EntryBars::show(const st_updataProcess &record, const QString &typeName)
{
    if (!pBar)
        return;
    double dSum = 0;
    for (const Part &part : qAsConst(parts)) {
        const Qt::CheckState state = part.pEntry->checkState(0);
        if (state != Qt::Unchecked && part.strText == typeName)
            showPartPercent(part.pBar, record);
        if (state == Qt::Checked)
            dSum += part.pBar->value();
    }
    // Checked or partially checked: the entry takes part in the run.
    if (pEntry->checkState(0) == Qt::Unchecked)
        return;
    if (strText == typeName)
        showPartPercent(pBar, record);
    if (!bItemRoot)
        return;
    const bool bFailed = record.nErrorCode < 0;
    if (dSum != dShownSum || bFailed != bShownFailed) {
        if (bFailed)
            pBar->setSumValueFailed(dSum);
        else
            pBar->setSumValue(dSum);
        dShownSum = dSum;
        bShownFailed = bFailed;
    }
    pBar->setShown(true);
}

void EntryBars::showPartPercent(NProgressBarCtr *pBar, const st_updataProcess &record)
{
    if (record.nErrorCode < 0)
        pBar->setFailure(record.dPercent);
    else
        pBar->setPercent(record.dPercent);
    pBar->setShown(true);
}

} // namespace Internal
} // namespace FirmwareCfg
