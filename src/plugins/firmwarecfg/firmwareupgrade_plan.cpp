// The plan of a run, shown before the operator confirms it: every part to be written per card with
// its versions from and to and the bytes in all; and the guard against a downgrade, which the operator
// must confirm on its own.
#include "firmwareupgrade.h"

#include <firmwarecfg/logic/nupdataconfig.h>

#include <widgets/framelessmessagebox.h>
#include <widgets/pathchooser.h>

#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>

namespace FirmwareCfg {
namespace Internal {

// As the run will take the tree: the whole device is every part the package holds, whatever is
// checked now; otherwise the checked parts.
UpgradePlan FirmwareUpgrade::planFor(RunScope scope) const
{
    UpgradePlan plan;
    for (const UpDataItem &item : vecUpDataItem) {
        QTreeWidgetItem *pEntry = item.pItem;
        if (!pEntry || !pUpdataConfig->containsModule(item.nModelId)
            || (scope == RunScope::CheckedItems && !isSelected(pEntry)))
            continue;
        const UpDataModel module = pUpdataConfig->getModel(item.nModelId);
        for (int i = 0; i < pEntry->childCount(); ++i) {
            QTreeWidgetItem *pComponent = pEntry->child(i);
            const QString label = pComponent->text(0);
            const bool bWritten = scope == RunScope::WholeDevice ? module.labels.contains(label)
                                                                 : pComponent->checkState(0) == Qt::Checked;
            if (!bWritten)
                continue;
            plan.addPart(item.strName, label, deviceVersionOf(pComponent), module.versionOf(label));
            plan.addBytes(module.sizeOf(label));
        }
    }
    // An image goes to the device whole.
    if (bNetworkUpgrade && !plan.isEmpty())
        plan.addBytes(QFileInfo(pPathChooser->path()).size());
    return plan;
}

QString FirmwareUpgrade::planLines(const QList<UpgradePlan::Part> &parts) const
{
    QStringList lines;
    for (const UpgradePlan::Part &part : parts)
        lines.append(tr("%1 %2: %3 → %4")
                         .arg(part.strItem, part.strComponent, part.strFrom,
                             part.strTo.isEmpty() ? tr("no version") : part.strTo));
    return lines.join(QLatin1Char('\n'));
}

QString FirmwareUpgrade::planText(const UpgradePlan &plan) const
{
    if (plan.isEmpty())
        return tr("Nothing the package holds is to be written.");
    return tr("To be written (%1 parts, %2 in all):\n%3")
        .arg(plan.parts().size())
        .arg(QLocale().formattedDataSize(plan.bytes()), planLines(plan.parts()));
}

// Cancel is the default: an older firmware is written only when the operator says so.
bool FirmwareUpgrade::confirmDowngrades(const UpgradePlan &plan)
{
    const QList<UpgradePlan::Part> downgrades = plan.downgrades();
    if (downgrades.isEmpty())
        return true;
    auto *pBox = new KQ::Widgets::FramelessMessageBox(QMessageBox::Warning, tr("Downgrade"),
        tr("The package holds older firmware than the device runs. Write it all the same?"),
        QMessageBox::NoButton);
    pBox->setInformativeText(planLines(downgrades));
    pBox->setAttribute(Qt::WA_DeleteOnClose);
    pBox->addButton(new QPushButton(tr("Downgrade")), QMessageBox::AcceptRole);
    auto *pCancel = new QPushButton(tr("Cancel"));
    pBox->addButton(pCancel, QMessageBox::RejectRole);
    pBox->setDefaultButton(pCancel);
    return pBox->exec() == QMessageBox::AcceptRole;
}

} // namespace Internal
} // namespace FirmwareCfg
