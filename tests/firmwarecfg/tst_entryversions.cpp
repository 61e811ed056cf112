/*
 * Checks the texts that EntryVersions makes from a version record: those of the entry itself,
 * those of named components, and those written onto a tree entry and its children. A case fills a
 * plain record, turns it into an EntryVersions with the static function for its kind, and then
 * asks for texts or has a slot labelled. Labelling hands each text to a callback, so what would be
 * written can be collected without a tree widget. Tree items alone need no window, so a main
 * without a GUI is enough.
 */
#include <firmwarecfg/entryversions.h>

#include <QTest>
#include <QTreeWidgetItem>

#include <memory>

using FirmwareCfg::Internal::EntryVersions;
using FirmwareCfg::Internal::VersionText;
using FirmwareCfg::Internal::VersionTexts;

// The version texts of one slot or controller entry, from the record a device reported: an input
// card whose MCU and FPGA the record names, and an output card whose record is empty.
class tst_EntryVersions : public QObject
{
    Q_OBJECT

private slots:
    void componentsInTheirOrder_data();
    void componentsInTheirOrder();
    void labelWritesTheEntryAndEveryChildWithASource();
    void labelWithoutAnEntryWritesNothing();
    void mainControllerOutlivesTheRecord();

private:
    static Model::s_InputCardVersion inputCard();
    static EntryVersions cardVersions(const QString &kind);
};

// pairs[0] is the source of MCU and pairs[1] that of FPGA, each a version and a brief. Versions
// are stored without the leading V that the texts carry: 2.0 becomes V2.0.
Model::s_InputCardVersion tst_EntryVersions::inputCard()
{
    Model::s_InputCardVersion card;
    card.version = "1.2";
    card.brief = "hdmi";
    card.pairs[0] = {"2.0", "mcu build"};
    card.pairs[1] = {"3.1", "fpga build"};
    return card;
}

EntryVersions tst_EntryVersions::cardVersions(const QString &kind)
{
    // The record is a temporary that ends with this statement, so the result must not depend on
    // it. A kind other than "input" gives an output card with a default-built record.
    return kind == QLatin1String("input") ? EntryVersions::inputCard(inputCard())
                                          : EntryVersions::outputCard(Model::s_OutputCardVersion());
}

void tst_EntryVersions::componentsInTheirOrder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QStringList>("expected");

    // Taken from the code under test and not written out, so the rows do not depend on the wording
    // for a missing version.
    const QString unknown = VersionTexts::unknown().version;
    // The names are asked for in the reverse order of pairs, so V3.1 before V2.0 shows that the
    // answer follows the names and not the record.
    QTest::newRow("input card, in the tree's order")
        << QStringLiteral("input") << QStringList {QStringLiteral("FPGA"), QStringLiteral("MCU")}
        << QStringLiteral("V1.2") << QStringList {QStringLiteral("V3.1"), QStringLiteral("V2.0")};
    // A name without a source is not left out: it gets the unknown text in its own place, so the
    // answers still line up with the names.
    QTest::newRow("input card, a name it has no source for")
        << QStringLiteral("input") << QStringList {QStringLiteral("MCU"), QStringLiteral("FontLib")}
        << QStringLiteral("V1.2") << QStringList {QStringLiteral("V2.0"), unknown};
    QTest::newRow("output card the record does not name")
        << QStringLiteral("output") << QStringList {QStringLiteral("MCU")} << unknown
        << QStringList {unknown};
}

void tst_EntryVersions::componentsInTheirOrder()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, names);
    const EntryVersions versions = cardVersions(kind);
    QStringList texts;
    for (const VersionText &text : versions.components(names))
        texts.append(text.version);
    // The entry's own text is asked for apart from the components and does not depend on the
    // names.
    QTEST(versions.own().version, "own");
    QTEST(texts, "expected");
}

void tst_EntryVersions::labelWritesTheEntryAndEveryChildWithASource()
{
    // The slot lives on the stack and owns the children added to it, so they are deleted with it.
    QTreeWidgetItem slot({QStringLiteral("In1")});
    for (const char *name : {"MCU", "FontLib", "FPGA"})
        slot.addChild(new QTreeWidgetItem({QLatin1String(name)}));
    // Collects the calls as name=version/brief in the order they come, so the comparison covers
    // the order too: the entry first, then its children as they stand in the tree.
    QStringList written;
    EntryVersions::inputCard(inputCard())
        .label(&slot, "ItemName:Input ", [&written](QTreeWidgetItem *pEntry, const VersionText &texts) {
            written.append(
                pEntry->text(0) + QLatin1Char('=') + texts.version + QLatin1Char('/') + texts.brief);
        });
    // FontLib has no source on an input card: its label stays as the tree built it.
    QCOMPARE(written,
        (QStringList {QStringLiteral("In1=V1.2/hdmi"), QStringLiteral("MCU=V2.0/mcu build"),
            QStringLiteral("FPGA=V3.1/fpga build")}));
}

void tst_EntryVersions::labelWithoutAnEntryWritesNothing()
{
    // The callback just raises a flag, so a single call for the null entry would be noticed.
    bool bWritten = false;
    EntryVersions::inputCard(inputCard())
        .label(nullptr, "ItemName:Input ",
            [&bWritten](QTreeWidgetItem *, const VersionText &) { bWritten = true; });
    QVERIFY(!bWritten);
}

// The texts are asked for after the record they were made from is gone.
void tst_EntryVersions::mainControllerOutlivesTheRecord()
{
    // Held on the heap so that it can be destroyed deliberately before the texts are asked for.
    auto pRecord = std::make_unique<Model::s_FirmwareVersion>();
    pRecord->mainControl.version = "4.5";
    pRecord->mainControl.pairs[0] = {"6.1", "arm build"};
    const EntryVersions versions = EntryVersions::mainController(*pRecord, VersionTexts::mainLayout(1));
    pRecord.reset();
    QCOMPARE(versions.own().version, QStringLiteral("V4.5"));
    // In the layout that mainLayout(1) gives, the first pair belongs to ARM, so 6.1 comes back as
    // V6.1.
    QCOMPARE(versions.components({QStringLiteral("ARM")}).first().version, QStringLiteral("V6.1"));
}

QTEST_GUILESS_MAIN(tst_EntryVersions)
#include "tst_entryversions.moc"
