/*
 * Checks how display texts are taken from a firmware version record: the formatting of one raw
 * text, the components of the main controller in two layouts, and those of input and output cards.
 * The lookup rows all read the same record(), so a wrong index shows up as the name of another
 * field. A lookup can miss in two ways: a name that the layout or card type does not have gives no
 * value, while a card absent from the record gives "Unknown" texts. cards() therefore finds the
 * card first and then asks for its own text and its component's.
 */
#include <firmwarecfg/logic/versiontexts.h>

#include <QtTest>

using FirmwareCfg::Internal::VersionText;
using FirmwareCfg::Internal::VersionTexts;
using Layout = VersionTexts::MainLayout;
using Match = VersionTexts::Match;

// QTest columns hold these enums as QVariant values, which needs both types declared as
// meta-types.
Q_DECLARE_METATYPE(VersionTexts::MainLayout)
Q_DECLARE_METATYPE(VersionTexts::Match)

namespace {

Model::s_VersionPair pair(const char *version, const char *brief)
{
    return {version, brief};
}

// One record for every row: each text names where it sits.
Model::s_FirmwareVersion record()
{
    Model::s_FirmwareVersion record;
    record.mainControl.version = "2.0";
    record.mainControl.brief = "main";
    record.mainControl.pairs[0] = pair("mc1", "MC1");
    record.mainControl.pairs[1] = pair("mc2", "MC2");
    record.mainControl.pairs[2] = pair("mc3", "MC3");
    record.mainControl.pairs[3] = pair("mc4", "MC4");
    record.backplane.pairs[0] = pair("bp1", "BP1");
    // The brief is left empty on purpose of the lookup rows for this pair: they expect version
    // "Vbp2" beside brief "Unknown", so each text falls back on its own.
    record.backplane.pairs[1] = pair("bp2", "");

    // Both input entries get the same model and position, so a lookup has two candidates and the
    // Match argument decides between them.
    Model::s_InputCardVersion input;
    input.modelId = 0x1A;
    input.pos = 2;
    input.version = "first";
    input.pairs[0] = pair("in1", "IN1");
    input.pairs[1] = pair("in2", "IN2");
    record.inputCards.push_back(input);
    // push_back() stored a copy, so these changes do not reach the first entry. What is not set
    // again carries over: model, position and pairs[1] are the same in both entries.
    input.version = "last";
    input.pairs[0] = pair("in1-last", "IN1 last");
    record.inputCards.push_back(input);

    Model::s_OutputCardVersion output;
    output.modelId = 0x784C;
    output.pos = 9;
    output.version = "out";
    output.brief = "fibre";
    // Gives "out1" to "out4" for pairs 0 to 3, which the output rows expect under MCU, MCU-Core,
    // FPGA-A and FPGA-B in that order.
    for (int i = 0; i < 4; ++i)
        output.pairs[i] = pair(qPrintable(QStringLiteral("out%1").arg(i + 1)), "");
    record.outputCards.push_back(output);
    return record;
}

} // namespace

class tst_VersionTexts : public QObject
{
    Q_OBJECT

private slots:
    void formats_data();
    void formats();
    void mainComponent_data();
    void mainComponent();
    void cards_data();
    void cards();
};

void tst_VersionTexts::formats_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("brief");
    // Only the version text gets a "V" in front; the brief is passed on as it is.
    QTest::newRow("set") << QByteArray("3.0.4") << QStringLiteral("V3.0.4") << QStringLiteral("3.0.4");
    // The fallback replaces the whole text, so it reads "Unknown" and not "VUnknown".
    QTest::newRow("empty") << QByteArray() << QStringLiteral("Unknown") << QStringLiteral("Unknown");
    // The explicit length keeps the zero byte and the tail in the array: 3 + 1 + 4 = 8 bytes.
    // Without it the constructor would stop at the zero and the row would test nothing special.
    QTest::newRow("ends at the first zero byte")
        << QByteArray("1.2\0junk", 8) << QStringLiteral("V1.2") << QStringLiteral("1.2");
    // Cutting at the zero leaves nothing, which must end up like the empty text although two bytes
    // came in.
    QTest::newRow("zero byte first") << QByteArray("\0x", 2) << QStringLiteral("Unknown")
                                     << QStringLiteral("Unknown");
    // The byte 0xe4 followed by "r" is not valid UTF-8, so decoding the text that way would lose
    // the letter.
    QTest::newRow("Latin-1") << QByteArray("K\xe4rte") << QStringLiteral("VK\u00e4rte")
                             << QStringLiteral("K\u00e4rte");
    // If the text went through a further QString::arg() call, its "%1" would be taken as a
    // placeholder and replaced.
    QTest::newRow("placeholders stay text")
        << QByteArray("%1") << QStringLiteral("V%1") << QStringLiteral("%1");
}

