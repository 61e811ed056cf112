/*
 * Turns the tree's entries and the chosen package into an upgrade plan, and words that plan for
 * the operator ahead of a run. planOf gathers the parts, keeping those of offline cards apart from
 * those to be written; text and confirmDowngrades then both lay parts out through lines. Nothing
 * is kept between calls, so a plan reflects the check boxes and the shown versions as they stood
 * when planOf ran.
 */
#include "planprompt.h"

#include "chosenpackage.h"
#include "packageversioncolumn.h"
#include "pagetext.h"
#include "slotlistquery.h"
#include "treeentries.h"

#include <firmwarecfg/logic/nupdataconfig.h>

#include <widgets/framelessmessagebox.h>

#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidgetItem>

namespace FirmwareCfg {
namespace Internal {

UpgradePlan PlanPrompt::planOf(const QVector<UpDataItem> &entries, const ChosenPackage &package,
    const SlotListQuery &slotList, const PackageVersionColumn &versions, bool bWholeDevice,
    const QString &imagePath)
{
    UpgradePlan plan;
    for (const UpDataItem &item : entries) {
        QTreeWidgetItem *pEntry = item.pItem;
        // An entry without a tree item, or of a model the package does not hold, adds nothing. A
        // whole-device run skips the selection test, so unselected entries go in too.
        if (!pEntry || !package.reader()->containsModule(item.nModelId)
            || (!bWholeDevice && !isSelected(pEntry)))
            continue;
        const UpDataModel module = package.reader()->getModel(item.nModelId);
        for (int i = 0; i < pEntry->childCount(); ++i) {
            QTreeWidgetItem *pComponent = pEntry->child(i);
            const QString label = pComponent->text(0);
            // In a whole-device run the package decides by label, so a component it does not list
            // is left out. Otherwise the component must be fully checked: a partially checked one
            // does not count.
            const bool bWritten
                = bWholeDevice ? module.labels.contains(label) : pComponent->checkState(0) == Qt::Checked;
            if (!bWritten)
                continue;
            // Parts of an offline card stay in the plan so that they can be reported, but they add
            // no bytes and never reach addPart.
            if (slotList.isOfflineCard(item)) {
                plan.addOfflinePart(
                    item.strName, label, versions.deviceVersionOf(pComponent), module.versionOf(label));
                continue;
            }
            plan.addPart(item.strName, label, versions.deviceVersionOf(pComponent), module.versionOf(label));
            plan.addBytes(module.sizeOf(label));
        }
    }
    // Added once after the loop, as the image is one file whatever number of parts it serves.
    // QFileInfo gives 0 for a path that does not exist, so a missing image raises no error here.
    if (package.isNetwork() && !plan.isEmpty())
        plan.addBytes(QFileInfo(imagePath).size());
    return plan;
}

QString PlanPrompt::lines(const QList<UpgradePlan::Part> &parts)
{
    QStringList lines;
    // The four texts go in through one arg call, which replaces in a single pass: a percent sign
    // in a name or version is not taken for a marker.
    for (const UpgradePlan::Part &part : parts)
        lines.append(PageText::tr("%1 %2: %3 → %4")
                         .arg(part.strItem, part.strComponent, part.strFrom,
                             part.strTo.isEmpty() ? PageText::tr("no version") : part.strTo));
    return lines.join(QLatin1Char('\n'));
}

QString PlanPrompt::text(const UpgradePlan &plan)
{
    // The count fills %1 first; the arg with two texts then fills the lowest markers left, %2 and
    // %3, in one pass.
    QStringList sections {plan.isEmpty()
            ? PageText::tr("Nothing the package holds is to be written.")
            : PageText::tr("To be written (%1 parts, %2 in all):\n%3")
                  .arg(plan.parts().size())
                  .arg(QLocale().formattedDataSize(plan.bytes()), lines(plan.parts()))};
    QStringList offline;
    for (const QString &item : plan.offlineItems())
        offline.append(PageText::tr("%1: offline: not written").arg(item));
    // Joined only when there is something to join, as an empty section would leave a gap of blank
    // lines.
    if (!offline.isEmpty())
        sections.append(offline.join(QLatin1Char('\n')));
    if (!plan.slotListRead())
        sections.append(
            PageText::tr("The device's slot list could not be read: a card that is offline is not known."));
    return sections.join(QLatin1String("\n\n"));
}

bool PlanPrompt::confirmDowngrades(const UpgradePlan &plan)
{
    const QList<UpgradePlan::Part> downgrades = plan.downgrades();
    if (downgrades.isEmpty())
        return true;
    auto *pBox = new KQ::Widgets::FramelessMessageBox(QMessageBox::Warning, PageText::tr("Downgrade"),
        PageText::tr("The package holds older firmware than the device runs. Write it all the same?"),
        QMessageBox::NoButton);
    pBox->setInformativeText(lines(downgrades));
    // The box deletes itself once it closes, so pBox must not be touched after exec has returned.
    pBox->setAttribute(Qt::WA_DeleteOnClose);
    pBox->addButton(new QPushButton(PageText::tr("Downgrade")), QMessageBox::AcceptRole);
    auto *pCancel = new QPushButton(PageText::tr("Cancel"));
    pBox->addButton(pCancel, QMessageBox::RejectRole);
    // With Cancel as the default, a stray Enter does not start a downgrade.
    pBox->setDefaultButton(pCancel);
    return pBox->exec() == QMessageBox::AcceptRole;
}

} // namespace Internal
} // namespace FirmwareCfg
