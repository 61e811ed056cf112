/*
 * Checks that UpgradePlan keeps the parts of offline cards apart from the parts to be written,
 * with one plan that holds both kinds and one that holds an offline part only.
 */
#include <firmwarecfg/logic/upgradeplan.h>

#include <QtTest>

using FirmwareCfg::Internal::UpgradePlan;

class tst_UpgradePlan : public QObject
{
    Q_OBJECT

private slots:
    void offlinePartsAreNamedButNotWritten();
};

// A part of an offline card is in the plan, but neither to be written nor guarded as a downgrade.
void tst_UpgradePlan::offlinePartsAreNamedButNotWritten()
{
    UpgradePlan plan;
    plan.addPart(QStringLiteral("Main Controller"), QStringLiteral("MCU"), QStringLiteral("V2.0.3"),
        QStringLiteral("2.1.0"));
    plan.addOfflinePart(QStringLiteral("RJ45 Output Out3"), QStringLiteral("MCU"), QStringLiteral("Unknown"),
        QStringLiteral("2.1.0"));
    // V9.0 is above the package's 2.1.0, yet being offline keeps this part out of downgrades().
    plan.addOfflinePart(QStringLiteral("RJ45 Output Out3"), QStringLiteral("FPGA-A"), QStringLiteral("V9.0"),
        QStringLiteral("2.1.0"));
    // Going from 2.2.5 to 2.2.0 lowers the version, which makes this the one downgrade expected
    // below.
    plan.addPart(QStringLiteral("RJ45 Output Out1"), QStringLiteral("FPGA-A"), QStringLiteral("V2.2.5"),
        QStringLiteral("2.2.0"));

    QCOMPARE(plan.parts().size(), 2);
    QCOMPARE(plan.offlineParts().size(), 2);
    // The two offline parts belong to one card, and its name is listed once.
    QCOMPARE(plan.offlineItems(), QStringList {QStringLiteral("RJ45 Output Out3")});
    QCOMPARE(plan.downgrades().size(), 1);
    QCOMPARE(plan.downgrades().first().strItem, QStringLiteral("RJ45 Output Out1"));
    QVERIFY(plan.slotListRead());

    UpgradePlan onlyOffline;
    onlyOffline.addOfflinePart(
        QStringLiteral("RJ45 Output Out3"), QStringLiteral("MCU"), QString(), QStringLiteral("2.1.0"));
    // Emptiness goes by the parts to be written, so a plan that only names offline parts counts as
    // empty.
    QVERIFY(onlyOffline.isEmpty());
}

QTEST_GUILESS_MAIN(tst_UpgradePlan)
#include "tst_upgradeplan.moc"
