/*
 * Checks how the progress document of an upgrade is matched with one item of the run list, and how
 * its first failure is found. JSON text is parsed into an ArmUpdataProgress, which is handed to
 * the static functions of ArmItemProgress. Sections are compared as short strings, so both their
 * values and their order count. The tests share the constant device document and change nothing in
 * it.
 */
#include <firmwarecfg/logic/armitemprogress.h>

#include <QJsonDocument>
#include <QTest>

using namespace FirmwareCfg::Internal;
using namespace KQ::NCDEFINE;

namespace {

ArmUpdataProgress progressOf(const char *groups)
{
    // The groups are pasted behind the "result" member, so they have to be empty or begin with a
    // comma. Text that does not parse gives an empty array here and no error of its own, so a
    // typing mistake in a row shows up only as missing sections.
    ArmUpdataProgress progress;
    progress.fromJsonArray(
        QJsonDocument::fromJson(QByteArray(R"([{"deviceId": 2, "result": 1)") + groups + "}]").array());
    return progress;
}

// "type:code:rate:result" of each reported section.
QStringList texts(const QList<ArmItemProgress::Section> &sections)
{
    QStringList result;
    // The code is written in base 16 while the documents give it in decimal: 81 appears as 51 and
    // 33 as 21. Type, rate and result stay decimal.
    for (const ArmItemProgress::Section &section : sections)
        result.append(QStringLiteral("%1:%2:%3:%4")
                          .arg(int(section.type))
                          .arg(section.code, 0, 16)
                          .arg(section.rate)
                          .arg(section.result));
    return result;
}

// A device with a main controller, a backplane, input cards in slots 0 and 1 and an output card
// in slot 4, part-way through.
const char *const device = R"(,
    "mainControl": [{"slotId": 0, "modelId": 12545, "sections": [{"code": 81, "rate": 100, "result": 0},
                                                                 {"code": 33, "rate": 40, "result": 2}]}],
    "backPlane": [{"slotId": 0, "modelId": 12546, "sections": [{"code": 36, "rate": 100, "result": 0},
                                                               {"code": 20, "rate": 100, "result": 0}]}],
    "inputCard": [{"slotId": 0, "modelId": 42, "sections": [{"code": 17, "rate": 30, "result": -3}]},
                  {"slotId": 1, "modelId": 42, "sections": [{"code": 17, "rate": 0, "result": 0},
                                                            {"code": 33, "rate": 0, "result": 0}]}],
    "outputCard": [{"slotId": 4, "modelId": 74, "sections": [{"code": 34, "rate": 10, "result": -5}]}])";

} // namespace

class tst_ArmItemProgress : public QObject
{
    Q_OBJECT

private slots:
    void sectionsOf_data();
    void sectionsOf();
    void firstFailure_data();
    void firstFailure();
};

