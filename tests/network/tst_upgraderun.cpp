/*
 * Checks the progress that a simulated upgrade run reports at chosen moments. request() supplies
 * three sections on two cards, an UpgradeRun is built from it and the options, and the elapsed
 * milliseconds are passed in, so no test waits for real time. progressAt() parses the run's JSON,
 * and sectionStates(), baseRate() and cards() reduce it to short texts and numbers that can be
 * compared. The sections are written one after another, and the expected rates rest on that.
 */
#include <devicesim/upgraderun.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using DeviceSim::RequestCard;
using DeviceSim::RequestDocument;
using DeviceSim::RequestSection;
using DeviceSim::SectionFault;
using DeviceSim::SimulatorOptions;
using DeviceSim::UpgradeRun;

// QTest keeps table cells as QVariant, so a struct used as a column type must be known to the
// meta-type system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(SectionFault)

namespace {

// An input card with an MCU and an FPGA section and an output card with an MCU section.
RequestDocument request()
{
    RequestDocument document;
    document.deviceId = 2;
    // The index follows groupKeys(): 2 comes out as inputCard and 3 as outputCard. The run takes
    // 0x11 and 0x21 of slot 1 first, then 0x11 of slot 4.
    document.groups[2] = {RequestCard {1, 0x2A, {RequestSection {0x11, 60}, RequestSection {0x21, 60}}}};
    document.groups[3] = {RequestCard {4, 0x4A, {RequestSection {0x11, 60}}}};
    return document;
}

// The progress document's single object.
QJsonObject progressAt(const UpgradeRun &run, qint64 msElapsed)
{
    const QJsonArray document = QJsonDocument::fromJson(run.progressDocument(msElapsed)).array();
    // An array of any other size gives an empty object, so the comparisons fail on missing values
    // instead of first() being called on an empty array.
    return document.size() == 1 ? document.first().toObject() : QJsonObject();
}

// "rate/result" of every section, in document order.
QString sectionStates(const QJsonObject &progress)
{
    QStringList states;
    // Going by groupKeys() fixes the order of the states; QJsonObject would give its own keys
    // sorted by name.
    for (const QString &group : RequestDocument::groupKeys()) {
        for (const QJsonValue &card : progress.value(group).toArray()) {
            for (const QJsonValue &value : card.toObject().value(QLatin1String("sections")).toArray()) {
                const QJsonObject section = value.toObject();
                states.append(QStringLiteral("%1/%2")
                                  .arg(section.value(QLatin1String("rate")).toInt())
                                  .arg(section.value(QLatin1String("result")).toInt()));
            }
        }
    }
    return states.join(QLatin1Char(' '));
}

// A missing key reads as -1, so it cannot pass for a real average of 0.
int baseRate(const QJsonObject &progress)
{
    return progress.value(QLatin1String("updateBaseSections"))
        .toObject()
        .value(QLatin1String("rate"))
        .toInt(-1);
}

// "slotId/modelId: code code ..." of every card of group.
QStringList cards(const QJsonObject &progress, const QString &group)
{
    QStringList texts;
    for (const QJsonValue &value : progress.value(group).toArray()) {
        const QJsonObject card = value.toObject();
        QStringList codes;
        for (const QJsonValue &section : card.value(QLatin1String("sections")).toArray())
            codes.append(QString::number(section.toObject().value(QLatin1String("code")).toInt(), 16));
        texts.append(QStringLiteral("%1/%2: %3")
                         .arg(card.value(QLatin1String("slotId")).toInt())
                         .arg(card.value(QLatin1String("modelId")).toInt(), 0, 16)
                         .arg(codes.join(QLatin1Char(' '))));
    }
    return texts;
}

} // namespace

class tst_UpgradeRun : public QObject
{
    Q_OBJECT

private slots:
    void progress_data();
    void progress();
    void documentNamesTheRequestedCards();
    void fastestRates_data();
    void fastestRates();
};

