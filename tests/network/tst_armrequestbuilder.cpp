/*
 * Checks how ArmRequestBuilder turns a list of upgrade items into the JSON request sent to a
 * device. Three things are covered: the section code of a program type, the grouping of items into
 * cards with their sections, and the choice of those items that a device's fitted cards can take.
 * The tests are driven by tables, with small helpers that make items, name lists and expected
 * documents. Built and expected requests are compared as parsed JSON, and one separate test looks
 * at the written text.
 */
#include <firmwarecfg/logic/armrequestbuilder.h>

#include <QJsonDocument>
#include <QTest>

using namespace FirmwareCfg::Internal;
using namespace KQ::NCDEFINE;

using ProgramTypes = QList<enum_ProgramType>;

// QTest keeps data columns in QVariant, which can hold these types only once they are declared as
// metatypes.
Q_DECLARE_METATYPE(FirmwareCfg::Internal::UpDataItem)
Q_DECLARE_METATYPE(std::vector<FirmwareCfg::Internal::stSlot>)

namespace {

UpDataItem item(const char *kind, int nPos, int nModelId, const ProgramTypes &types)
{
    UpDataItem entry;
    // The name joins kind and position, so item("InPut", 1, ...) is called "InPut 1"; fittedTo()
    // compares items by these names.
    entry.strName = QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(nPos);
    entry.strKind = QLatin1String(kind);
    entry.nPos = nPos;
    entry.nModelId = nModelId;
    entry.listType = types;
    return entry;
}

QStringList names(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QLatin1String(text));
    return list;
}

// The request document with the settings every request carries and the given groups.
QJsonDocument request(const char *groups)
{
    // The object is left open here and closed after groups, so groups must be empty or begin with
    // a comma. The device id 7 has to match the one build() passes to the builder.
    return QJsonDocument::fromJson(
        QByteArray(
            R"([{"deviceId": 7, "upgradeType": 1, "filePath": "", "reboot": 1, "deleteUpgradeFile": 1)")
        + groups + "}]");
}

} // namespace

class tst_ArmRequestBuilder : public QObject
{
    Q_OBJECT

private slots:
    void sectionCode_data();
    void sectionCode();
    void build_data();
    void build();
    void buildWritesIndentedText();
    void fittedTo_data();
    void fittedTo();
};

void tst_ArmRequestBuilder::sectionCode_data()
{
    QTest::addColumn<enum_ProgramType>("type");
    QTest::addColumn<int>("nCode");

    // The codes are written in hex here and appear in decimal in the JSON of build_data(): 0x11 is
    // 17 there, 0x21 is 33 and 0x51 is 81.
    QTest::newRow("MCU") << en_Mcu << 0x11;
    QTest::newRow("Back-MCU") << en_Back_mcu << 0x14;
    QTest::newRow("ImageLib") << en_ImageData << 0x31;
    QTest::newRow("FontLib") << en_FontData << 0x41;
    QTest::newRow("FPGA") << en_FPGA << 0x21;
    QTest::newRow("FPGA-A") << en_FPGA_A << 0x22;
    QTest::newRow("FPGA-B") << en_FPGA_B << 0x23;
    QTest::newRow("ARM") << en_ARM << 0x51;
    QTest::newRow("Back-FPGA") << en_Back_FPGA << 0x24;
    QTest::newRow("MCU-Core") << en_MCU_Core << 0x12;
    // A type without a section gives 0 and not an error; build() then sends that 0, as a row
    // further down shows.
    QTest::newRow("no section for a loader-only type") << en_FPGA_8028 << 0;
    QTest::newRow("no section for the unknown type") << en_Unkanwn << 0;
}

void tst_ArmRequestBuilder::sectionCode()
{
    QFETCH(enum_ProgramType, type);
    QFETCH(int, nCode);
    QCOMPARE(ArmRequestBuilder::sectionCode(type), nCode);
}