void tst_ArmItemProgress::sectionsOf_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("nPos");
    QTest::addColumn<QList<enum_ProgramType>>("types");
    QTest::addColumn<QStringList>("sections");

    // An item of this kind draws on two groups: codes 81 and 33 come from mainControl, 36 and 20
    // from backPlane. They are listed in the order of the item's types.
    QTest::newRow("main controller with the backplane's parts")
        << QStringLiteral("MainController") << 0
        << QList<enum_ProgramType> {en_ARM, en_FPGA, en_Back_FPGA, en_Back_mcu}
        << QStringList {QStringLiteral("16:51:100:0"), QStringLiteral("13:21:40:2"),
               QStringLiteral("17:24:100:0"), QStringLiteral("1:14:100:0")};
    // The document reports code 81 before 33, but the item names en_FPGA first, so 33 leads the
    // result.
    QTest::newRow("sections follow the item's type order")
        << QStringLiteral("MainController") << 0 << QList<enum_ProgramType> {en_FPGA, en_ARM}
        << QStringList {QStringLiteral("13:21:40:2"), QStringLiteral("16:51:100:0")};
    QTest::newRow("only the item's own types")
        << QStringLiteral("MainController") << 0 << QList<enum_ProgramType> {en_Back_mcu}
        << QStringList {QStringLiteral("1:14:100:0")};
    // Only backPlane is searched for this kind. en_ARM therefore adds nothing, although
    // mainControl reports a section for it, and code 20 is absent because the item does not ask
    // for en_Back_mcu.
    QTest::newRow("backplane alone") << QStringLiteral("Backplane") << 0
                                     << QList<enum_ProgramType> {en_Back_FPGA, en_ARM}
                                     << QStringList {QStringLiteral("17:24:100:0")};
    QTest::newRow("input card by its slot")
        << QStringLiteral("InPut") << 1 << QList<enum_ProgramType> {en_Mcu, en_FPGA}
        << QStringList {QStringLiteral("0:11:0:0"), QStringLiteral("13:21:0:0")};
    // Slot 0 reports code 17 alone, so en_FPGA yields no entry instead of an empty one. The
    // negative result is passed on unchanged.
    QTest::newRow("failed section") << QStringLiteral("InPut") << 0
                                    << QList<enum_ProgramType> {en_Mcu, en_FPGA}
                                    << QStringList {QStringLiteral("0:11:30:-3")};
    QTest::newRow("output card") << QStringLiteral("OutPut") << 4 << QList<enum_ProgramType> {en_FPGA_A}
                                 << QStringList {QStringLiteral("14:22:10:-5")};
    QTest::newRow("a slot the document does not report")
        << QStringLiteral("OutPut") << 5 << QList<enum_ProgramType> {en_FPGA_A} << QStringList {};
    // Slot 4 is reported, with a section for this very type, but under outputCard. The kind
    // selects the group before the slot is compared.
    QTest::newRow("an input item is not matched with output cards")
        << QStringLiteral("InPut") << 4 << QList<enum_ProgramType> {en_FPGA_A} << QStringList {};
    QTest::newRow("unknown kind") << QStringLiteral("Root") << 0 << QList<enum_ProgramType> {en_Mcu}
                                  << QStringList {};
}

void tst_ArmItemProgress::sectionsOf()
{
    QFETCH(QString, kind);
    QFETCH(int, nPos);
    QFETCH(QList<enum_ProgramType>, types);
    QFETCH(QStringList, sections);
    UpDataItem item;
    item.strKind = kind;
    item.nPos = nPos;
    item.listType = types;

    QCOMPARE(texts(ArmItemProgress::sectionsOf(item, progressOf(device))), sections);
}

void tst_ArmItemProgress::firstFailure_data()
{
    QTest::addColumn<QByteArray>("groups");
    QTest::addColumn<int>("nResult");

    // The main controller's result of 2 is passed over, and the input card's -3 is met before the
    // output card's -5.
    QTest::newRow("first in document order") << QByteArray(device) << -3;
    // The text names inputCard first, yet -7 is expected: the groups are searched in a fixed
    // order, not in the order they are written. The missing model and rate do not matter to the
    // search.
    QTest::newRow("the backplane comes before the cards")
        << QByteArray(R"(, "inputCard": [{"slotId": 0, "sections": [{"code": 17, "result": -3}]}],
                        "backPlane": [{"slotId": 0, "sections": [{"code": 20, "result": -7}]}])")
        << -7;
    QTest::newRow("sections being written have not failed")
        << QByteArray(R"(, "outputCard": [{"slotId": 4, "sections": [{"code": 17, "result": 2}]}])") << 0;
    // Zero stands for no failure. The document's own "result" of 1 is not taken for one.
    QTest::newRow("no sections") << QByteArray() << 0;
}

void tst_ArmItemProgress::firstFailure()
{
    QFETCH(QByteArray, groups);
    QFETCH(int, nResult);
    QCOMPARE(ArmItemProgress::firstFailure(progressOf(groups.constData())), nResult);
}

QTEST_GUILESS_MAIN(tst_ArmItemProgress)
#include "tst_armitemprogress.moc"
