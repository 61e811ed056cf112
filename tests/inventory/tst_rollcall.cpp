/*
 * Pins down how a roll call entry derives its state from two version readings, the package's
 * version and two flags, and how a list of entries is exported. Rows from entry_data() reach
 * entry() one at a time, and that test builds a single entry per row and asks it for state(),
 * changed() and isPackageVersion(). The test records() works without a table: it fills one list
 * with three entries and checks the CSV text, the JSON array and the counts per state against
 * them.
 */
#include <firmwarecfg/logic/rollcall.h>

#include <QJsonObject>
#include <QtTest>

using FirmwareCfg::Internal::RollCall;
using State = FirmwareCfg::Internal::LoaderRunVerdict::State;

// Table cells are stored as QVariant, so addColumn and QFETCH can carry a State only once its
// metatype is declared.
Q_DECLARE_METATYPE(State)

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
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("back");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("packageVersion");
    QTest::addColumn<State>("state");

    QTest::newRow("written") << "V2.0.3"
                             << "V2.1.0"
                             << "2.1.0" << true << true << true << true << State::Upgraded;
    // The state compares the later reading with the package, not with the reading before: V1.4.0
    // matches 1.4.0 despite the leading V, so an unchanged card still counts as upgraded.
    QTest::newRow("did not change") << "V1.4.0"
                                    << "V1.4.0"
                                    << "1.4.0" << true << true << false << true << State::Upgraded;
    QTest::newRow("kept the old one") << "V3.0.1"
                                      << "V3.0.1"
                                      << "3.1.0" << true << true << false << false << State::NotChanged;
    // The reading did move from V3.0.1 to V3.0.9, but as the package holds 3.1.0, a third version
    // counts as neither changed nor upgraded.
    QTest::newRow("something else is no change")
        << "V3.0.1"
        << "V3.0.9"
        << "3.1.0" << true << true << false << false << State::NotChanged;
    QTest::newRow("package holds no version") << "Unknown"
                                              << "Unknown"
                                              << "" << true << true << false << false << State::NotRead;
    QTest::newRow("written where the package holds no version")
        << "V1.2.0"
        << "V2.1.0"
        << "" << true << true << true << false << State::NotRead;
    QTest::newRow("no version read back") << "V1.2.0"
                                          << ""
                                          << "2.1.0" << true << true << true << false << State::NotRead;
    QTest::newRow("offline card reads the package's version")
        << "Unknown"
        << "V2.1.0"
        << "2.1.0" << false << true << false << true << State::NotWritten;
    // The back flag outranks the version: V2.1.0 matches the package, but a card that is not back
    // is neither changed nor upgraded.
    QTest::newRow("card not back") << "V2.0.3"
                                   << "V2.1.0"
                                   << "2.1.0" << true << false << false << true << State::NotBack;
}

void tst_RollCall::entry()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, package);
    QFETCH(bool, written);
    QFETCH(bool, back);
    QFETCH(bool, changed);
    QFETCH(bool, packageVersion);
    QFETCH(State, state);
    const RollCall::Entry entry {
        {QStringLiteral("Main Controller"), QStringLiteral("MCU")}, before, after, package, written, back};
    QCOMPARE(entry.state(), state);
    QCOMPARE(entry.changed(), changed);
    QCOMPARE(entry.isPackageVersion(), packageVersion);
}

// A field with a separator or quote is quoted, so that the CSV reads back into the same columns.
void tst_RollCall::records()
{
    RollCall rollCall;
    rollCall.append({{QStringLiteral("Main Controller"), QStringLiteral("MCU")}, QStringLiteral("V2.0.3"),
        QStringLiteral("V2.1.0"), QStringLiteral("2.1.0")});
    // The comma and the quotes sit in one path element, but the quoting covers the whole joined
    // path field, with the inner quotes doubled.
    rollCall.append({{QStringLiteral("Input, \"A\""), QStringLiteral("In1"), QStringLiteral("FPGA")},
        QStringLiteral("V1.0"), QStringLiteral("V1.0"), QStringLiteral("1.0")});
    // Here the trailing false is the written flag; the other two entries leave it out and still
    // come out as upgraded.
    rollCall.append({{QStringLiteral("RJ45 Output"), QStringLiteral("Out3"), QStringLiteral("MCU")},
        QStringLiteral("Unknown"), QStringLiteral("Unknown"), QStringLiteral("2.1.0"), false});

    QCOMPARE(rollCall.toCsv(),
        QByteArray("path,before,after,package,changed,state\r\n"
                   "Main Controller/MCU,V2.0.3,V2.1.0,2.1.0,true,upgraded\r\n"
                   "\"Input, \"\"A\"\"/In1/FPGA\",V1.0,V1.0,1.0,false,upgraded\r\n"
                   "RJ45 Output/Out3/MCU,Unknown,Unknown,2.1.0,false,not written\r\n"));
    const QJsonArray json = rollCall.toJson();
    QCOMPARE(json.size(), 3);
    QCOMPARE(json.at(0).toObject(),
        (QJsonObject {
            {QStringLiteral("path"), QJsonArray {QStringLiteral("Main Controller"), QStringLiteral("MCU")}},
            {QStringLiteral("before"), QStringLiteral("V2.0.3")},
            {QStringLiteral("after"), QStringLiteral("V2.1.0")},
            {QStringLiteral("package"), QStringLiteral("2.1.0")}, {QStringLiteral("changed"), true},
            {QStringLiteral("state"), QStringLiteral("upgraded")}}));
    // The fallback of true makes a missing key fail the check, since an absent value would
    // otherwise read as false too.
    QCOMPARE(json.at(1).toObject().value(QStringLiteral("changed")).toBool(true), false);
    QCOMPARE(json.at(2).toObject().value(QStringLiteral("state")).toString(), QStringLiteral("not written"));
    QCOMPARE(rollCall.count(State::Upgraded), 2);
    QCOMPARE(rollCall.count(State::NotWritten), 1);
}

QTEST_GUILESS_MAIN(tst_RollCall)
#include "tst_rollcall.moc"
