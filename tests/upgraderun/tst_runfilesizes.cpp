/*
 * Checks the byte arithmetic behind a run's progress. RunFileSizes takes the sizes per item and
 * file plus a total, and from a position (item, file, bytes sent of that file) gives the bytes
 * sent so far and their share of the total.
 */
#include <firmwarecfg/logic/runfilesizes.h>

#include <QTest>

using FirmwareCfg::Internal::RunFileSizes;

using SizeMap = QMap<int, QMap<int, int>>;
// The outer key is the item index, the inner one the file index, the value the size in bytes. The
// alias is needed because the commas of the full type would split the macro's arguments.
Q_DECLARE_METATYPE(SizeMap)

class tst_RunFileSizes : public QObject
{
    Q_OBJECT

private slots:
    void itemLengths();
    void percent_data();
    void percent();
};

void tst_RunFileSizes::itemLengths()
{
    // Item 0 gives 1000 + 3000, item 2 has no files and gives 0, and the absent item 1 stays
    // absent. Item 3 passes 32 bits, so the sum must be made in 64.
    const RunFileSizes sizes(
        {{0, {{0, 1000}, {1, 3000}}}, {2, {}}, {3, {{0, 2147483647}, {1, 2147483647}}}}, 0);
    QCOMPARE(sizes.itemLengths(), (QMap<int, qint64> {{0, 4000}, {2, 0}, {3, 4294967294LL}}));
}

void tst_RunFileSizes::percent_data()
{
    QTest::addColumn<SizeMap>("fileSizes");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("currentItem");
    QTest::addColumn<int>("fileIndex");
    QTest::addColumn<int>("sent");
    QTest::addColumn<qint64>("sentLength");
    QTest::addColumn<double>("percent");

    const SizeMap twoItems = {{0, {{0, 1000}}}, {1, {{0, 1000}, {1, 2000}}}};
    QTest::newRow("first file of the first item")
        << twoItems << qint64(4000) << 0 << 0 << 400 << qint64(400) << 10.0;
    // Item 0 gives 1000, the first file of item 1 another 1000, and 500 are sent: 2500 / 4000 is
    // 62.5 %.
    QTest::newRow("second item, its second file")
        << twoItems << qint64(4000) << 1 << 1 << 500 << qint64(2500) << 62.5;
    QTest::newRow("the run's end") << twoItems << qint64(4000) << 1 << 1 << 2000 << qint64(4000) << 100.0;
    // Item 1 is missing and adds nothing: (1000 + 100) / 2000 is 55 %.
    QTest::newRow("an item the loader had no sizes for")
        << SizeMap {{0, {{0, 1000}}}, {2, {{0, 1000}}}} << qint64(2000) << 2 << 0 << 100 << qint64(1100)
        << 55.0;
    // A total of 0 must give 0 %, not a division by zero.
    QTest::newRow("a run without bytes") << SizeMap {} << qint64(0) << 0 << 0 << 0 << qint64(0) << 0.0;
    QTest::newRow("beyond 32 bits") << SizeMap {{0, {{0, 2147483647}}}, {1, {{0, 2147483647}}}}
                                    << qint64(4294967294LL) << 1 << 0 << 2147483647 << qint64(4294967294LL)
                                    << 100.0;
}

void tst_RunFileSizes::percent()
{
    QFETCH(SizeMap, fileSizes);
    QFETCH(qint64, total);
    QFETCH(int, currentItem);
    QFETCH(int, fileIndex);
    QFETCH(int, sent);
    QFETCH(qint64, sentLength);
    QFETCH(double, percent);
    const RunFileSizes sizes(fileSizes, total);
    QCOMPARE(sizes.sentLength(currentItem, fileIndex, sent), sentLength);
    QCOMPARE(sizes.percent(currentItem, fileIndex, sent), percent);
}

QTEST_APPLESS_MAIN(tst_RunFileSizes)
#include "tst_runfilesizes.moc"
