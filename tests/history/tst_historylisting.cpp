#include <firmwarecfg/history/historylisting.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using FirmwareCfg::Internal::HistoryListing;
using FirmwareCfg::Internal::HistoryPart;
using FirmwareCfg::Internal::HistoryRun;

namespace {
HistoryRun finishedRun()
{
    HistoryRun run;
    run.nId = 7;
    run.tool = QStringLiteral("fwpkg");
    run.deviceAddress = QStringLiteral("127.0.0.2");
    run.path = QStringLiteral("network");
    run.packagePath = QStringLiteral("/images/nx200, \"stage\".img");
    run.started = QDateTime(QDate(2027, 1, 3), QTime(9, 30), Qt::UTC);
    run.ended = run.started.addSecs(15);
    run.outcome = HistoryRun::Outcome::Failed;
    run.reason = QStringLiteral("Upgrade failed!\nsection 0x21");
    HistoryPart part;
    part.card = QStringLiteral("mainControl 0x3101");
    part.component = QStringLiteral("FPGA");
    part.outcome = QStringLiteral("failed");
    run.parts = {part};
    return run;
}
} // namespace

class tst_HistoryListing : public QObject
{
    Q_OBJECT

private slots:
    void csvField_data();
    void csvField();
    void csvHasOneRecordPerRun();
    void jsonHasTheParts();
};

void tst_HistoryListing::csvField_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "VX800-0001"
                           << "VX800-0001";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("comma") << "Out1, FPGA"
                           << "\"Out1, FPGA\"";
    QTest::newRow("quote") << "the \"spare\""
                           << "\"the \"\"spare\"\"\"";
    QTest::newRow("line break") << "one\ntwo"
                                << "\"one\ntwo\"";
    QTest::newRow("carriage return") << "one\rtwo"
                                     << "\"one\rtwo\"";
}

void tst_HistoryListing::csvField()
{
    QFETCH(QString, value);
    QFETCH(QString, field);
    QCOMPARE(HistoryListing::csvField(value), field);
}

void tst_HistoryListing::csvHasOneRecordPerRun()
{
    const QByteArray csv = HistoryListing::csv({finishedRun()});
    QVERIFY(csv.startsWith("id,started,ended,state,reason,"));
    QVERIFY(csv.endsWith("\r\n"));
    QVERIFY(csv.contains("7,2027-01-03T09:30:00.000Z,2027-01-03T09:30:15.000Z,failed,"
                         "\"Upgrade failed!\nsection 0x21\",fwpkg,"));
    QVERIFY(csv.contains(",network,\"/images/nx200, \"\"stage\"\".img\","));
    // The header and one record, each closed by CRLF; the line break inside a field is no record's end.
    QCOMPARE(csv.count("\r\n"), 2);
}

void tst_HistoryListing::jsonHasTheParts()
{
    const QJsonArray runs = QJsonDocument::fromJson(HistoryListing::json({finishedRun()})).array();
    QCOMPARE(runs.size(), 1);
    const QJsonObject run = runs.first().toObject();
    QCOMPARE(run.value(QLatin1String("state")).toString(), QStringLiteral("failed"));
    QCOMPARE(run.value(QLatin1String("device")).toObject().value(QLatin1String("address")).toString(),
        QStringLiteral("127.0.0.2"));
    QCOMPARE(run.value(QLatin1String("parts"))
                 .toArray()
                 .first()
                 .toObject()
                 .value(QLatin1String("component"))
                 .toString(),
        QStringLiteral("FPGA"));
}

QTEST_GUILESS_MAIN(tst_HistoryListing)
#include "tst_historylisting.moc"
