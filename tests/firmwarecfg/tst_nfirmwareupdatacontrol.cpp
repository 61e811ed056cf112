/*
 * Runs the firmware update sequencer, a QThread, against a stub page and checks which items it
 * announces, in what order, and how a run ends. The tests start the thread and let the GUI event
 * loop turn through the QTRY macros, since the sequencer's signals reach the stub as queued
 * events. The stub either answers an item with a finish report, which moves the run on, or stays
 * silent, which leaves the thread waiting until it is stopped or destroyed.
 */
#include <firmwarecfg/logic/nfirmwareupdatacontrol.h>

#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using FirmwareCfg::Internal::NFirmwareUpDataControl;
using FirmwareCfg::Internal::UpDataItem;

namespace {
UpDataItem item(int modelId, int type, int pos)
{
    UpDataItem result;
    result.nModelId = modelId;
    result.nItemType = type;
    result.nPos = pos;
    result.strName = QStringLiteral("item %1").arg(modelId);
    return result;
}

using Announcement = QVector<int>;

// Stands in for the page: receives the sequencer's signals queued in the GUI thread, as the
// page does, and reports items finished when told to.
class PageStub : public QObject
{
    Q_OBJECT

public:
    explicit PageStub(NFirmwareUpDataControl &control, bool bAnswer)
        : bAnswer(bAnswer)
    {
        // Automatic connections queue these signals, because the run's thread emits them while the
        // stub lives in the GUI thread. Without a turning event loop the counters do not move.
        connect(&control, SIGNAL(sig_StartUpData()), this, SLOT(slot_StartUpData()));
        connect(&control, SIGNAL(sig_FinishUpData()), this, SLOT(slot_FinishUpData()));
        connect(&control, SIGNAL(sig_SenCurUpDataItem(int, int, int)), this,
            SLOT(slot_CurUpDataItem(int, int, int)));
        // The sequencer object itself lives in the GUI thread, so this slot runs there at once,
        // inside the emit, while the run's thread waits.
        connect(this, SIGNAL(sig_CurItemUpataFinsh()), &control, SLOT(slot_CurItemUpataFinsh()));
    }

    QVector<Announcement> announced;
    int nStarts = 0;
    int nFinishes = 0;

signals:
    void sig_CurItemUpataFinsh();

public slots:
    void slot_StartUpData() { ++nStarts; }
    void slot_FinishUpData() { ++nFinishes; }
    void slot_CurUpDataItem(int modelId, int type, int pos)
    {
        QCOMPARE(QThread::currentThread(), thread());
        announced.append({modelId, type, pos});
        if (bAnswer)
            emit sig_CurItemUpataFinsh();
    }

private:
    bool bAnswer;
};

const QList<UpDataItem> threeItems {item(0x2101, 0, 0), item(0x1A, 1, 0), item(0x3A, 1, 8)};
} // namespace

class tst_NFirmwareUpDataControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void emptyListStartsAndFinishes();
    void announcesItemsInOrder();
    void stopWhileWaiting();
    void stopBeforeTheThreadBegins();
    void reportBeforeTheWait_data();
    void reportBeforeTheWait();
    void destroyedInTheMiddleOfARun();
};

void tst_NFirmwareUpDataControl::emptyListStartsAndFinishes()
{
    NFirmwareUpDataControl control;
    PageStub page(control, true);
    control.start(QThread::InheritPriority);
    QTRY_COMPARE(page.nFinishes, 1);
    QCOMPARE(page.nStarts, 1);
    QVERIFY(page.announced.isEmpty());
    // Having seen the finish signal does not prove that the thread has ended. The bounded wait
    // turns a hanging thread into a failure.
    QVERIFY(control.wait(5000));
}

void tst_NFirmwareUpDataControl::announcesItemsInOrder()
{
    NFirmwareUpDataControl control;
    PageStub page(control, true);
    control.setUpDataList(threeItems);
    // The test fails if one of these debug lines does not come. The ids are decimal: 0x2101 reads
    // 8449, 0x1A reads 26 and 0x3A reads 58.
    for (const char *announcement : {"Modelid:8449,Type:0", "Modelid:26,Type:1", "Modelid:58,Type:1"})
        QTest::ignoreMessage(QtDebugMsg, announcement);
    control.start(QThread::InheritPriority);
    QTRY_COMPARE(page.nFinishes, 1);
    const QVector<Announcement> expected {{0x2101, 0, 0}, {0x1A, 1, 0}, {0x3A, 1, 8}};
    QCOMPARE(page.announced, expected);
    QVERIFY(control.wait(5000));

    // The sequencer is reused for the next run.
    control.start(QThread::InheritPriority);
    // The list is not set again, so it has to survive the first run: 3 items announced twice make
    // 6.
    QTRY_COMPARE(page.nFinishes, 2);
    QCOMPARE(page.nStarts, 2);
    QCOMPARE(page.announced.size(), 6);
}

