/*
 * Tests the bookkeeping of LoaderRun, which follows a list of items from begin() through an item's
 * announcement and percentages to endItem(). Two table-driven tests pin down when an item counts
 * as succeeded, when the run ends and which phase a series of steps leaves. The others check the
 * overall percentage against the file sizes handed to begin(), and that a second begin() clears
 * what the first run left. Percentages and results are fed in by hand, so no device takes part.
 */
#include <firmwarecfg/logic/loaderrun.h>

#include <QTest>

using FirmwareCfg::Internal::LoaderRun;
using FirmwareCfg::Internal::RunFileSizes;
using FirmwareCfg::Internal::UpDataItem;
using KQ::NCDEFINE::en_FPGA;
using KQ::NCDEFINE::en_Mcu;

namespace {

// Only its address matters to the run.
QTreeWidgetItem *const entryMark = reinterpret_cast<QTreeWidgetItem *>(quintptr(0x10));

UpDataItem item(int nModelId, QList<KQ::NCDEFINE::enum_ProgramType> types)
{
    UpDataItem record;
    record.pItem = entryMark;
    record.nModelId = nModelId;
    record.listType = types;
    return record;
}

// The items differ only in model id, counting up from 0x1A: runOf(2) holds 0x1A and 0x1B, both
// with an MCU and an FPGA.
QList<UpDataItem> runOf(int nItems)
{
    QList<UpDataItem> list;
    for (int i = 0; i < nItems; ++i)
        list.append(item(0x1A + i, {en_Mcu, en_FPGA}));
    return list;
}

} // namespace

// QTest keeps table cells in QVariants, so the enum has to be a known metatype before addColumn
// and QFETCH can carry it.
Q_DECLARE_METATYPE(LoaderRun::Phase)

class tst_LoaderRun : public QObject
{
    Q_OBJECT

private slots:
    void itemEnd_data();
    void itemEnd();
    void overallPercentAcrossItems();
    void runWithoutComponents();
    void beginForgetsThePreviousRun();
    void phaseFollowsTheRun_data();
    void phaseFollowsTheRun();
};

void tst_LoaderRun::itemEnd_data()
{
    QTest::addColumn<int>("itemCount");
    QTest::addColumn<bool>("announced");
    // Percentages the loader reported for MCU, then FPGA; a missing one never came.
    QTest::addColumn<QList<double>>("percents");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<bool>("runEnds");
    QTest::addColumn<int>("done");

    QTest::newRow("first of three, every component full")
        << 3 << true << QList<double> {100, 100} << true << true << false << 1;
    // Succeeded and still 0 done: the item that ends the run is not added to the done count,
    // though endedItemCount() does include it.
    QTest::newRow("the last item") << 1 << true << QList<double> {100, 100} << true << true << true << 0;
    // 99.9 is not rounded up to full. The item fails although the loader said yes, and a failed
    // item ends the run with two items still to go.
    QTest::newRow("the loader's yes with a component short of full")
        << 3 << true << QList<double> {100, 99.9} << true << false << true << 0;
    QTest::newRow("the loader's yes with a component it never reported")
        << 3 << true << QList<double> {100} << true << false << true << 0;
    QTest::newRow("the loader's no") << 3 << true << QList<double> {100, 100} << false << false << true << 0;
    // With no current item there are no components to hold against the loader's yes. The result
    // passes and the run goes on, but the done count stays at 0.
    QTest::newRow("a result before any announcement")
        << 3 << false << QList<double> {} << true << true << false << 0;
}

void tst_LoaderRun::itemEnd()
{
    QFETCH(int, itemCount);
    QFETCH(bool, announced);
    QFETCH(QList<double>, percents);
    QFETCH(bool, result);
    LoaderRun run;
    run.begin(runOf(itemCount), RunFileSizes());
    if (announced)
        run.setCurrentItem(runOf(1).first());
    const QList<KQ::NCDEFINE::enum_ProgramType> types {en_Mcu, en_FPGA};
    // The position in the list picks the component, so a list of one value reports MCU alone.
    for (int i = 0; i < percents.size(); ++i)
        run.takePercent(types.at(i), percents.at(i));

    const LoaderRun::ItemEnd end = run.endItem(result);
    // QTEST compares with the named column of the current row, which is why these three columns
    // are not fetched above.
    QTEST(end.bSucceeded, "succeeded");
    QTEST(end.bRunEnds, "runEnds");
    QTEST(run.doneItemCount(), "done");
    QCOMPARE(run.endedItemCount(), 1);
}

