/*
 * Checks the two directions between program type numbers and their texts. ProgramTypeNames::name
 * turns a number into a text, empty when the number has none, and forComponent turns a component's
 * text into an optional type. The directions are not mirror images: forComponent refuses some
 * texts, so each has its own table.
 */
#include <firmwarecfg/logic/programtypenames.h>

#include <QTest>

using FirmwareCfg::Internal::ProgramTypeNames;
using namespace KQ::NCDEFINE;

class tst_ProgramTypeNames : public QObject
{
    Q_OBJECT

private slots:
    void name_data();
    void name();
    void forComponent_data();
    void forComponent();
};

void tst_ProgramTypeNames::name_data()
{
    // The column is int rather than the enum so that rows can also hold numbers outside the enum;
    // the enumerators are cast because the streamed type must match the column's.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");

    QTest::newRow("MCU") << int(en_Mcu) << QStringLiteral("MCU");
    QTest::newRow("Back-MCU") << int(en_Back_mcu) << QStringLiteral("Back-MCU");
    QTest::newRow("the loader's own spelling") << int(en_FPAG_Sender) << QStringLiteral("FPAG_Sender");
    QTest::newRow("underscore kept") << int(en_FPGA_8028) << QStringLiteral("FPGA_8028");
    // The text need not follow the enumerator: en_ImageData reads ImageLib and en_FontData reads
    // FontLib.
    QTest::newRow("ImageLib") << int(en_ImageData) << QStringLiteral("ImageLib");
    QTest::newRow("FontLib") << int(en_FontData) << QStringLiteral("FontLib");
    QTest::newRow("FPGA-A") << int(en_FPGA_A) << QStringLiteral("FPGA-A");
    QTest::newRow("MCU-Core") << int(en_MCU_Core) << QStringLiteral("MCU-Core");
    QTest::newRow("last value") << int(en_Unkanwn) << QStringLiteral("Unkanwn");
    QTest::newRow("beyond the table") << 20 << QString();
    QTest::newRow("negative") << -1 << QString();
}

void tst_ProgramTypeNames::name()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(ProgramTypeNames::name(type), name);
}

void tst_ProgramTypeNames::forComponent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type"); // -1: none

    QTest::newRow("MCU") << QStringLiteral("MCU") << int(en_Mcu);
    QTest::newRow("Back-MCU") << QStringLiteral("Back-MCU") << int(en_Back_mcu);
    QTest::newRow("ImageLib") << QStringLiteral("ImageLib") << int(en_ImageData);
    QTest::newRow("FontLib") << QStringLiteral("FontLib") << int(en_FontData);
    QTest::newRow("FPGA") << QStringLiteral("FPGA") << int(en_FPGA);
    QTest::newRow("FPGA-A") << QStringLiteral("FPGA-A") << int(en_FPGA_A);
    QTest::newRow("FPGA-B") << QStringLiteral("FPGA-B") << int(en_FPGA_B);
    QTest::newRow("ARM") << QStringLiteral("ARM") << int(en_ARM);
    QTest::newRow("Back-FPGA") << QStringLiteral("Back-FPGA") << int(en_Back_FPGA);
    QTest::newRow("MCU-Core") << QStringLiteral("MCU-Core") << int(en_MCU_Core);
    // Only the hyphen form FPGA-A is accepted; the underscore is not treated as equal to it.
    QTest::newRow("package label spelling") << QStringLiteral("FPGA_A") << -1;
    // Matching is case-sensitive, so mcu does not find MCU.
    QTest::newRow("case differs") << QStringLiteral("mcu") << -1;
    QTest::newRow("a type no component sends") << QStringLiteral("WebData") << -1;
    QTest::newRow("empty") << QString() << -1;
}

void tst_ProgramTypeNames::forComponent()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    const std::optional<enum_ProgramType> found = ProgramTypeNames::forComponent(text);
    // A type of -1 expects an empty optional. This check comes first, and the value is read only
    // when there is one.
    QCOMPARE(found.has_value(), type >= 0);
    if (found)
        QCOMPARE(int(*found), type);
}

QTEST_APPLESS_MAIN(tst_ProgramTypeNames)
#include "tst_programtypenames.moc"