void tst_VersionTexts::formats()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, version);
    QFETCH(QString, brief);
    // toStdString() copies by length, so zero bytes inside the text reach the functions under
    // test.
    const std::string raw = text.toStdString();
    QCOMPARE(VersionTexts::versionText(raw), version);
    QCOMPARE(VersionTexts::briefText(raw), brief);
}

void tst_VersionTexts::mainComponent_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version"); // empty: the layout has no such component
    QTest::addColumn<QString>("brief");

    QTest::newRow("MCU") << Layout::Standard << "MCU"
                         << "Vmc1"
                         << "MC1";
    // ImageLib is pairs[1] and FontLib pairs[2], whereas the standard list in the upgrade
    // component tests names FontLib first. A component must be looked up by name, not by its place
    // in that list.
    QTest::newRow("ImageLib") << Layout::Standard << "ImageLib"
                              << "Vmc2"
                              << "MC2";
    QTest::newRow("FontLib") << Layout::Standard << "FontLib"
                             << "Vmc3"
                             << "MC3";
    QTest::newRow("standard FPGA is the backplane's") << Layout::Standard << "FPGA"
                                                      << "Vbp2"
                                                      << "Unknown";
    QTest::newRow("standard Back-MCU") << Layout::Standard << "Back-MCU"
                                       << "Vbp1"
                                       << "BP1";
    QTest::newRow("standard has no ARM") << Layout::Standard << "ARM"
                                         << ""
                                         << "";
    QTest::newRow("ARM") << Layout::Arm << "ARM"
                         << "Vmc1"
                         << "MC1";
    // The same name has a different source in each layout: FPGA is the backplane's pairs[1] in
    // Standard and the main control's pairs[3] in Arm, where the backplane's pair is called
    // Back-FPGA instead.
    QTest::newRow("ARM FPGA is MC4") << Layout::Arm << "FPGA"
                                     << "Vmc4"
                                     << "MC4";
    QTest::newRow("Back-FPGA") << Layout::Arm << "Back-FPGA"
                               << "Vbp2"
                               << "Unknown";
    QTest::newRow("ARM Back-MCU") << Layout::Arm << "Back-MCU"
                                  << "Vbp1"
                                  << "BP1";
    QTest::newRow("ARM has no MCU") << Layout::Arm << "MCU"
                                    << ""
                                    << "";
    // Case matters: "mcu" does not find the MCU.
    QTest::newRow("names are exact") << Layout::Standard << "mcu"
                                     << ""
                                     << "";
}

void tst_VersionTexts::mainComponent()
{
    QFETCH(Layout, layout);
    QFETCH(QString, name);
    QFETCH(QString, version);
    QFETCH(QString, brief);
    const std::optional<VersionText> texts = VersionTexts::mainComponent(record(), layout, name);
    // An empty expected version stands for "no value". It cannot be confused with a real result,
    // because an empty source text is shown as "Unknown".
    QCOMPARE(texts.has_value(), !version.isEmpty());
    if (texts) {
        QCOMPARE(texts->version, version);
        QCOMPARE(texts->brief, brief);
    }
    // The controller's own texts depend on neither layout nor name, so they are the same for every
    // row.
    const VersionText own = VersionTexts::mainController(record());
    QCOMPARE(own.version, QStringLiteral("V2.0"));
    QCOMPARE(own.brief, QStringLiteral("main"));
}

