/*
 * Fills the tree's package column with the version the package holds for each entry, marked by how
 * it compares with the device's, and offers a button that picks the outdated components. The
 * device's version is read back from the labels in the tree, so these must be filled before
 * showPackageVersions() runs. The button compares afresh instead of reading the marks, and only
 * emits its choices without changing a check box.
 */
#include "packageversioncolumn.h"

#include "pagetext.h"

#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <firmwarecfg/logic/nupdataconfig.h>

#include <QColor>
#include <QHBoxLayout>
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

// The order's value is the index, so Older (2) gives the downward triangle. A change to the
// enumeration has to be made in this table too, or the marks shift or the index runs past its end.
Mark markOf(Order order)
{
    static const Mark marks[] = {{u"\u25B2", qRgb(0x3c, 0xb3, 0x71)}, {u"=", qRgb(0x9a, 0x9a, 0x9a)},
        {u"\u25BC", qRgb(0xe0, 0x6c, 0x3c)}, {u"?", qRgb(0xd8, 0xb0, 0x3a)}};
    return marks[int(order)];
}

} // namespace

// The tree and the package are used later without a null check, so both must stay valid while the
// column is in use.
PackageVersionColumn::PackageVersionColumn(
    QTreeWidget *pTree, const QVector<UpDataItem> &items, const NUpdataConfig *pPackage, QWidget *pParent)
    : QWidget(pParent)
    , pTree(pTree)
    , items(items)
    , pPackage(pPackage)
    , pSelectOutdatedButton(new QPushButton)
{
    auto *pRow = new QHBoxLayout(this);
    pRow->setContentsMargins(QMargins());
    pSelectOutdatedButton->setProperty("FirmwareUpgrade", true);
    pSelectOutdatedButton->setStyleSheet(QStringLiteral("min-width: 100"));
    pRow->addWidget(pSelectOutdatedButton);
    connect(pSelectOutdatedButton, &QPushButton::clicked, this,
        &PackageVersionColumn::slot_selectOutdatedButClicked);
    retranslate();
}

void PackageVersionColumn::retranslate()
{
    pSelectOutdatedButton->setText(PageText::tr("Select outdated"));
    pSelectOutdatedButton->setToolTip(PageText::tr(
        "Check the components whose package version is newer than the device's or cannot be compared"));
}

QString PackageVersionColumn::compareToolTip(Order order)
{
    switch (order) {
    case Order::Newer:
        return PageText::tr("The package holds a newer version than the device runs.");
    case Order::Same:
        return PageText::tr("The package holds the version the device runs.");
    case Order::Older:
        return PageText::tr(
            "The package holds an older version than the device runs: writing it is a downgrade.");
    case Order::Unknown:
        break;
    }
    return PageText::tr("The versions cannot be compared.");
}

QString PackageVersionColumn::deviceVersionOf(QTreeWidgetItem *pEntry) const
{
    // The version stands in a QLabel set on the cell, not in the entry's own text. Without a label
    // the result is empty, which compares as Unknown.
    const auto *pLabel = qobject_cast<QLabel *>(pTree->itemWidget(pEntry, Constants::TREE_VERSION_COLUMN));
    return pLabel ? pLabel->text().trimmed() : QString();
}

// Nothing means that the package does not hold the entry; an empty text means that it does, but
// without a version.
std::optional<QString> PackageVersionColumn::packageVersionOf(
    const UpDataItem &item, QTreeWidgetItem *pEntry) const
{
    if (!pPackage->containsModule(item.nModelId))
        return std::nullopt;
    const UpDataModel module = pPackage->getModel(item.nModelId);
    if (pEntry == item.pItem)
        return module.version;
    // Components are found by the text of their first column, which must equal one of the module's
    // labels.
    if (!module.labels.contains(pEntry->text(0)))
        return std::nullopt;
    return module.versionOf(pEntry->text(0));
}

std::optional<Order> PackageVersionColumn::packageOrderOf(
    const UpDataItem &item, QTreeWidgetItem *pEntry) const
{
    const std::optional<QString> package = packageVersionOf(item, pEntry);
    if (!package)
        return std::nullopt;
    return VersionComparison::compare(deviceVersionOf(pEntry), *package);
}

void PackageVersionColumn::showPackageVersions()
{
    for (const UpDataItem &item : items) {
        // An item without a tree entry has no row to fill.
        if (!item.pItem)
            continue;
        showPackageVersion(item, item.pItem);
        for (int i = 0; i < item.pItem->childCount(); ++i)
            showPackageVersion(item, item.pItem->child(i));
    }
}

// An entry the package holds nothing for shows nothing; one it holds no version text for shows the
// mark of a version that cannot be compared.
void PackageVersionColumn::showPackageVersion(const UpDataItem &item, QTreeWidgetItem *pEntry)
{
    constexpr int column = Constants::TREE_PACKAGE_COLUMN;
    const std::optional<QString> package = packageVersionOf(item, pEntry);
    // Cleared, not just skipped, since the cell may still show an earlier package. The colour can
    // stay, as there is no text to show it.
    if (!package) {
        pEntry->setText(column, QString());
        pEntry->setToolTip(column, QString());
        pEntry->setData(column, Qt::UserRole, QVariant());
        return;
    }
    const Order order = VersionComparison::compare(deviceVersionOf(pEntry), *package);
    const Mark mark = markOf(order);
    // With V1.9.3 on the device and V1.10.0 in the package the order is Newer, and the cell reads
    // "▲  V1.10.0". Both values go into one arg() call, so a "%1" inside a version text would not
    // be replaced.
    pEntry->setText(column, QStringLiteral("%1  %2").arg(QString::fromUtf16(mark.symbol), *package));
    pEntry->setForeground(column, QColor(mark.colour));
    pEntry->setToolTip(column, compareToolTip(order));
    // The order's name is kept as data, so it can be read without parsing the symbol or the
    // translated tooltip.
    pEntry->setData(column, Qt::UserRole, VersionComparison::name(order));
}

// What a component would get from the package: newer firmware, or firmware nobody can tell about.
bool PackageVersionColumn::isOutdated(const UpDataItem &item, QTreeWidgetItem *pComponent) const
{
    const std::optional<Order> order = packageOrderOf(item, pComponent);
    // A component the package does not hold has no order and is not outdated.
    return order && (*order == Order::Newer || *order == Order::Unknown);
}

void PackageVersionColumn::slot_selectOutdatedButClicked()
{
    QVector<OutdatedChoice> choices;
    for (const UpDataItem &item : items) {
        QTreeWidgetItem *pSlot = item.pItem;
        if (!pSlot || pSlot->isDisabled() || pSlot->childCount() == 0)
            continue;
        OutdatedChoice choice;
        choice.pSlot = pSlot;
        for (int i = 0; i < pSlot->childCount(); ++i) {
            QTreeWidgetItem *pComponent = pSlot->child(i);
            // Disabled components are left out altogether, so the receiver hears nothing about
            // them.
            if (pComponent->isDisabled())
                continue;
            // Components that are not outdated are listed too, with false, so the receiver can
            // clear them as well as set the others.
            choice.components.append({pComponent, isOutdated(item, pComponent)});
        }
        choices.append(choice);
    }
    // Emitted even when no slot qualified, with an empty list.
    emit outdatedChosen(choices);
}

} // namespace Internal
} // namespace FirmwareCfg
