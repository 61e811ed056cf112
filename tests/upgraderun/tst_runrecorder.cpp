/*
 * Checks what a network run leaves in the history. A RunRecorder is driven through
 * beginNetworkRun() and one or more networkRunEnded() calls, then the history file is read through
 * a separate HistoryStore, so the checks see what was stored and not what the recorder remembers.
 * Together the tests settle when a later outcome may change that of a run which has already ended.
 */
#include <firmwarecfg/history/historylocation.h>
#include <firmwarecfg/history/historystore.h>
#include <firmwarecfg/logic/armupdataprogress.h>
#include <firmwarecfg/logic/historyrecorder.h>
#include <firmwarecfg/logic/runrecorder.h>

#include <QTemporaryDir>
#include <QtTest>

using namespace FirmwareCfg::Internal;

Q_DECLARE_METATYPE(FirmwareCfg::Internal::HistoryRun::Outcome)

// What stays on record of a network run, read back from the store.
class tst_RunRecorder : public QObject
{
    Q_OBJECT

private slots:
    void networkRunEnds_data();
    void networkRunEnds();
    void notBackOfAnUnrecordedRunTouchesNoEarlierRecord();

private:
    std::unique_ptr<HistoryRecorder> recorderIn(const QTemporaryDir &dir) const;
    static HistoryStore::Reading storedRuns(const QTemporaryDir &dir);
    // recorderIn() and storedRuns() both take the path from here, so writer and reader meet in the
    // same file.
    static QString storePath(const QTemporaryDir &dir) { return dir.filePath(QStringLiteral("h.sqlite")); }
    static QByteArray request()
    {
        return R"([{"inputCard":[{"slotId":1,"modelId":33,"sections":[{"code":2}]}]}])";
    }
    static RunRecorder::Device device()
    {
        return {QStringLiteral("NX 200"), QStringLiteral("NX-1"), QStringLiteral("127.0.0.14"),
            QStringLiteral("NX200")};
    }
};

std::unique_ptr<HistoryRecorder> tst_RunRecorder::recorderIn(const QTemporaryDir &dir) const
{
    HistoryLocation location;
    QString error;
    // QVERIFY returns without a value and so cannot be used in a function that returns one. A
    // failure here ends the whole program instead.
    if (!HistoryLocation::fromText(storePath(dir), &location, &error))
        qFatal("%s", qPrintable(error));
    auto pRecorder = std::make_unique<HistoryRecorder>();
    pRecorder->setLocation(location);
    return pRecorder;
}

HistoryStore::Reading tst_RunRecorder::storedRuns(const QTemporaryDir &dir)
{
    HistoryLocation location;
    QString error;
    HistoryLocation::fromText(storePath(dir), &location, &error);
    // A second store on the same file, opened while the caller's recorder is still alive.
    HistoryStore store(location);
    if (!store.open(&error))
        qFatal("%s", qPrintable(error));
    return store.runs();
}

void tst_RunRecorder::networkRunEnds_data()
{
    QTest::addColumn<QList<NetworkRun::Outcome>>("ends"); // as the page reports them, in order
    QTest::addColumn<HistoryRun::Outcome>("stored");
    QTest::addColumn<QString>("reason");

    using O = NetworkRun::Outcome;
    QTest::newRow("finished, back") << QList<O> {O::Succeeded} << HistoryRun::Outcome::Succeeded << QString();
    // NotBack overturns a success: a device that finished but did not return makes the run a
    // failure, with that as the reason.
    QTest::newRow("finished, then not back")
        << QList<O> {O::Succeeded, O::NotBack} << HistoryRun::Outcome::Failed << QStringLiteral("not back");
    // The reason "first" that came with SectionsFailed is replaced, so NotBack overrides an
    // earlier failure as well.
    QTest::newRow("a section failed, then not back") << QList<O> {O::SectionsFailed,
        O::NotBack} << HistoryRun::Outcome::Failed << QStringLiteral("not back");
    // Silent has no such power over a failed run: "first" stays on record and "second" is dropped.
    QTest::newRow("failed, a second failure is not recorded")
        << QList<O> {O::DeviceFailed, O::Silent} << HistoryRun::Outcome::Failed << QStringLiteral("first");
}

void tst_RunRecorder::networkRunEnds()
{
    QFETCH(QList<NetworkRun::Outcome>, ends);
    QFETCH(HistoryRun::Outcome, stored);
    QFETCH(QString, reason);
    // Declared before the recorder and so destroyed after it: the directory is removed only once
    // the recorder is gone.
    QTemporaryDir dir;
    RunRecorder recorder(recorderIn(dir));
    QString error;
    QVERIFY2(recorder.beginNetworkRun(device(), {}, QStringLiteral("device"), request(), &error),
        qPrintable(error));
    for (int nEnd = 0; nEnd < ends.size(); ++nEnd) {
        // NotBack and Succeeded have fixed texts; other outcomes are told apart by position.
        // DeviceFailed then Silent gives "first" then "second", which shows whose reason was kept.
        const QString said = ends.at(nEnd) == NetworkRun::Outcome::NotBack ? QStringLiteral("not back")
            : ends.at(nEnd) == NetworkRun::Outcome::Succeeded              ? QString()
            : nEnd == 0                                                    ? QStringLiteral("first")
                                                                           : QStringLiteral("second");
        recorder.networkRunEnded(ends.at(nEnd), ArmUpdataProgress(), said);
    }

    const HistoryStore::Reading reading = storedRuns(dir);
    QVERIFY2(reading.error.isEmpty(), qPrintable(reading.error));
    // Two ends still make one record: the later call may change the run's entry but adds none.
    QCOMPARE(reading.runs.size(), 1);
    QCOMPARE(reading.runs.first().outcome, stored);
    QCOMPARE(reading.runs.first().reason, reason);
}

// With the history turned off the run is not on record, and its verdict must not land on the
// record of the run before it.
void tst_RunRecorder::notBackOfAnUnrecordedRunTouchesNoEarlierRecord()
{
    QTemporaryDir dir;
    auto pRecorder = recorderIn(dir);
    // Taken before the move, because pRecorder gives no access afterwards and the history has to
    // be turned off between the two runs.
    HistoryRecorder *pHistory = pRecorder.get();
    RunRecorder recorder(std::move(pRecorder));
    QString error;
    QVERIFY(recorder.beginNetworkRun(device(), {}, QStringLiteral("device"), request(), &error));
    recorder.networkRunEnded(NetworkRun::Outcome::Succeeded, ArmUpdataProgress(), QString());

    pHistory->setOff(true);
    // Beginning a run succeeds with the history off, so the return value does not tell whether the
    // run is on record.
    QVERIFY(recorder.beginNetworkRun(device(), {}, QStringLiteral("device"), request(), &error));
    recorder.networkRunEnded(NetworkRun::Outcome::Succeeded, ArmUpdataProgress(), QString());
    // The store's latest record is now the earlier run's. A NotBack applied to whatever came last
    // would turn that success into a failure.
    recorder.networkRunEnded(NetworkRun::Outcome::NotBack, ArmUpdataProgress(), QStringLiteral("not back"));

    const HistoryStore::Reading reading = storedRuns(dir);
    QCOMPARE(reading.runs.size(), 1);
    QCOMPARE(reading.runs.first().outcome, HistoryRun::Outcome::Succeeded);
}

QTEST_GUILESS_MAIN(tst_RunRecorder)
#include "tst_runrecorder.moc"
