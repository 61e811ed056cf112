/*
 * Checks that the percentage records of a loader run reach the right progress bars. Each test
 * starts with a fresh tree holding one card entry and its MCU part, and with a bar for each of the
 * two. followBars() tells the view which bars to move, showRecord() feeds it a record, and the
 * test reads the bar values back. begin() starts a run and drops the bars followed until then, so
 * it has to come before followBars() for records to show.
 */
#include <firmwarecfg/loaderrunview.h>
#include <firmwarecfg/nprogressbarctr.h>

#include <firmwarecfg/logic/programtypenames.h>

#include <QTest>
#include <QTreeWidget>

#include <memory>

using FirmwareCfg::Internal::EntryBars;
using FirmwareCfg::Internal::LoaderRunView;
using FirmwareCfg::Internal::NProgressBarCtr;
using FirmwareCfg::Internal::ProgramTypeNames;
using FirmwareCfg::Internal::RunFileSizes;
using FirmwareCfg::Internal::UpDataItem;
using namespace KQ::NCDEFINE;

// The bars a loader run's records move, without the page: a card entry with its MCU part, each
// with its bar.
class tst_LoaderRunView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recordsMoveTheFollowedBars();
    void newRunMovesNoBarOfTheLast();

private:
    EntryBars cardBars();
    static st_updataProcess mcuRecord(double dPercent);

    std::unique_ptr<QTreeWidget> tree;
    QTreeWidgetItem *pCard = nullptr;
    QTreeWidgetItem *pMcu = nullptr;
    NProgressBarCtr *pCardBar = nullptr;
    NProgressBarCtr *pMcuBar = nullptr;
};

void tst_LoaderRunView::init()
{
    tree = std::make_unique<QTreeWidget>();
    pCard = new QTreeWidgetItem(tree.get(), {QStringLiteral("In1")});
    pCard->setCheckState(0, Qt::Checked);
    // The part's entry carries the name ProgramTypeNames gives for en_Mcu, the same type
    // mcuRecord() puts into its records.
    pMcu = new QTreeWidgetItem(pCard, {ProgramTypeNames::name(en_Mcu)});
    pMcu->setCheckState(0, Qt::Checked);
    pCardBar = new NProgressBarCtr(tree.get());
    pCardBar->setMaxValue(1);
    pMcuBar = new NProgressBarCtr(tree.get());
}

void tst_LoaderRunView::cleanup()
{
    // Entries and bars belong to the tree and are deleted with it. The raw pointers dangle from
    // here until init() sets them again.
    tree.reset();
}

EntryBars tst_LoaderRunView::cardBars()
{
    // The lookup captures this and reads the members when it is called, so the result must not be
    // used after cleanup(). An entry that is neither the card nor its MCU part gets no bar.
    return EntryBars(pCard, true, [this](QTreeWidgetItem *pEntry) {
        return pEntry == pCard ? pCardBar : pEntry == pMcu ? pMcuBar : nullptr;
    });
}

st_updataProcess tst_LoaderRunView::mcuRecord(double dPercent)
{
    st_updataProcess record;
    record.nProgramType = en_Mcu;
    record.dPercent = dPercent;
    return record;
}

void tst_LoaderRunView::recordsMoveTheFollowedBars()
{
    LoaderRunView view;
    UpDataItem item;
    item.pItem = pCard;
    view.begin({item}, RunFileSizes());
    view.showRecord(mcuRecord(30)); // no item announced yet
    QCOMPARE(pMcuBar->value(), 0.0);

    view.followBars({cardBars()});
    view.showRecord(mcuRecord(60));
    QCOMPARE(pMcuBar->value(), 60.0);
    // The card has one part, so the part's 60 percent is also the card's.
    QCOMPARE(pCardBar->value(), 60.0);
}

// The next run's records must not reach the entries of the last run's item, which may be gone
// with a rebuilt tree.
void tst_LoaderRunView::newRunMovesNoBarOfTheLast()
{
    LoaderRunView view;
    view.followBars({cardBars()});
    view.showRecord(mcuRecord(50));
    view.begin({}, RunFileSizes());
    view.showRecord(mcuRecord(90));
    QCOMPARE(pMcuBar->value(), 50.0);
    QCOMPARE(view.run().itemCount(), 0);
}

QTEST_MAIN(tst_LoaderRunView)
#include "tst_loaderrunview.moc"