// The second item's records count from the end of the first item's bytes.
void tst_LoaderRun::overallPercentAcrossItems()
{
    LoaderRun run;
    // Two items with two files of 1000 bytes, 4000 in all. The outer key is the item's place in
    // the run, the inner key the file's place within the item.
    run.begin(runOf(2), RunFileSizes({{0, {{0, 1000}, {1, 1000}}}, {1, {{0, 1000}, {1, 1000}}}}, 4000));
    QCOMPARE(run.typeCount(), 4);
    run.setCurrentItem(runOf(2).at(0));
    // The 1000 of file 0 plus 500 of file 1 make 1500 of 4000, or 37.5 percent, which is cut to
    // 37.
    QVERIFY(run.takeOverallPercent(1, 500));
    QCOMPARE(run.overallPercent(), 37);
    // Both components must be full before endItem(), or the item would fail and end the run here.
    run.takePercent(en_Mcu, 100);
    run.takePercent(en_FPGA, 100);
    QVERIFY(!run.endItem(true).bRunEnds);

    run.setCurrentItem(runOf(2).at(1));
    // The fallback of -1 tells a component reset to 0 from one with no entry. The first item had
    // left MCU at 100.
    QCOMPARE(run.currentItem().mapProgress.value(en_Mcu, -1), 0.0);
    // The first item's 2000 plus 200 make 2200 of 4000, or 55 percent. Without the first item's
    // share it would be 5.
    QVERIFY(run.takeOverallPercent(0, 200));
    QCOMPARE(run.overallPercent(), 55);
    QVERIFY(run.takeOverallPercent(1, 1000));
    QCOMPARE(run.overallPercent(), 100);
}

void tst_LoaderRun::runWithoutComponents()
{
    LoaderRun run;
    // The sizes know of 1000 bytes, but the only item lists no components, so the progress report
    // below is turned down and the percentage stays at 0.
    run.begin({item(0x1A, {})}, RunFileSizes({{0, {{0, 1000}}}}, 1000));
    QCOMPARE(run.typeCount(), 0);
    QVERIFY(!run.takeOverallPercent(0, 500));
    QCOMPARE(run.overallPercent(), 0);
}

void tst_LoaderRun::beginForgetsThePreviousRun()
{
    LoaderRun run;
    run.begin(runOf(3), RunFileSizes({{0, {{0, 1000}}}}, 1000));
    run.setCurrentItem(runOf(1).first());
    run.takePercent(en_Mcu, 100);
    run.takePercent(en_FPGA, 100);
    run.takeOverallPercent(0, 1000);
    run.endItem(true);

    // The first run left three items, one of them ended and done, and a total of 1000 bytes. None
    // of that may show through.
    run.begin(runOf(2), RunFileSizes());
    QVERIFY(!run.hasCurrentItem());
    QCOMPARE(run.itemCount(), 2);
    QCOMPARE(run.endedItemCount(), 0);
    QCOMPARE(run.doneItemCount(), 0);
    QCOMPARE(run.overallPercent(), 0);
    QCOMPARE(run.fileSizes().totalLength(), qint64(0));
}

// Each step of a two-item run, and the phase it leaves the run in.
void tst_LoaderRun::phaseFollowsTheRun_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<LoaderRun::Phase>("phase");
    using P = LoaderRun::Phase;
    QTest::newRow("never begun") << QStringList() << P::Idle;
    QTest::newRow("no restart before a run") << QStringList {QStringLiteral("restart")} << P::Idle;
    QTest::newRow("begun") << QStringList {QStringLiteral("begin")} << P::Writing;
    QTest::newRow("device restarts") << QStringList {QStringLiteral("begin"), QStringLiteral("restart")}
                                     << P::Restarting;
    QTest::newRow("device back") << QStringList {QStringLiteral("begin"), QStringLiteral("restart"),
        QStringLiteral("back")} << P::Writing;
    // The device was never reported back, yet the success alone takes the run out of Restarting
    // and on to the second item.
    QTest::newRow("an item succeeded while its device restarted") << QStringList {QStringLiteral("begin"),
        QStringLiteral("restart"), QStringLiteral("succeed")} << P::Writing;
    QTest::newRow("an item failed") << QStringList {QStringLiteral("begin"), QStringLiteral("fail")}
                                    << P::Ended;
    QTest::newRow("both items succeeded") << QStringList {QStringLiteral("begin"), QStringLiteral("succeed"),
        QStringLiteral("succeed")} << P::Ended;
    // Ended is final for the run: neither the restart nor the device's return changes the phase.
    QTest::newRow("nothing restarts an ended run") << QStringList {QStringLiteral("begin"),
        QStringLiteral("fail"), QStringLiteral("restart"), QStringLiteral("back")}
                                                   << P::Ended;
}

void tst_LoaderRun::phaseFollowsTheRun()
{
    QFETCH(QStringList, steps);
    QFETCH(LoaderRun::Phase, phase);
    LoaderRun run;
    for (const QString &step : steps) {
        if (step == QLatin1String("begin")) {
            run.begin(runOf(2), RunFileSizes());
        } else if (step == QLatin1String("restart")) {
            run.restartBegins();
        } else if (step == QLatin1String("back")) {
            run.deviceIsBack();
        } else {
            // "succeed" and "fail" both land here. The components are full either way, so the
            // loader's result alone decides between them.
            run.setCurrentItem(runOf(1).first());
            run.takePercent(en_Mcu, 100);
            run.takePercent(en_FPGA, 100);
            run.endItem(step == QLatin1String("succeed"));
        }
    }
    QCOMPARE(run.phase(), phase);
    // Two phases count as under way, so a restarting device does not make the run look finished.
    QCOMPARE(run.isUnderWay(), phase == LoaderRun::Phase::Writing || phase == LoaderRun::Phase::Restarting);
}

QTEST_GUILESS_MAIN(tst_LoaderRun)
#include "tst_loaderrun.moc"
