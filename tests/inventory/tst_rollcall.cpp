/*
 * Checks a report of versions before and after an update: the two verdicts an entry derives from
 * its three version texts, and the CSV and JSON a RollCall writes from its entries. entry() is
 * table-driven and builds one Entry per row. records() appends two entries and expects both
 * outputs to keep the order of appending.
 */
#include <firmwarecfg/logic/rollcall.h>

#include <QJsonObject>
#include <QtTest>

using FirmwareCfg::Internal::RollCall;

class tst_RollCall : public QObject
{
    Q_OBJECT

private slots:
    void entry_data();
    void entry();
    void records();
};

void tst_RollCall::entry_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("package");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("packageVersion");

    // The device text carries a "V" and the package text does not, so "V2.1.0" has to match
    // "2.1.0" here.
    QTest::newRow("written") << "V2.0.3"
                             << "V2.1.0"
                             << "2.1.0" << true << true;
    QTest::newRow("did not change") << "V1.4.0"
                                    << "V1.4.0"
                                    << "1.4.0" << false << true;
    // The two verdicts are independent: this row is as unchanged as the one above, but "V3.0.1" is
    // not the package's "3.1.0".
    QTest::newRow("kept the old one") << "V3.0.1"
                                      << "V3.0.1"
                                      << "3.1.0" << false << false;
    QTest::newRow("something else") << "V3.0.1"
                                    << "V3.0.9"
                                    << "3.1.0" << true << false;
    // Neither text holds a version number, and two such texts do not count as a match.
    QTest::newRow("package holds no version") << "Unknown"
                                              << "Unknown"
                                              << "" << false << false;
}

void tst_RollCall::entry()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, package);
    QFETCH(bool, changed);
    QFETCH(bool, packageVersion);
    const RollCall::Entry entry {
        {QStringLiteral("Main Controller"), QStringLiteral("MCU")}, before, after, package};
    QCOMPARE(entry.changed(), changed);
    QCOMPARE(entry.isPackageVersion(), packageVersion);
}

// A field with a separator or quote is quoted, so that the CSV reads back into the same columns.
void tst_RollCall::records()
{
    RollCall rollCall;
    rollCall.append({{QStringLiteral("Main Controller"), QStringLiteral("MCU")}, QStringLiteral("V2.0.3"),
        QStringLiteral("V2.1.0"), QStringLiteral("2.1.0")});
    rollCall.append({{QStringLiteral("Input, \"A\""), QStringLiteral("In1"), QStringLiteral("FPGA")},
        QStringLiteral("V1.0"), QStringLiteral("V1.0"), QStringLiteral("1.0")});

    // The path parts are joined with a slash before quoting, so the whole path is one quoted field
    // and each quote inside it is doubled. Every line ends in CR LF, the last one included.
    QCOMPARE(rollCall.toCsv(),
        QByteArray("path,before,after,package,changed\r\n"
                   "Main Controller/MCU,V2.0.3,V2.1.0,2.1.0,true\r\n"
                   "\"Input, \"\"A\"\"/In1/FPGA\",V1.0,V1.0,1.0,false\r\n"));
    const QJsonArray json = rollCall.toJson();
    QCOMPARE(json.size(), 2);
    QCOMPARE(json.at(0).toObject(),
        (QJsonObject {
            {QStringLiteral("path"), QJsonArray {QStringLiteral("Main Controller"), QStringLiteral("MCU")}},
            {QStringLiteral("before"), QStringLiteral("V2.0.3")},
            {QStringLiteral("after"), QStringLiteral("V2.1.0")},
            {QStringLiteral("package"), QStringLiteral("2.1.0")}, {QStringLiteral("changed"), true}}));
    // The default of true makes a missing or non-boolean "changed" fail here instead of passing as
    // false.
    QCOMPARE(json.at(1).toObject().value(QStringLiteral("changed")).toBool(true), false);
}

QTEST_GUILESS_MAIN(tst_RollCall)
#include "tst_rollcall.moc"
