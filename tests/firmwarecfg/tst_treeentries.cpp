/*
 * Tests the helpers that create upgrade tree entries, derive a parent's check state from its
 * children and tie a progress bar to an entry's check box. Each test method runs once per row of
 * its _data partner and builds its own entries, so rows share no state. A bar is found through the
 * tree's progress column, so an entry has to join a QTreeWidget and be given its widget first.
 */
#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <firmwarecfg/nprogressbarctr.h>
#include <firmwarecfg/treeentries.h>

#include <QProgressBar>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace FirmwareCfg::Internal;
namespace Constants = FirmwareCfg::Constants;

// Test columns need a type the meta-type system knows; QList<Qt::CheckState> then follows from its
// element.
Q_DECLARE_METATYPE(Qt::CheckState)

// The entries of an upgrade tree with one of each kind, each with a bar in the progress column as
// the page gives item and component entries theirs.
class tst_TreeEntries : public QObject
{
    Q_OBJECT

private slots:
    void stateFromChildren_data();
    void stateFromChildren();
    void onlyItemsAndComponentsHaveABar_data();
    void onlyItemsAndComponentsHaveABar();
    void checkingShowsTheBar_data();
    void checkingShowsTheBar();

private:
    static bool barShown(NProgressBarCtr *pBar);
};

// Reads the bar's own hidden flag: isVisible would be false for any bar here, since the tree is
// never put on screen. The container must hold a QProgressBar, as the found child is used at once.
bool tst_TreeEntries::barShown(NProgressBarCtr *pBar)
{
    return !pBar->findChild<QProgressBar *>()->isHidden();
}

void tst_TreeEntries::stateFromChildren_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<Qt::CheckState>>("children");
    QTest::addColumn<Qt::CheckState>("expected");

    const QString group = QLatin1String(Constants::KIND_GROUP);
    const QString item = QLatin1String(Constants::KIND_ITEM_ROOT);
    QTest::newRow("item, all checked")
        << item << QList<Qt::CheckState> {Qt::Checked, Qt::Checked} << Qt::Checked;
    QTest::newRow("item, none checked")
        << item << QList<Qt::CheckState> {Qt::Unchecked, Qt::Unchecked} << Qt::Unchecked;
    QTest::newRow("item, some checked")
        << item << QList<Qt::CheckState> {Qt::Checked, Qt::Unchecked} << Qt::PartiallyChecked;
    QTest::newRow("item, all partial")
        << item << QList<Qt::CheckState> {Qt::PartiallyChecked, Qt::PartiallyChecked} << Qt::PartiallyChecked;
    // The cards of a checked group follow one another's components: still chosen alike.
    QTest::newRow("group, all partial")
        << group << QList<Qt::CheckState> {Qt::PartiallyChecked, Qt::PartiallyChecked} << Qt::Checked;
    // One unchecked child keeps the group partial, whereas two partial children count as a full
    // choice.
    QTest::newRow("group, partial and unchecked")
        << group << QList<Qt::CheckState> {Qt::PartiallyChecked, Qt::Unchecked} << Qt::PartiallyChecked;
}

void tst_TreeEntries::stateFromChildren()
{
    QFETCH(QString, kind);
    QFETCH(QList<Qt::CheckState>, children);
    // The entry joins no tree, so the unique_ptr owns it, and its children are deleted with it.
    const std::unique_ptr<QTreeWidgetItem> pEntry(
        createEntry(QStringLiteral("entry"), kind.toLatin1().constData(), Qt::Unchecked));
    for (const Qt::CheckState state : children)
        pEntry->addChild(createEntry(QStringLiteral("child"), Constants::KIND_COMPONENT, state));
    QVERIFY(isKind(pEntry.get(), kind.toLatin1().constData()));
    // The qualified name is needed: inside the class the plain one finds the test method.
    QTEST(FirmwareCfg::Internal::stateFromChildren(pEntry.get()), "expected");
}

void tst_TreeEntries::onlyItemsAndComponentsHaveABar_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("bHasBar");

    QTest::newRow("root") << QString::fromLatin1(Constants::KIND_ROOT) << false;
    QTest::newRow("group") << QString::fromLatin1(Constants::KIND_GROUP) << false;
    QTest::newRow("item") << QString::fromLatin1(Constants::KIND_ITEM_ROOT) << true;
    QTest::newRow("component") << QString::fromLatin1(Constants::KIND_COMPONENT) << true;
}

void tst_TreeEntries::onlyItemsAndComponentsHaveABar()
{
    QFETCH(QString, kind);
    QFETCH(bool, bHasBar);
    QTreeWidget tree;
    tree.setColumnCount(Constants::TREE_PACKAGE_COLUMN + 1);
    QTreeWidgetItem *pEntry = createEntry(QStringLiteral("entry"), kind.toLatin1().constData(), Qt::Checked);
    // Has to come before the entry is added: outside a tree there is no item widget to find.
    QCOMPARE(barOf(pEntry), nullptr);
    tree.addTopLevelItem(pEntry);
    auto *pBar = new NProgressBarCtr;
    tree.setItemWidget(pEntry, Constants::TREE_PROGRESS_COLUMN, pBar);

    QCOMPARE(kindOf(pEntry), kind);
    QCOMPARE(barOf(pEntry), pBar);
    // barOf finds the widget for all four kinds, while entryBar also goes by the kind: root and
    // group give null although their column holds a bar.
    QCOMPARE(entryBar(pEntry), bHasBar ? pBar : nullptr);
}

void tst_TreeEntries::checkingShowsTheBar_data()
{
    QTest::addColumn<Qt::CheckState>("state");
    QTest::addColumn<bool>("bSelected");

    QTest::newRow("checked") << Qt::Checked << true;
    QTest::newRow("partially checked") << Qt::PartiallyChecked << true;
    QTest::newRow("unchecked") << Qt::Unchecked << false;
}

void tst_TreeEntries::checkingShowsTheBar()
{
    QFETCH(Qt::CheckState, state);
    QFETCH(bool, bSelected);
    QTreeWidget tree;
    tree.setColumnCount(Constants::TREE_PACKAGE_COLUMN + 1);
    // Entry and bar both start in the opposite state, so a call that did nothing would fail: the
    // unchecked row starts Checked with its bar shown.
    const Qt::CheckState before = bSelected ? Qt::Unchecked : Qt::Checked;
    QTreeWidgetItem *pEntry = createEntry(QStringLiteral("MCU"), Constants::KIND_COMPONENT, before);
    tree.addTopLevelItem(pEntry);
    auto *pBar = new NProgressBarCtr;
    tree.setItemWidget(pEntry, Constants::TREE_PROGRESS_COLUMN, pBar);
    pBar->setShown(!bSelected);

    setCheckedWithBar(pEntry, state);
    QCOMPARE(pEntry->checkState(Constants::TREE_NAME_COLUMN), state);
    QCOMPARE(isSelected(pEntry), bSelected);
    QCOMPARE(barShown(pBar), bSelected);
}

QTEST_MAIN(tst_TreeEntries)
#include "tst_treeentries.moc"