void tst_VersionTexts::cards_data()
{
    QTest::addColumn<bool>("bInput");
    QTest::addColumn<int>("modelId");
    QTest::addColumn<int>("pos");
    QTest::addColumn<Match>("match");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("own"); // the entry's version
    QTest::addColumn<QString>("component"); // version, or empty when the name has no source

    QTest::newRow("input, first of two") << true << 0x1A << 2 << Match::First << "MCU"
                                         << "Vfirst"
                                         << "Vin1";
    // The second entry differs from the first in version and pairs[0], so both expected texts show
    // which entry was taken.
    QTest::newRow("input, last of two") << true << 0x1A << 2 << Match::Last << "MCU"
                                        << "Vlast"
                                        << "Vin1-last";
    QTest::newRow("input FPGA") << true << 0x1A << 2 << Match::First << "FPGA"
                                << "Vfirst"
                                << "Vin2";
    // The card itself is found, hence "Vfirst", but the name belongs to output cards and gives no
    // value.
    QTest::newRow("input has no FPGA-A") << true << 0x1A << 2 << Match::First << "FPGA-A"
                                         << "Vfirst"
                                         << "";
    // MCU is a valid name for an input card, so a missing card yields a value reading "Unknown"
    // rather than no value.
    QTest::newRow("input at another slot") << true << 0x1A << 3 << Match::First << "MCU"
                                           << "Unknown"
                                           << "Unknown";
    // The position matches but the model does not; a card must match in both.
    QTest::newRow("input of another model") << true << 0x1B << 2 << Match::Last << "MCU"
                                            << "Unknown"
                                            << "Unknown";
    QTest::newRow("output MCU") << false << 0x784C << 9 << Match::First << "MCU"
                                << "Vout"
                                << "Vout1";
    QTest::newRow("output MCU-Core") << false << 0x784C << 9 << Match::First << "MCU-Core"
                                     << "Vout"
                                     << "Vout2";
    QTest::newRow("output FPGA-A") << false << 0x784C << 9 << Match::Last << "FPGA-A"
                                   << "Vout"
                                   << "Vout3";
    QTest::newRow("output FPGA-B") << false << 0x784C << 9 << Match::Last << "FPGA-B"
                                   << "Vout"
                                   << "Vout4";
    // Plain FPGA exists only on input cards; an output card knows FPGA-A and FPGA-B.
    QTest::newRow("output has no FPGA") << false << 0x784C << 9 << Match::Last << "FPGA"
                                        << "Vout"
                                        << "";
    // Model 0x1A at position 2 exists among the input cards alone, and the output lookup does not
    // search those.
    QTest::newRow("input entries are not outputs") << false << 0x1A << 2 << Match::First << "MCU"
                                                   << "Unknown"
                                                   << "Unknown";
}

void tst_VersionTexts::cards()
{
    QFETCH(bool, bInput);
    QFETCH(int, modelId);
    QFETCH(int, pos);
    QFETCH(Match, match);
    QFETCH(QString, name);
    QFETCH(QString, own);
    QFETCH(QString, component);
    // Declared ahead of the branches because each card type has its own lookup functions, while
    // the comparisons below are shared.
    VersionText texts;
    std::optional<VersionText> componentTexts;
    if (bInput) {
        const auto card = VersionTexts::findInputCard(record(), modelId, pos, match);
        texts = VersionTexts::inputCard(card);
        componentTexts = VersionTexts::inputComponent(card, name);
    } else {
        const auto card = VersionTexts::findOutputCard(record(), modelId, pos, match);
        texts = VersionTexts::outputCard(card);
        componentTexts = VersionTexts::outputComponent(card, name);
    }
    QCOMPARE(texts.version, own);
    // Checked before the text is read: QCOMPARE returns from the function on a mismatch, so an
    // unexpected missing value cannot slip past the condition below.
    QCOMPARE(componentTexts.has_value(), !component.isEmpty());
    if (componentTexts)
        QCOMPARE(componentTexts->version, component);
}

QTEST_APPLESS_MAIN(tst_VersionTexts)
#include "tst_versiontexts.moc"
