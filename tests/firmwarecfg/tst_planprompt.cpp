/*
 * Checks the text that describes an upgrade plan and the extra question asked when a part would go
 * to an older version. The plans are built by hand and handed to static PlanPrompt functions, so
 * no device or package is involved. For the downgrade question a ModalAnswerer is prepared first,
 * because confirmDowngrades gives its result only once the box has been answered.
 */
#include <firmwarecfg/planprompt.h>

#include <zephon/scripting/modalanswerer.h>

#include <QApplication>
#include <QLocale>
#include <QTest>

using FirmwareCfg::Internal::PlanPrompt;
using FirmwareCfg::Internal::UpgradePlan;

class tst_PlanPrompt : public QObject
{
    Q_OBJECT

private slots:
    void planText();
    // QTest pairs this with the test by the _data suffix and runs the test once per row.
    void downgradeNeedsItsOwnYes_data();
    void downgradeNeedsItsOwnYes();
};

// A part the package names no version for says so; the size is the plan's bytes in all.
void tst_PlanPrompt::planText()
{
    QCOMPARE(PlanPrompt::text(UpgradePlan()), QStringLiteral("Nothing the package holds is to be written."));
    UpgradePlan plan;
    plan.addPart(QStringLiteral("Main Controller"), QStringLiteral("MCU"), QStringLiteral("V1.0"),
        QStringLiteral("V1.2"));
    plan.addPart(QStringLiteral("In1"), QStringLiteral("FPGA"), QStringLiteral("V2.0"), QString());
    plan.addBytes(2048);
    // The expected size is formatted through QLocale as well, so the comparison holds in whatever
    // locale the test runs.
    QCOMPARE(PlanPrompt::text(plan),
        QStringLiteral("To be written (2 parts, %1 in all):\nMain Controller MCU: V1.0 → V1.2\nIn1 FPGA: "
                       "V2.0 → no version")
            .arg(QLocale().formattedDataSize(2048)));
}

void tst_PlanPrompt::downgradeNeedsItsOwnYes_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("bConfirmed");
    // The part runs V1.0, so V1.2 is newer and must be accepted without a question; the empty
    // answer marks that no box is expected.
    QTest::newRow("newer, no box") << QStringLiteral("V1.2") << QString() << true;
    QTest::newRow("older, cancelled") << QStringLiteral("V0.9") << QStringLiteral("Cancel") << false;
    QTest::newRow("older, Escape") << QStringLiteral("V0.9") << QStringLiteral("escape") << false;
    QTest::newRow("older, confirmed") << QStringLiteral("V0.9") << QStringLiteral("Downgrade") << true;
}

void tst_PlanPrompt::downgradeNeedsItsOwnYes()
{
    QFETCH(QString, to);
    QFETCH(QString, answer);
    QFETCH(bool, bConfirmed);
    UpgradePlan plan;
    plan.addPart(QStringLiteral("Main Controller"), QStringLiteral("MCU"), QStringLiteral("V1.0"), to);
    ModalAnswerer answerer;
    // The lower-case "escape" is matched exactly and rejects the box; other non-empty answers are
    // taken as the caption of the button to click.
    if (answer == QLatin1String("escape"))
        answerer.reject();
    else if (!answer.isEmpty())
        answerer.clickButton(answer);
    QCOMPARE(PlanPrompt::confirmDowngrades(plan), bConfirmed);
    if (answer.isEmpty()) {
        // An upgrade that opened a box would leave a record here and fail, even if the call
        // returned true.
        QVERIFY(answerer.records().isEmpty());
        return;
    }
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    QCOMPARE(answerer.title(), QStringLiteral("Downgrade"));
    // V0.9 can be written out because the rows that get this far all use it as the target version.
    QCOMPARE(answerer.informativeText(), QStringLiteral("Main Controller MCU: V1.0 → V0.9"));
}

QTEST_MAIN(tst_PlanPrompt)
#include "tst_planprompt.moc"
