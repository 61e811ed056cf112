/*
 * Checks the lists of component names for a main controller, chosen by controller type, and for an
 * output card, chosen by slot, model and the coreMcu flag of the configuration. The lists are
 * compared as a whole, so the order of the names is part of the expected result.
 */
#include <firmwarecfg/logic/upgradecomponents.h>

#include <QtTest>

using FirmwareCfg::Internal::UpgradeComponents;

class tst_UpgradeComponents : public QObject
{
    Q_OBJECT

private slots:
    void mainController_data();
    void mainController();
    void outputCard_data();
    void outputCard();
};

void tst_UpgradeComponents::mainController_data()
{
    QTest::addColumn<int>("controllerType");
    QTest::addColumn<QStringList>("names");
    const QStringList standard {QStringLiteral("MCU"), QStringLiteral("FontLib"), QStringLiteral("ImageLib"),
        QStringLiteral("FPGA"), QStringLiteral("Back-MCU")};
    QTest::newRow("standard") << 0 << standard;
    QTest::newRow("ARM") << 1
                         << QStringList {QStringLiteral("ARM"), QStringLiteral("FPGA"),
                                QStringLiteral("Back-FPGA"), QStringLiteral("Back-MCU")};
    // Only type 1 selects the ARM list; an unlisted type falls back to the standard one instead of
    // an empty list.
    QTest::newRow("other types are standard") << 2 << standard;
}

void tst_UpgradeComponents::mainController()
{
    QFETCH(int, controllerType);
    QFETCH(QStringList, names);
    QCOMPARE(UpgradeComponents::mainController(controllerType), names);
}

void tst_UpgradeComponents::outputCard_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("modelId");
    // QTest requires the streamed value to have exactly the column's type, and plain literals are
    // int, so the flag is narrowed to quint8 only in outputCard().
    QTest::addColumn<int>("coreMcu");
    QTest::addColumn<QStringList>("names");
    const QStringList full {QStringLiteral("MCU"), QStringLiteral("FPGA-A"), QStringLiteral("FPGA-B")};
    const QStringList expansion {QStringLiteral("MCU"), QStringLiteral("FPGA-A")};
    const QStringList core {QStringLiteral("MCU"), QStringLiteral("MCU-Core"), QStringLiteral("FPGA-A"),
        QStringLiteral("FPGA-B")};
    // Expansion slots 12 and 13.
    QTest::newRow("output slot") << 8 << 0x3A << 0 << full;
    QTest::newRow("expansion slot") << 12 << 0x3A << 0 << expansion;
    // The range starts at 12 and has 2 slots, so 12 + 2 = 14 is the first slot outside it.
    QTest::newRow("end of the expansion range is excluded") << 14 << 0x3A << 0 << full;
    // The core list needs both model 0x784C and the flag; the rows with only one of them get the
    // full list.
    QTest::newRow("core MCU card with the flag") << 9 << 0x784C << 1 << core;
    QTest::newRow("core MCU card without the flag") << 9 << 0x784C << 0 << full;
    // The core card takes precedence over the slot: slot 12 would otherwise give the expansion
    // list, without MCU-Core and FPGA-B.
    QTest::newRow("core MCU card in an expansion slot") << 12 << 0x784C << 1 << core;
    QTest::newRow("other card with the flag") << 9 << 0x3A << 1 << full;
}

void tst_UpgradeComponents::outputCard()
{
    QFETCH(int, slot);
    QFETCH(int, modelId);
    QFETCH(int, coreMcu);
    QFETCH(QStringList, names);
    Model::s_DeviceConfig config;
    config.expFirstSlot = 12;
    config.expSlotCount = 2;
    config.coreMcu = quint8(coreMcu);
    QCOMPARE(UpgradeComponents::outputCard(config, slot, modelId), names);
}

QTEST_APPLESS_MAIN(tst_UpgradeComponents)
#include "tst_upgradecomponents.moc"