void tst_UpgradeRun::progress_data()
{
    QTest::addColumn<SectionFault>("fault");
    QTest::addColumn<bool>("bNeverEnd");
    QTest::addColumn<int>("msElapsed");
    QTest::addColumn<QString>("states");
    QTest::addColumn<int>("nResult");
    QTest::addColumn<int>("nAverage");

    const SectionFault none;
    // The values are the group, the section code, the rate at which the section stops and the
    // result it then reports.
    const SectionFault inputFpga {QStringLiteral("inputCard"), 0x21, 40, -3};
    const SectionFault outputMcu {QStringLiteral("outputCard"), 0x11, 50, -5};
    const SectionFault anyMcu {QString(), 0x11, 50, -5};

    // One section takes 1000 ms.
    QTest::newRow("start") << none << false << 0 << "0/2 0/0 0/0" << 1 << 0;
    // Half of the first section's 1000 ms gives 50, and the average over all three sections is 50
    // / 3 = 16, with the fraction dropped.
    QTest::newRow("first half written") << none << false << 500 << "50/2 0/0 0/0" << 1 << 16;
    QTest::newRow("second begins") << none << false << 1000 << "100/0 0/2 0/0" << 1 << 33;
    QTest::newRow("all written") << none << false << 3000 << "100/0 100/0 100/0" << 0 << 100;
    QTest::newRow("failing section before its rate")
        << inputFpga << false << 1200 << "100/0 20/2 0/0" << 1 << 40;
    // Rate 40 is reached after 400 ms, so this section stops at 1400 ms and the next one starts
    // there: (100 + 40 + 0) / 3 = 46. The whole run then ends at 2400 ms instead of 3000.
    QTest::newRow("failing section stops at its rate")
        << inputFpga << false << 1400 << "100/0 40/-3 0/2" << 1 << 46;
    QTest::newRow("run goes on after a failure")
        << inputFpga << false << 2400 << "100/0 40/-3 100/0" << 0 << 80;
    QTest::newRow("fault keeps to its group") << outputMcu << false << 1000 << "100/0 0/2 0/0" << 1 << 33;
    QTest::newRow("fault in its group") << outputMcu << false << 2500 << "100/0 100/0 50/-5" << 0 << 83;
    QTest::newRow("fault in any group hits the first")
        << anyMcu << false << 500 << "50/-5 0/2 0/0" << 1 << 16;
    // The last section is held at 99 with result 2, so the run's result stays 1; (100 + 100 + 99)
    // / 3 = 99.
    QTest::newRow("never ends") << none << true << 60000 << "100/0 100/0 99/2" << 1 << 99;
}

void tst_UpgradeRun::progress()
{
    QFETCH(SectionFault, fault);
    QFETCH(bool, bNeverEnd);
    QFETCH(int, msElapsed);
    QFETCH(QString, states);
    QFETCH(int, nResult);
    QFETCH(int, nAverage);
    SimulatorOptions options;
    options.ratePerSecond = 100;
    options.failSection = fault;
    options.bNeverEnd = bNeverEnd;
    const UpgradeRun run(request(), options);

    const QJsonObject progress = progressAt(run, msElapsed);
    QCOMPARE(sectionStates(progress), states);
    QCOMPARE(progress.value(QLatin1String("result")).toInt(-1), nResult);
    // isFinished() must agree with the document at the same moment: result 0 means finished, even
    // when a section failed on the way.
    QCOMPARE(run.isFinished(msElapsed), nResult == 0);
    QCOMPARE(baseRate(progress), nAverage);
}

void tst_UpgradeRun::documentNamesTheRequestedCards()
{
    const UpgradeRun run(request(), SimulatorOptions());
    const QJsonObject progress = progressAt(run, 0);

    QCOMPARE(progress.value(QLatin1String("deviceId")).toInt(), 2);
    QCOMPARE(cards(progress, QStringLiteral("mainControl")), QStringList());
    QCOMPARE(cards(progress, QStringLiteral("backPlane")), QStringList());
    QCOMPARE(cards(progress, QStringLiteral("inputCard")), QStringList {QStringLiteral("1/2a: 11 21")});
    QCOMPARE(cards(progress, QStringLiteral("outputCard")), QStringList {QStringLiteral("4/4a: 11")});
}

void tst_UpgradeRun::fastestRates_data()
{
    QTest::addColumn<int>("nRate");
    QTest::newRow("the highest rate: a section a millisecond") << SimulatorOptions::MaxRatePerSecond;
    // A caller beyond the range once made a section take no time: a division by zero.
    QTest::newRow("beyond the range, as the highest") << 2 * SimulatorOptions::MaxRatePerSecond;
}

void tst_UpgradeRun::fastestRates()
{
    QFETCH(int, nRate);
    SimulatorOptions options;
    options.ratePerSecond = nRate;
    const UpgradeRun run(request(), options);

    // A section takes 1 ms here, so the three end at 3 ms. Twice the highest rate would come to
    // half a millisecond, so the second row passes only if the rate is capped.
    QCOMPARE(sectionStates(progressAt(run, 1)), QStringLiteral("100/0 0/2 0/0"));
    QVERIFY(!run.isFinished(2));
    QVERIFY(run.isFinished(3));
}

QTEST_GUILESS_MAIN(tst_UpgradeRun)
#include "tst_upgraderun.moc"
