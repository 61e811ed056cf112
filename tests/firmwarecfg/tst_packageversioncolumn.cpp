/*
 * Checks the tree column that sets the package's firmware versions against those on the device. A
 * package is written once for all tests, while tree, items and column are built anew for each, so
 * a test may disable entries freely. showPackageVersions() fills the column with a sign, the
 * version and, under Qt::UserRole, the order by name. The button then emits outdatedChosen with
 * one choice per enabled card, pairing its enabled components with whether they should be
 * upgraded.
 */
#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <firmwarecfg/logic/nupdataconfig.h>
#include <firmwarecfg/packageversioncolumn.h>

#include <support/packagebuilder.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using FirmwareCfg::Internal::NUpdataConfig;
using FirmwareCfg::Internal::OutdatedChoice;
using FirmwareCfg::Internal::PackageVersionColumn;
using FirmwareCfg::Internal::UpDataItem;
namespace Constants = FirmwareCfg::Constants;

// Needed for value<>() to take the choices out of the QVariant the signal spy recorded.
Q_DECLARE_METATYPE(QVector<FirmwareCfg::Internal::OutdatedChoice>)

namespace {

constexpr int PackagedModel = 0x42;
// Must not match a module of the package, as the second card stands for a model without one.
constexpr int UnpackagedModel = 0x07;

} // namespace

// A tree as the page builds it, without the page: a card the package holds firmware for, with one
// component of each order, one the package lacks and one disabled; and a card of a model the package
// has no module for.
class tst_PackageVersionColumn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void entryShowsThePackageVersionAndItsOrder_data();
    void entryShowsThePackageVersionAndItsOrder();
    void selectOutdatedChoosesNewerAndUncomparableComponents();
    void disabledSlotIsLeftAlone();

private:
    UpDataItem addCard(
        int nModelId, const QString &version, const QList<QPair<QString, QString>> &components);
    QTreeWidgetItem *entry(const QString &card, const QString &component) const;
    QPushButton *selectOutdatedButton() const { return column->findChild<QPushButton *>(); }

    QTemporaryDir dir;
    NUpdataConfig package;
    // The column works on the tree, so it is declared after it and destroyed before it.
    std::unique_ptr<QTreeWidget> tree;
    QVector<UpDataItem> items;
    std::unique_ptr<PackageVersionColumn> column;
};

void tst_PackageVersionColumn::initTestCase()
{
    // QSignalSpy can store a signal's argument only if its type is registered, so this has to
    // happen before the first spy is made.
    qRegisterMetaType<QVector<OutdatedChoice>>();
    QVERIFY(dir.isValid());
    PackageBuilder builder(dir.path());
    // Set against the device versions in init(), MCU is newer (V1.1 to V1.0), FPGA the same,
    // FPGA-A older (V2.9 to V3.0), and FPGA-B has nothing to compare with because the device
    // reports Unknown. FontLib is left out of the package on purpose.
    builder.addModule(QStringLiteral("Card"), PackagedModel, QStringLiteral("V2.0"),
        {{"MCU", "mcu.bin", 16, "V1.1"}, {"FPGA", "fpga.rbf", 16, "V2.0"},
            {"FPGA-A", "fpga-a.rbf", 16, "V2.9"}, {"FPGA-B", "fpga-b.rbf", 16, "V1.0"},
            {"ImageLib", "image.bin", 16, "V9.0"}});
    QVERIFY(builder.write());
    QVERIFY(package.setUpdatePath(builder.path()));
}

void tst_PackageVersionColumn::init()
{
    tree = std::make_unique<QTreeWidget>();
    // Column indexes start at 0, so the count is one more than the package column's index.
    tree->setColumnCount(Constants::TREE_PACKAGE_COLUMN + 1);
    items.clear();
    items.append(addCard(PackagedModel, QStringLiteral("V1.0"),
        {{QStringLiteral("MCU"), QStringLiteral("V1.0")}, {QStringLiteral("FPGA"), QStringLiteral("V2.0")},
            {QStringLiteral("FPGA-A"), QStringLiteral("V3.0")},
            {QStringLiteral("FPGA-B"), QStringLiteral("Unknown")},
            {QStringLiteral("FontLib"), QStringLiteral("V1.0")},
            {QStringLiteral("ImageLib"), QStringLiteral("V1.0")}}));
    // ImageLib would be newer (V9.0 to V1.0); disabling it shows that the choice passes over it
    // all the same.
    entry(QStringLiteral("V1.0"), QStringLiteral("ImageLib"))->setDisabled(true);
    items.append(
        addCard(UnpackagedModel, QStringLiteral("V5.0"), {{QStringLiteral("MCU"), QStringLiteral("V1.0")}}));
    column = std::make_unique<PackageVersionColumn>(tree.get(), items, &package);
    column->showPackageVersions();
}

void tst_PackageVersionColumn::cleanup()
{
    // The column goes first, while the tree it was built on still exists.
    column.reset();
    tree.reset();
}

// The card's entry is named after its version, so that a row of the table can name it.
UpDataItem tst_PackageVersionColumn::addCard(
    int nModelId, const QString &version, const QList<QPair<QString, QString>> &components)
{
    // The device version sits in a label widget, indented by two spaces, and not in the entry's
    // own text. The entry must already be in the tree when this runs, since setItemWidget() finds
    // its place through the tree.
    const auto addEntry = [this](QTreeWidgetItem *pEntry, const QString &deviceVersion) {
        tree->setItemWidget(
            pEntry, Constants::TREE_VERSION_COLUMN, new QLabel(QStringLiteral("  ") + deviceVersion));
    };
    auto *pCard = new QTreeWidgetItem(tree.get(), {version});
    addEntry(pCard, version);
    for (const auto &component : components)
        addEntry(new QTreeWidgetItem(pCard, {component.first}), component.second);
    UpDataItem item;
    item.pItem = pCard;
    item.nModelId = nModelId;
    return item;
}