void tst_ArmRequestBuilder::build_data()
{
    QTest::addColumn<QList<UpDataItem>>("runList");
    QTest::addColumn<QJsonDocument>("expected");

    // One item becomes two cards: en_Back_FPGA (36) and en_Back_mcu (20) go to the backplane,
    // en_ARM (81) and en_FPGA (33) to the main controller. Within each card the sections keep the
    // order of the item's type list.
    QTest::newRow("main controller split into backplane and main controller")
        << QList<UpDataItem> {item("MainController", 0, 0x3101, {en_ARM, en_FPGA, en_Back_FPGA, en_Back_mcu})}
        << request(R"(, "backPlane": [{"slotId": 0, "modelId": 12546, "sections":
                        [{"code": 36, "timeout": 60}, {"code": 20, "timeout": 60}]}],
                     "mainControl": [{"slotId": 0, "modelId": 12545, "sections":
                        [{"code": 81, "timeout": 60}, {"code": 33, "timeout": 60}]}])");
    // The item's own model is 1, yet 12545 (0x3101) is expected: for this kind the model comes
    // from the builder's constructor, not from the item. A group that would get no section is left
    // out whole.
    QTest::newRow("main controller without backplane parts")
        << QList<UpDataItem> {item("MainController", 0, 1, {en_FPGA})}
        << request(
               R"(, "mainControl": [{"slotId": 0, "modelId": 12545, "sections": [{"code": 33, "timeout": 60}]}])");
    QTest::newRow("backplane parts only")
        << QList<UpDataItem> {item("MainController", 0, 1, {en_Back_mcu})}
        << request(
               R"(, "backPlane": [{"slotId": 0, "modelId": 12546, "sections": [{"code": 20, "timeout": 60}]}])");
    QTest::newRow("main controller item keeps its slot for both cards")
        << QList<UpDataItem> {item("MainController", 2, 1, {en_Back_FPGA, en_ARM})}
        << request(
               R"(, "backPlane": [{"slotId": 2, "modelId": 12546, "sections": [{"code": 36, "timeout": 60}]}],
                     "mainControl": [{"slotId": 2, "modelId": 12545, "sections": [{"code": 81, "timeout": 60}]}])");
    // Other cards carry the item's own model: 0x2A is sent as 42.
    QTest::newRow("input card") << QList<UpDataItem> {item("InPut", 3, 0x2A, {en_Mcu, en_FPGA})}
                                << request(R"(, "inputCard": [{"slotId": 3, "modelId": 42, "sections":
                        [{"code": 17, "timeout": 60}, {"code": 33, "timeout": 60}]}])");
    // Items of one kind share one array, and equal models are not merged; the slot keeps the two
    // cards apart.
    QTest::newRow("cards of one model each get a card")
        << QList<UpDataItem> {item("OutPut", 4, 0x4A, {en_FPGA_A}), item("OutPut", 5, 0x4A, {en_FPGA_B})}
        << request(
               R"(, "outputCard": [{"slotId": 4, "modelId": 74, "sections": [{"code": 34, "timeout": 60}]},
                                       {"slotId": 5, "modelId": 74, "sections": [{"code": 35, "timeout": 60}]}])");
    QTest::newRow("a type without a section is sent as code 0")
        << QList<UpDataItem> {item("InPut", 1, 0x2A, {en_WebData})}
        << request(
               R"(, "inputCard": [{"slotId": 1, "modelId": 42, "sections": [{"code": 0, "timeout": 60}]}])");
    // The "sections" key is absent here, not an empty array.
    QTest::newRow("an item without types is a card without sections") << QList<UpDataItem> {
        item("InPut", 1, 0x2A, {})} << request(R"(, "inputCard": [{"slotId": 1, "modelId": 42}])");
    // Root has no group in the request, and skipping it must not stop the items after it.
    QTest::newRow("an unknown kind is left out")
        << QList<UpDataItem> {item("Root", 0, 0, {en_Mcu}), item("OutPut", 4, 0x4A, {en_Mcu})}
        << request(
               R"(, "outputCard": [{"slotId": 4, "modelId": 74, "sections": [{"code": 17, "timeout": 60}]}])");
    QTest::newRow("empty run list") << QList<UpDataItem> {} << request("");
}