// The page may end a run (a lost link, a refused first item) before the thread has taken its first
// step: the thread then announces nothing and ends, so that the next run's wait returns.
void tst_NFirmwareUpDataControl::stopBeforeTheThreadBegins()
{
    NFirmwareUpDataControl control;
    PageStub page(control, false);
    control.setUpDataList(threeItems);
    control.stopUpData();
    control.start(QThread::InheritPriority);
    // This wait blocks the GUI thread without handling events, so the finish signal is counted
    // only by the QTRY that follows.
    QVERIFY(control.wait(5000));
    QTRY_COMPARE(page.nFinishes, 1);
    QVERIFY(page.announced.isEmpty());

    // The next run is armed again.
    page.announced.clear();
    control.setUpDataList(threeItems);
    control.start(QThread::InheritPriority);
    QTRY_COMPARE(page.announced.size(), 1);
    control.stopUpData();
    QVERIFY(control.wait(5000));
}

void tst_NFirmwareUpDataControl::stopWhileWaiting()
{
    NFirmwareUpDataControl control;
    PageStub page(control, false);
    control.setUpDataList(threeItems);
    control.start(QThread::InheritPriority);
    QTRY_COMPARE(page.announced.size(), 1);
    // The silent stub has reported nothing, so the thread must still be waiting at the first item.
    QVERIFY(!control.isFinished());

    control.stopUpData();
    QTRY_COMPARE(page.nFinishes, 1);
    QVERIFY(control.wait(5000));
    QCOMPARE(page.announced.size(), 1);
}

void tst_NFirmwareUpDataControl::reportBeforeTheWait_data()
{
    QTest::addColumn<bool>("bStop");
    QTest::addColumn<int>("nAnnounced");
    QTest::addRow("finish report goes on with the next item") << false << 3;
    QTest::addRow("stop request ends the run") << true << 1;
}

// A direct connection runs the slot in the sequencer's thread, inside the emit. The report has to
// be remembered there: a mere wake-up sent before the wait begins would be lost and the run would
// hang. Remembered finish reports lead to 3 announcements, a remembered stop to 1.
void tst_NFirmwareUpDataControl::reportBeforeTheWait()
{
    QFETCH(bool, bStop);
    QFETCH(int, nAnnounced);
    NFirmwareUpDataControl control;
    PageStub page(control, false);
    // Made in the sequencer's thread while it announces, the report comes before it waits.
    if (bStop)
        connect(&control, &NFirmwareUpDataControl::sig_SenCurUpDataItem, &control,
            &NFirmwareUpDataControl::stopUpData, Qt::DirectConnection);
    else
        connect(&control, &NFirmwareUpDataControl::sig_SenCurUpDataItem, &control,
            &NFirmwareUpDataControl::slot_CurItemUpataFinsh, Qt::DirectConnection);
    control.setUpDataList(threeItems);
    control.start(QThread::InheritPriority);
    QTRY_COMPARE(page.nFinishes, 1);
    QCOMPARE(page.announced.size(), nAnnounced);
    QVERIFY(control.wait(5000));
}

void tst_NFirmwareUpDataControl::destroyedInTheMiddleOfARun()
{
    auto *pControl = new NFirmwareUpDataControl;
    QSignalSpy finished(pControl, &QThread::finished);
    pControl->setUpDataList(threeItems);
    pControl->start(QThread::InheritPriority);
    QTRY_VERIFY(pControl->isRunning());
    // Must not hang on the waiting thread nor leave it running.
    delete pControl;
    // The spy records in the emitting thread and needs no event loop, so a count of 1 right after
    // the delete shows that the destructor waited for the thread's end.
    QCOMPARE(finished.count(), 1);
}

QTEST_MAIN(tst_NFirmwareUpDataControl)
#include "tst_nfirmwareupdatacontrol.moc"
