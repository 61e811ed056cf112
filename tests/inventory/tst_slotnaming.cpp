/*
 * Checks the display name of a slot against one fixed device layout. displayName_data() supplies
 * slot numbers, the MVR flag and the expected text, and displayName() builds the layout anew for
 * each row and compares the answer. Changing the ranges there means changing the rows too, as the
 * numbers are written out in both.
 */
#include <firmwarecfg/contract/slotnaming.h>

#include <QtTest>

using FirmwareCfg::Internal::SlotNaming;

class tst_SlotNaming : public QObject
{
    Q_OBJECT

private slots:
    void displayName_data();
    void displayName();
};

void tst_SlotNaming::displayName_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("bMvr");
    QTest::addColumn<QString>("name");

    // Inputs 0-3, outputs 8-11 of which 10 and 11 are MVR, expansion 12-13.
    QTest::newRow("first input") << 0 << false << QStringLiteral("In1");
    QTest::newRow("last input") << 3 << false << QStringLiteral("In4");
    QTest::newRow("past the inputs") << 4 << false << QStringLiteral("invalid slot type.");
    QTest::newRow("first output") << 8 << false << QStringLiteral("Out1");
    // Numbering is one-based within the range: slot 10 minus first output slot 8, plus 1, gives
    // Out3.
    QTest::newRow("output counts from its first slot") << 10 << false << QStringLiteral("Out3");
    QTest::newRow("MVR slot with the flag") << 10 << true << QStringLiteral("MVR");
    QTest::newRow("output outside MVR with the flag") << 9 << true << QStringLiteral("Out2");
    QTest::newRow("expansion") << 12 << false << QStringLiteral("Exp");
    QTest::newRow("second expansion") << 13 << true << QStringLiteral("Exp");
    QTest::newRow("past every range") << 14 << false << QStringLiteral("invalid slot type.");
    QTest::newRow("negative") << -1 << false << QStringLiteral("invalid slot type.");
    // Cut down to eight bits, 264 would become 8 and pass as Out1, so the range check must see the
    // full int.
    QTest::newRow("slot beyond a byte") << 264 << false << QStringLiteral("invalid slot type.");
}

void tst_SlotNaming::displayName()
{
    QFETCH(int, slot);
    QFETCH(bool, bMvr);
    QFETCH(QString, name);
    Model::s_DeviceConfig config;
    config.inputFirstSlot = 0;
    config.inputSlotCount = 4;
    config.outputFirstSlot = 8;
    config.outputSlotCount = 4;
    config.mvrFirstSlot = 10;
    config.mvrSlotCount = 2;
    config.expFirstSlot = 12;
    config.expSlotCount = 2;
    QCOMPARE(SlotNaming::displayName(config, slot, bMvr), name);
}

QTEST_APPLESS_MAIN(tst_SlotNaming)
#include "tst_slotnaming.moc"
