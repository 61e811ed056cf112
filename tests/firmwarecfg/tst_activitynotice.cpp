#include <firmwarecfg/activitynotice.h>

#include <QSignalSpy>
#include <QTest>

using FirmwareCfg::Internal::ActivityNotice;

class tst_ActivityNotice : public QObject
{
    Q_OBJECT

private slots:
    void toldOncePerChange();
    void atWorkUntilTheTakeUpRan();
};

// The host hears of each change once, however often the page asks; an idle page says nothing.
void tst_ActivityNotice::toldOncePerChange()
{
    bool bBusy = false;
    QObject owner;
    auto *pNotice = new ActivityNotice([&bBusy] { return bBusy; }, &owner);
    QSignalSpy changed(pNotice, &ActivityNotice::changed);
    pNotice->note();
    QCOMPARE(changed.count(), 0);
    QVERIFY(!pNotice->isBusy());

    bBusy = true;
    pNotice->note();
    pNotice->note();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().first().toBool(), true);
    QVERIFY(pNotice->isBusy());

    bBusy = false;
    pNotice->note();
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().first().toBool(), false);
}

// The take-up runs once the event loop turns; the host hears the page is at work from the moment it
// was queued until it has run.
void tst_ActivityNotice::atWorkUntilTheTakeUpRan()
{
    QObject owner;
    ActivityNotice *pNotice = nullptr;
    pNotice = new ActivityNotice([&pNotice] { return pNotice->isTakeUpQueued(); }, &owner);
    QSignalSpy changed(pNotice, &ActivityNotice::changed);
    QList<bool> queuedWhileTakingUp;
    pNotice->queueTakeUp([&] { queuedWhileTakingUp.append(pNotice->isTakeUpQueued()); });
    QCOMPARE(changed.count(), 1);
    QVERIFY(pNotice->isBusy());
    QVERIFY(queuedWhileTakingUp.isEmpty());

    QTRY_COMPARE(changed.count(), 2);
    QCOMPARE(queuedWhileTakingUp, QList<bool> {false});
    QVERIFY(!pNotice->isBusy());
}

QTEST_GUILESS_MAIN(tst_ActivityNotice)
#include "tst_activitynotice.moc"