void tst_ArmRequestBuilder::build()
{
    QFETCH(QList<UpDataItem>, runList);
    QFETCH(QJsonDocument, expected);
    // A mistake in a row's JSON text parses to a null document; it is caught here and not reported
    // as a fault of the builder.
    QVERIFY(!expected.isNull());

    // The first id is the main controller's model (12545), the second the backplane's (12546).
    const ArmRequestBuilder builder(0x3101, 0x3102);
    // Passing both sides through QJsonDocument makes spacing and the order of keys irrelevant,
    // while the order of cards and sections in their arrays still counts.
    const QJsonDocument built = QJsonDocument::fromJson(builder.build(runList, 7));
    QCOMPARE(built.toJson(QJsonDocument::Compact), expected.toJson(QJsonDocument::Compact));
}

void tst_ArmRequestBuilder::buildWritesIndentedText()
{
    // The parsed comparison in build() cannot see layout, so the raw text is checked here for its
    // line breaks and four-space indent.
    const QByteArray text = ArmRequestBuilder(1, 2).build({item("InPut", 0, 0x2A, {en_Mcu})}, 2);
    QVERIFY2(text.startsWith("[\n    {\n"), text.constData());
}

void tst_ArmRequestBuilder::fittedTo_data()
{
    QTest::addColumn<std::vector<stSlot>>("deviceSlots");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QStringList>("missing");

    QTest::newRow("the same cards") << std::vector<stSlot> {{0, 0x2A, 2, 1}, {1, 0x2A, 2, 1}, {4, 0x4A, 3, 1}}
                                    << names({"MainController 0", "InPut 0", "InPut 1", "OutPut 4"})
                                    << QStringList {};
    QTest::newRow("no second input card")
        << std::vector<stSlot> {{0, 0x2A, 2, 1}, {4, 0x4A, 3, 1}}
        << names({"MainController 0", "InPut 0", "OutPut 4"}) << names({"InPut 1"});
    // The slot is filled, but with model 0x3A where the item wants 0x4A, so slot and model must
    // both agree.
    QTest::newRow("another model in the slot")
        << std::vector<stSlot> {{0, 0x2A, 2, 1}, {1, 0x2A, 2, 1}, {4, 0x3A, 3, 1}}
        << names({"MainController 0", "InPut 0", "InPut 1"}) << names({"OutPut 4"});
    // Slot 1 differs from the first row only in its last value, 0 in place of 1; a card that is
    // listed but offline counts as missing.
    QTest::newRow("an offline card") << std::vector<stSlot> {{0, 0x2A, 2, 1}, {1, 0x2A, 2, 0},
        {4, 0x4A, 3, 1}} << names({"MainController 0", "InPut 0", "OutPut 4"})
                                     << names({"InPut 1"});
    // The main controller is taken although no slot lists it, as in the rows above: it is not
    // looked up among the cards.
    QTest::newRow("no cards at all") << std::vector<stSlot> {} << names({"MainController 0"})
                                     << names({"InPut 0", "InPut 1", "OutPut 4"});
}

// A device of the same model with other cards fitted is sent sections only for the cards it has.
void tst_ArmRequestBuilder::fittedTo()
{
    QFETCH(std::vector<stSlot>, deviceSlots);
    QFETCH(QStringList, taken);
    QFETCH(QStringList, missing);
    // Taken and missing names of a row together make up these four items, and each list keeps the
    // order given here.
    const QList<UpDataItem> runList {item("MainController", 0, 0x3101, {en_ARM}),
        item("InPut", 0, 0x2A, {en_Mcu}), item("InPut", 1, 0x2A, {en_Mcu, en_FPGA}),
        item("OutPut", 4, 0x4A, {en_FPGA_A})};
    QStringList missed;
    QStringList fitted;
    for (const UpDataItem &entry : ArmRequestBuilder::fittedTo(runList, deviceSlots, &missed))
        fitted.append(entry.strName);
    QCOMPARE(fitted, taken);
    QCOMPARE(missed, missing);
}

QTEST_GUILESS_MAIN(tst_ArmRequestBuilder)
#include "tst_armrequestbuilder.moc"
