/*
 * Checks two small functions that decide what is shown during a run: the percentage on the
 * whole-device indicator and the title of the item being written. Both are called directly, with
 * an indicator or a record made in the test.
 */
#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <firmwarecfg/ndiamondsprogressctr.h>
#include <firmwarecfg/runstatus.h>

#include <QtTest>

using FirmwareCfg::Internal::NDiamondsProgressCtr;
using FirmwareCfg::Internal::UpDataItem;

// What a run shows beside the tree, without the page.
class tst_RunStatus : public QObject
{
    Q_OBJECT

private slots:
    void overallPercent_data();
    void overallPercent();
    void itemTitle_data();
    void itemTitle();
};

// The whole-device indicator after the run's percentages in turn.
void tst_RunStatus::overallPercent_data()
{
    QTest::addColumn<QList<int>>("percents");
    QTest::addColumn<int>("shown");

    QTest::newRow("under way") << QList<int> {10, 40} << 40;
    // Being told 100 a second time must not start the indicator again from a lower value.
    QTest::newRow("the end told twice stays full") << QList<int> {60, 100, 100} << 100;
    // A lower percentage after 100 is taken as it is, so a full indicator can go back.
    QTest::newRow("back from full shows where it is") << QList<int> {100, 30} << 30;
    // 120 lies past the end of the range, and the indicator has to remain at 100.
    QTest::newRow("beyond full after full stays full") << QList<int> {100, 120} << 100;
}

void tst_RunStatus::overallPercent()
{
    QFETCH(QList<int>, percents);
    QFETCH(int, shown);
    // Every row starts with a new indicator, so the result depends only on the percentages in that
    // row.
    NDiamondsProgressCtr indicator;
    for (int nPercent : percents)
        FirmwareCfg::Internal::showOverallPercent(indicator, nPercent);
    QCOMPARE(indicator.value(), shown);
}

void tst_RunStatus::itemTitle_data()
{
    QTest::addColumn<int>("nItemType");
    QTest::addColumn<bool>("bWholeGroup");
    QTest::addColumn<QString>("title");

    QTest::newRow("card") << FirmwareCfg::Constants::ITEM_TYPE_CARD << false << QStringLiteral("HDMI-1");
    // Such a write covers the whole group, so the group's name replaces that of the single card.
    QTest::newRow("card of a whole-group write")
        << FirmwareCfg::Constants::ITEM_TYPE_CARD << true << QStringLiteral("HDMI");
    // The whole-group flag is set here too, but a main controller keeps its own name.
    QTest::newRow("main controller") << FirmwareCfg::Constants::ITEM_TYPE_CONTROLLER << true
                                     << QStringLiteral("HDMI-1");
}

void tst_RunStatus::itemTitle()
{
    QFETCH(int, nItemType);
    QFETCH(bool, bWholeGroup);
    QFETCH(QString, title);
    UpDataItem item;
    item.strName = QStringLiteral("HDMI-1");
    item.strGroup = QStringLiteral("HDMI");
    item.nItemType = nItemType;
    item.bWholeGroup = bWholeGroup;
    QCOMPARE(FirmwareCfg::Internal::itemTitle(item), title);
}

QTEST_MAIN(tst_RunStatus)
#include "tst_runstatus.moc"
