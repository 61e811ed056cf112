// The "Package" column of the upgrade tree: the version the chosen package holds for every controller,
// card and component, marked by how it stands to the version the device runs; and "Select outdated",
// which checks the components the package would bring forward or cannot tell about.
#include "firmwareupgrade.h"

#include <firmwarecfg/contract/firmwarepagecontract.h>

#include <firmwarecfg/logic/nupdataconfig.h>

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace FirmwareCfg {
namespace Internal {

namespace {

using Order = VersionComparison::Order;

// A symbol and a colour for each order, in the order's sequence: the mark reads without its colour too.
struct Mark
{
    const char16_t *symbol;
    QRgb colour;
};

Mark markOf(Order order)
{
    static const Mark marks[] = {{u"\u25B2", qRgb(0x3c, 0xb3, 0x71)}, {u"=", qRgb(0x9a, 0x9a, 0x9a)},
        {u"\u25BC", qRgb(0xe0, 0x6c, 0x3c)}, {u"?", qRgb(0xd8, 0xb0, 0x3a)}};
    return marks[int(order)];
}

} // namespace

QString FirmwareUpgrade::compareToolTip(Order order)
{
    switch (order) {
    case Order::Newer:
        return tr("The package holds a newer version than the device runs.");
    case Order::Same:
        return tr("The package holds the version the device runs.");
    case Order::Older:
        return tr("The package holds an older version than the device runs: writing it is a downgrade.");
    case Order::Unknown:
        break;
    }
    return tr("The versions cannot be compared.");
}

QString FirmwareUpgrade::deviceVersionOf(QTreeWidgetItem *pEntry) const
{
    const auto *pLabel = qobject_cast<QLabel *>(pUpgradeTree->itemWidget(pEntry, VersionColumn));
    return pLabel ? pLabel->text().trimmed() : QString();
}

std::optional<QString> FirmwareUpgrade::packageVersionOf(QTreeWidgetItem *pEntry) const
{
    const QString kind = kindOf(pEntry);
    const UpDataItem item = itemForEntry(pEntry);
    if (!item.pItem || !pUpdataConfig->containsModule(item.nModelId))
        return std::nullopt;
    const UpDataModel module = pUpdataConfig->getModel(item.nModelId);
    if (kind == QLatin1String(Constants::KIND_ITEM_ROOT))
        return module.version;
    if (!module.labels.contains(pEntry->text(0)))
        return std::nullopt;
    return module.versionOf(pEntry->text(0));
}

std::optional<VersionComparison::Order> FirmwareUpgrade::packageOrderOf(QTreeWidgetItem *pEntry) const
{
    const std::optional<QString> package = packageVersionOf(pEntry);
    if (!package)
        return std::nullopt;
    return VersionComparison::compare(deviceVersionOf(pEntry), *package);
}

void FirmwareUpgrade::showPackageVersions()
{
    for (const UpDataItem &item : qAsConst(vecUpDataItem)) {
        if (!item.pItem)
            continue;
        showPackageVersion(item.pItem);
        for (int i = 0; i < item.pItem->childCount(); ++i)
            showPackageVersion(item.pItem->child(i));
    }
}

// An entry the package holds nothing for shows nothing; one it holds no version text for shows the
// mark of a version that cannot be compared.
void FirmwareUpgrade::showPackageVersion(QTreeWidgetItem *pEntry)
{
    const std::optional<QString> package = packageVersionOf(pEntry);
    if (!package) {
        pEntry->setText(PackageColumn, QString());
        pEntry->setToolTip(PackageColumn, QString());
        pEntry->setData(PackageColumn, Qt::UserRole, QVariant());
        return;
    }
    const Order order = VersionComparison::compare(deviceVersionOf(pEntry), *package);
    const Mark mark = markOf(order);
    pEntry->setText(PackageColumn, QStringLiteral("%1  %2").arg(QString::fromUtf16(mark.symbol), *package));
    pEntry->setForeground(PackageColumn, QColor(mark.colour));
    pEntry->setToolTip(PackageColumn, compareToolTip(order));
    pEntry->setData(PackageColumn, Qt::UserRole, VersionComparison::name(order));
}

// What a component would get from the package: newer firmware, or firmware nobody can tell about.
bool FirmwareUpgrade::isOutdated(QTreeWidgetItem *pComponent) const
{
    const std::optional<Order> order = packageOrderOf(pComponent);
    return order && (*order == Order::Newer || *order == Order::Unknown);
}

void FirmwareUpgrade::slot_selectOutdatedButClicked()
{
    if (listUpDataModel.isEmpty() || bUpgrading())
        return;
    for (const UpDataItem &item : qAsConst(vecUpDataItem)) {
        QTreeWidgetItem *pSlot = item.pItem;
        if (!pSlot || pSlot->isDisabled() || pSlot->childCount() == 0)
            continue;
        for (int i = 0; i < pSlot->childCount(); ++i) {
            QTreeWidgetItem *pComponent = pSlot->child(i);
            if (!pComponent->isDisabled())
                setCheckedWithBar(pComponent, isOutdated(pComponent) ? Qt::Checked : Qt::Unchecked);
        }
        propagateUp(pSlot->child(0));
        checkGroupConsistency(pSlot->child(0));
    }
    updateRootState();
}

} // namespace Internal
} // namespace FirmwareCfg
