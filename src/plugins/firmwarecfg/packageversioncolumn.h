#pragma once

#include <firmwarecfg/logic/updataitem.h>
#include <firmwarecfg/logic/versioncomparison.h>

#include <QPair>
#include <QVector>
#include <QWidget>

#include <optional>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace FirmwareCfg {
namespace Internal {

class NUpdataConfig;

// What "Select outdated" chose for the components of one slot entry: each with whether the package
// would bring it forward.
struct OutdatedChoice
{
    QTreeWidgetItem *pSlot = nullptr;
    QVector<QPair<QTreeWidgetItem *, bool>> components;
};

// The "Package" column of the upgrade tree: the version the chosen package holds for every
// controller, card and component, marked by how it stands to the version the device runs; and
// "Select outdated", which picks the components the package would bring forward or cannot tell
// about. The widget is the button's place in the page's button row; the page keeps the tree, its
// items and the checking of its entries.
class PackageVersionColumn : public QWidget
{
    Q_OBJECT

public:
    // The entries of items are the tree's controller and card entries, kept by the page for as long
    // as the column lives.
    PackageVersionColumn(QTreeWidget *pTree, const QVector<UpDataItem> &items, const NUpdataConfig *pPackage,
        QWidget *pParent = nullptr);

    void retranslate();
    // Shows what the package holds for every entry of the items.
    void showPackageVersions();
    // The version the device runs, as the tree's version column shows it.
    QString deviceVersionOf(QTreeWidgetItem *pEntry) const;
    static QString compareToolTip(VersionComparison::Order order);

signals:
    // The operator pressed "Select outdated": the enabled components of every enabled slot entry.
    void outdatedChosen(const QVector<FirmwareCfg::Internal::OutdatedChoice> &choices);

private slots:
    void slot_selectOutdatedButClicked();

private:
    // The version text the package holds for the item's own entry or one of its components; nothing
    // when it holds no firmware for it.
    std::optional<QString> packageVersionOf(const UpDataItem &item, QTreeWidgetItem *pEntry) const;
    std::optional<VersionComparison::Order> packageOrderOf(
        const UpDataItem &item, QTreeWidgetItem *pEntry) const;
    void showPackageVersion(const UpDataItem &item, QTreeWidgetItem *pEntry);
    bool isOutdated(const UpDataItem &item, QTreeWidgetItem *pComponent) const;

    QTreeWidget *pTree = nullptr;
    const QVector<UpDataItem> &items;
    const NUpdataConfig *pPackage = nullptr;
    QPushButton *pSelectOutdatedButton = nullptr;
};

} // namespace Internal
} // namespace FirmwareCfg
