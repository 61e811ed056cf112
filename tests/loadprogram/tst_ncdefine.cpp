/*
 * Checks how the label of a firmware file is turned into a program type and that the type
 * enumeration is known to Qt's meta-object system. The label must match exactly, and anything else
 * falls back to en_Unkanwn. Table rows carry the type as an int, so the result is converted before
 * comparing.
 */
#include <loadprogram/ncdefine.h>

#include <QMetaEnum>
#include <QTest>

using namespace KQ::NCDEFINE;

class tst_NcDefine : public QObject
{
    Q_OBJECT

private slots:
    void programTypeForLabel_data();
    void programTypeForLabel();
    void enumeratorNames();
};

void tst_NcDefine::programTypeForLabel_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("type");

    QTest::newRow("MCU") << QStringLiteral("MCU") << int(en_Mcu);
    QTest::newRow("Back_MCU") << QStringLiteral("Back_MCU") << int(en_Back_mcu);
    QTest::newRow("FPGA_8028") << QStringLiteral("FPGA_8028") << int(en_FPGA_8028);
    QTest::newRow("ImageLib") << QStringLiteral("ImageLib") << int(en_ImageData);
    QTest::newRow("FontLib") << QStringLiteral("FontLib") << int(en_FontData);
    QTest::newRow("FPGA_VS4_2") << QStringLiteral("FPGA_VS4_2") << int(en_FPGA_VS4_2);
    QTest::newRow("FPGA") << QStringLiteral("FPGA") << int(en_FPGA);
    QTest::newRow("FPGA_A") << QStringLiteral("FPGA_A") << int(en_FPGA_A);
    QTest::newRow("FPGA_B") << QStringLiteral("FPGA_B") << int(en_FPGA_B);
    // This row and the next give plain numbers, so they fix the numeric values as well as the
    // mapping.
    QTest::newRow("ARM") << QStringLiteral("ARM") << 16;
    // Only the hyphen form is known for this type, whereas Back_MCU above uses an underscore.
    QTest::newRow("Back-FPGA with hyphen") << QStringLiteral("Back-FPGA") << 17;
    QTest::newRow("Back_FPGA with underscore") << QStringLiteral("Back_FPGA") << int(en_Unkanwn);
    QTest::newRow("MCU_Core") << QStringLiteral("MCU_Core") << int(en_MCU_Core);
    QTest::newRow("display label FPGA-A") << QStringLiteral("FPGA-A") << int(en_Unkanwn);
    QTest::newRow("other case") << QStringLiteral("mcu") << int(en_Unkanwn);
    QTest::newRow("blank around") << QStringLiteral(" MCU") << int(en_Unkanwn);
    QTest::newRow("empty") << QString() << int(en_Unkanwn);
}

void tst_NcDefine::programTypeForLabel()
{
    QFETCH(QString, label);
    QFETCH(int, type);
    QCOMPARE(int(KQ::NCDEFINE::programTypeForLabel(label)), type);
}

void tst_NcDefine::enumeratorNames()
{
    const QMetaEnum meta = QMetaEnum::fromType<enum_ProgramType>();
    QCOMPARE(meta.valueToKey(en_FPAG_Sender), "en_FPAG_Sender");
    QCOMPARE(meta.valueToKey(en_Unkanwn), "en_Unkanwn");
    // Adding or removing an enumerator changes this count, so it has to be updated along with the
    // enumeration.
    QCOMPARE(meta.keyCount(), 20);
}

QTEST_GUILESS_MAIN(tst_NcDefine)
#include "tst_ncdefine.moc"
