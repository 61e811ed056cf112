#include <armupdataprogress.h>
#include <devicesim/upgraderun.h>

#include <QJsonDocument>
#include <QTest>

using DeviceSim::RequestDocument;
using DeviceSim::SectionFault;
using DeviceSim::SimulatorOptions;
using DeviceSim::UpgradeRun;
using FirmwareCfg::Internal::ArmProgressCard;
using FirmwareCfg::Internal::ArmProgressSection;
using FirmwareCfg::Internal::ArmUpdataCard;
using FirmwareCfg::Internal::ArmUpdataProgress;
using FirmwareCfg::Internal::ArmUpdataSection;

Q_DECLARE_METATYPE(SectionFault)

namespace {

// An input card with an MCU and an FPGA section and an output card with an MCU section.
RequestDocument request()
{
    RequestDocument document;
    document.deviceId = 2;
    document.groups[2]
        = {ArmUpdataCard {1, 0x2A, {ArmUpdataSection {0x11, 60}, ArmUpdataSection {0x21, 60}}}};
    document.groups[3] = {ArmUpdataCard {4, 0x4A, {ArmUpdataSection {0x11, 60}}}};
    return document;
}

// "rate/result" of every section, in document order.
QString sectionStates(const ArmUpdataProgress &progress)
{
    QStringList states;
    for (const QList<ArmProgressCard> *pGroup :
        {&progress.mainControl, &progress.backPlane, &progress.inputCard, &progress.outputCard}) {
        for (const ArmProgressCard &card : *pGroup) {
            for (const ArmProgressSection &section : card.sections)
                states.append(QStringLiteral("%1/%2").arg(section.rate).arg(section.result));
        }
    }
    return states.join(QLatin1Char(' '));
}

} // namespace

class tst_UpgradeRun : public QObject
{
    Q_OBJECT

private slots:
    void progress_data();
    void progress();
    void documentNamesTheRequestedCards();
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
    const SectionFault inputFpga {QStringLiteral("inputCard"), 0x21, 40, -3};
    const SectionFault outputMcu {QStringLiteral("outputCard"), 0x11, 50, -5};
    const SectionFault anyMcu {QString(), 0x11, 50, -5};

    // One section takes 1000 ms.
    QTest::newRow("start") << none << false << 0 << "0/2 0/0 0/0" << 1 << 0;
    QTest::newRow("first half written") << none << false << 500 << "50/2 0/0 0/0" << 1 << 16;
    QTest::newRow("second begins") << none << false << 1000 << "100/0 0/2 0/0" << 1 << 33;
    QTest::newRow("all written") << none << false << 3000 << "100/0 100/0 100/0" << 0 << 100;
    QTest::newRow("failing section before its rate")
        << inputFpga << false << 1200 << "100/0 20/2 0/0" << 1 << 40;
    QTest::newRow("failing section stops at its rate")
        << inputFpga << false << 1400 << "100/0 40/-3 0/2" << 1 << 46;
    QTest::newRow("run goes on after a failure")
        << inputFpga << false << 2400 << "100/0 40/-3 100/0" << 0 << 80;
    QTest::newRow("fault keeps to its group") << outputMcu << false << 1000 << "100/0 0/2 0/0" << 1 << 33;
    QTest::newRow("fault in its group") << outputMcu << false << 2500 << "100/0 100/0 50/-5" << 0 << 83;
    QTest::newRow("fault in any group hits the first")
        << anyMcu << false << 500 << "50/-5 0/2 0/0" << 1 << 16;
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

    ArmUpdataProgress progress;
    const int nRate
        = progress.fromJsonArray(QJsonDocument::fromJson(run.progressDocument(msElapsed)).array());
    QCOMPARE(sectionStates(progress), states);
    QCOMPARE(progress.result, nResult);
    QCOMPARE(run.isFinished(msElapsed), nResult == 0);
    QCOMPARE(nRate, nAverage);
    QCOMPARE(progress.updateBaseRate, nAverage);
}

void tst_UpgradeRun::documentNamesTheRequestedCards()
{
    const UpgradeRun run(request(), SimulatorOptions());
    ArmUpdataProgress progress;
    progress.fromJsonArray(QJsonDocument::fromJson(run.progressDocument(0)).array());

    QCOMPARE(progress.deviceId, 2);
    QVERIFY(progress.mainControl.isEmpty());
    QVERIFY(progress.backPlane.isEmpty());
    QCOMPARE(progress.inputCard.size(), 1);
    QCOMPARE(progress.inputCard.first().slotId, 1);
    QCOMPARE(progress.inputCard.first().modelId, 0x2A);
    QCOMPARE(progress.inputCard.first().sections.at(1).code, 0x21);
    QCOMPARE(progress.outputCard.size(), 1);
    QCOMPARE(progress.outputCard.first().slotId, 4);
    QCOMPARE(progress.outputCard.first().modelId, 0x4A);
    QCOMPARE(progress.outputCard.first().sections.first().code, 0x11);
}

QTEST_GUILESS_MAIN(tst_UpgradeRun)
#include "tst_upgraderun.moc"
