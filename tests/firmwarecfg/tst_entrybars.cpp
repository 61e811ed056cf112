/*
 * Drives EntryBars over a small tree of one card with three parts and reads the outcome off the
 * progress bars. The tree, the card and the map from item to bar are members that init builds anew
 * for each case. EntryBars reaches the bars through a lookup into that map, so a case can take a
 * bar away and see the effect. Records go in by show together with a program type, which picks the
 * part of that name, and the card's own bar adds up its checked parts.
 */
#include <firmwarecfg/entrybars.h>
#include <firmwarecfg/nprogressbarctr.h>

#include <QHash>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using FirmwareCfg::Internal::EntryBars;
using FirmwareCfg::Internal::NProgressBarCtr;
using KQ::NCDEFINE::st_updataProcess;

// A card entry with two checked parts and an unchecked one, each with its bar, as the page's tree
// holds them; the loader's records for one program type at a time.
class tst_EntryBars : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recordMovesTheBarsOfItsType_data();
    void recordMovesTheBarsOfItsType();
    void failedRecordShowsFailure();
    void entryWithoutBarIsLeftAlone();

private:
    static st_updataProcess record(double dPercent, int nErrorCode = 0);
    QTreeWidgetItem *part(const QString &name) const;
    EntryBars barsOf(QTreeWidgetItem *pEntry);

    std::unique_ptr<QTreeWidget> tree;
    QTreeWidgetItem *pCard = nullptr;
    QHash<QTreeWidgetItem *, NProgressBarCtr *> bars;
};

// Items and bars are created with the tree, or an item in it, as parent, so the tree owns them and
// the map merely points at them.
void tst_EntryBars::init()
{
    tree = std::make_unique<QTreeWidget>();
    pCard = new QTreeWidgetItem(tree.get(), {QStringLiteral("In1")});
    // Partially checked, as only two of the three parts are; such a card still takes part in the
    // run and its bar moves.
    pCard->setCheckState(0, Qt::PartiallyChecked);
    bars.insert(pCard, new NProgressBarCtr(tree.get()));
    // The maximum is the number of checked parts, MCU and FPGA, while the values compared later
    // are percentages added up, such as 130.
    bars.value(pCard)->setMaxValue(2);
    for (const char *name : {"MCU", "FPGA", "FontLib"}) {
        auto *pPart = new QTreeWidgetItem(pCard, {QLatin1String(name)});
        // qstrcmp gives 0 for equal strings, so FontLib is the one part that starts unchecked.
        pPart->setCheckState(0, qstrcmp(name, "FontLib") == 0 ? Qt::Unchecked : Qt::Checked);
        bars.insert(pPart, new NProgressBarCtr(tree.get()));
    }
}

void tst_EntryBars::cleanup()
{
    // The map is emptied before the tree goes, since its keys and bars are deleted with the tree
    // and would dangle.
    bars.clear();
    tree.reset();
}

st_updataProcess tst_EntryBars::record(double dPercent, int nErrorCode)
{
    st_updataProcess process;
    process.dPercent = dPercent;
    process.nErrorCode = nErrorCode;
    return process;
}

// Looks a part up by its text in column 0. It gives nullptr for an unknown name, and callers use
// the result unchecked, so they must pass one of the names init adds.
QTreeWidgetItem *tst_EntryBars::part(const QString &name) const
{
    for (int i = 0; i < pCard->childCount(); ++i) {
        if (pCard->child(i)->text(0) == name)
            return pCard->child(i);
    }
    return nullptr;
}

EntryBars tst_EntryBars::barsOf(QTreeWidgetItem *pEntry)
{
    // The second argument is true for the card and false for a part. For an item missing from the
    // map QHash::value gives nullptr, which stands for an entry without a bar.
    return EntryBars(pEntry, pEntry == pCard, [this](QTreeWidgetItem *pItem) { return bars.value(pItem); });
}

void tst_EntryBars::recordMovesTheBarsOfItsType_data()
{
    QTest::addColumn<bool>("bCardChecked");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QList<double>>("values");

    // The values of the card's bar and of MCU's, FPGA's and FontLib's, after MCU 40% and FPGA 30%
    // and then a record of the row's type at 100%.
    QTest::newRow("a checked part's record, the card sums its checked parts")
        << true << "MCU" << QList<double> {130, 100, 30, 0};
    // FontLib's 100% reaches neither its own bar nor the card's, which stays at 40 + 30 = 70. In
    // the row above, MCU's 100 replaces its 40, giving 100 + 30 = 130.
    QTest::newRow("an unchecked part is not moved") << true << "FontLib" << QList<double> {70, 40, 30, 0};
    QTest::newRow("a card out of the run moves its parts only")
        << false << "MCU" << QList<double> {0, 100, 30, 0};
}

void tst_EntryBars::recordMovesTheBarsOfItsType()
{
    QFETCH(bool, bCardChecked);
    QFETCH(QString, type);
    QFETCH(QList<double>, values);

    // The parts keep their own check states, as the items are not made auto-tristate, so the card
    // alone leaves the run.
    if (!bCardChecked)
        pCard->setCheckState(0, Qt::Unchecked);
    EntryBars cardBars = barsOf(pCard);
    cardBars.show(record(40), QStringLiteral("MCU"));
    cardBars.show(record(30), QStringLiteral("FPGA"));
    cardBars.show(record(100), type);

    const QList<double> shown {bars.value(pCard)->value(), bars.value(part(QStringLiteral("MCU")))->value(),
        bars.value(part(QStringLiteral("FPGA")))->value(),
        bars.value(part(QStringLiteral("FontLib")))->value()};
    QCOMPARE(shown, values);
}

void tst_EntryBars::failedRecordShowsFailure()
{
    EntryBars cardBars = barsOf(pCard);
    // One part succeeds and then the other fails, although both records stand at 100%: a single
    // failed part is enough for the card to show Failure.
    cardBars.show(record(100), QStringLiteral("FPGA"));
    cardBars.show(record(100, -2), QStringLiteral("MCU"));

    // A bar shows its text in a QLabel inside it, which is found by type.
    const auto labelOf
        = [this](QTreeWidgetItem *pEntry) { return bars.value(pEntry)->findChild<QLabel *>()->text(); };
    QCOMPARE(labelOf(part(QStringLiteral("MCU"))), QStringLiteral("Failure"));
    QCOMPARE(labelOf(part(QStringLiteral("FPGA"))), QStringLiteral("Succeed"));
    QCOMPARE(labelOf(pCard), QStringLiteral("Failure"));
}

void tst_EntryBars::entryWithoutBarIsLeftAlone()
{
    NProgressBarCtr *pMcuBar = bars.value(part(QStringLiteral("MCU")));
    // The card alone loses its bar; MCU still has one. Without a bar for the entry itself, show
    // leaves the parts alone too, so MCU stays at 0.
    bars.remove(pCard);
    barsOf(pCard).show(record(100), QStringLiteral("MCU"));
    QCOMPARE(pMcuBar->value(), 0.0);
}

QTEST_MAIN(tst_EntryBars)
#include "tst_entrybars.moc"