// An empty component name asks for the card itself. Cards are searched by exact text among the
// top-level entries, so a component can never be taken for a card. The result is null if either
// name is not found.
QTreeWidgetItem *tst_PackageVersionColumn::entry(const QString &card, const QString &component) const
{
    QTreeWidgetItem *pCard = tree->findItems(card, Qt::MatchExactly).value(0);
    if (!pCard || component.isEmpty())
        return pCard;
    for (int i = 0; i < pCard->childCount(); ++i) {
        if (pCard->child(i)->text(0) == component)
            return pCard->child(i);
    }
    return nullptr;
}

// An empty text and order mean that the package has nothing for the entry, which differs from
// "unknown", where the package has a version but the device's cannot be compared.
void tst_PackageVersionColumn::entryShowsThePackageVersionAndItsOrder_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("order");

    // A card is compared by its module's version: V2.0 in the package against V1.0 on the device.
    QTest::newRow("card, its module's version") << "V1.0"
                                                << "" << u8"\u25B2  V2.0" << "newer";
    QTest::newRow("newer component") << "V1.0"
                                     << "MCU" << u8"\u25B2  V1.1" << "newer";
    QTest::newRow("same component") << "V1.0"
                                    << "FPGA"
                                    << "=  V2.0"
                                    << "same";
    QTest::newRow("older component") << "V1.0"
                                     << "FPGA-A" << u8"\u25BC  V2.9" << "older";
    QTest::newRow("device version unknown") << "V1.0"
                                            << "FPGA-B"
                                            << "?  V1.0"
                                            << "unknown";
    QTest::newRow("component the package lacks") << "V1.0"
                                                 << "FontLib"
                                                 << ""
                                                 << "";
    QTest::newRow("card without a module") << "V5.0"
                                           << ""
                                           << ""
                                           << "";
    QTest::newRow("component of a card without a module") << "V5.0"
                                                          << "MCU"
                                                          << ""
                                                          << "";
}

void tst_PackageVersionColumn::entryShowsThePackageVersionAndItsOrder()
{
    QFETCH(QString, card);
    QFETCH(QString, component);
    QFETCH(QString, text);
    QFETCH(QString, order);

    const QTreeWidgetItem *pEntry = entry(card, component);
    QVERIFY(pEntry);
    QCOMPARE(pEntry->text(Constants::TREE_PACKAGE_COLUMN), text);
    QCOMPARE(pEntry->data(Constants::TREE_PACKAGE_COLUMN, Qt::UserRole).toString(), order);
    // A tool tip is expected exactly where there is an order to explain.
    QCOMPARE(pEntry->toolTip(Constants::TREE_PACKAGE_COLUMN).isEmpty(), order.isEmpty());
}

// A plus marks a component chosen for upgrade. MCU is newer and FPGA-B cannot be compared, so both
// get one; FPGA is the same, FPGA-A older and FontLib not in the package, so they get a minus.
void tst_PackageVersionColumn::selectOutdatedChoosesNewerAndUncomparableComponents()
{
    QSignalSpy chosen(column.get(), &PackageVersionColumn::outdatedChosen);
    QVERIFY(selectOutdatedButton());
    QCOMPARE(selectOutdatedButton()->text(), QStringLiteral("Select outdated"));
    selectOutdatedButton()->click();

    QCOMPARE(chosen.count(), 1);
    const auto choices = chosen.at(0).at(0).value<QVector<OutdatedChoice>>();
    QCOMPARE(choices.size(), 2);
    QStringList packaged;
    for (const auto &component : choices.at(0).components)
        packaged << component.first->text(0) + (component.second ? QStringLiteral("+") : QStringLiteral("-"));
    // The disabled component is left as it is.
    QCOMPARE(packaged.join(QLatin1Char(' ')), QStringLiteral("MCU+ FPGA- FPGA-A- FPGA-B+ FontLib-"));
    QCOMPARE(choices.at(0).pSlot, entry(QStringLiteral("V1.0"), QString()));
    // The card without a module is still listed, with its MCU as not chosen, so the receiver
    // learns about unchosen components too.
    QCOMPARE(choices.at(1).components.size(), 1);
    QVERIFY(!choices.at(1).components.at(0).second);
}

void tst_PackageVersionColumn::disabledSlotIsLeftAlone()
{
    // The column was already filled in init(), so this shows that the disabled state is looked at
    // when the button is clicked.
    entry(QStringLiteral("V1.0"), QString())->setDisabled(true);
    QSignalSpy chosen(column.get(), &PackageVersionColumn::outdatedChosen);
    selectOutdatedButton()->click();

    QCOMPARE(chosen.count(), 1);
    const auto choices = chosen.at(0).at(0).value<QVector<OutdatedChoice>>();
    // The disabled card is left out of the choices altogether rather than listed with nothing
    // chosen.
    QCOMPARE(choices.size(), 1);
    QCOMPARE(choices.at(0).pSlot, entry(QStringLiteral("V5.0"), QString()));
}

QTEST_MAIN(tst_PackageVersionColumn)
#include "tst_packageversioncolumn.moc"
