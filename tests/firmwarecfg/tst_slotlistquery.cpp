/*
 * Checks how the page learns which cards are offline before a run. A site with a device entry is
 * loaded, SlotListQuery reads the slot list from that device, and isOfflineCard then answers from
 * what was kept. Failed readings and the bare reply parser are checked as well. RecordingCore is
 * shared by the tests and shows whether the operator was given a waiting dialog.
 */
#include "pagesite.h"

#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <firmwarecfg/slotlistquery.h>
#include <support/recordingcore.h>
#include <support/sitebuilder.h>

#include <device/devicelist.h>
#include <device/sitefile.h>

#include <QStandardPaths>
#include <QtTest>

using FirmwareCfg::Internal::SlotListQuery;
using FirmwareCfg::Internal::stSlot;
using FirmwareCfg::Internal::UpDataItem;

namespace {

// Sets just the type and the position, which is what the offline check is tested on; the other
// fields keep their defaults.
UpDataItem record(int nItemType, int nPos)
{
    UpDataItem item;
    item.nItemType = nItemType;
    item.nPos = nPos;
    return item;
}

} // namespace

// The slot list the page asks of its device before a run, without the page.
class tst_SlotListQuery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void offlineBeforeRun_data();
    void offlineBeforeRun();
    void unreadSlotListNamesNoCard();
    void replyDocument_data();
    void replyDocument();

private:
    RecordingCore core;
};

void tst_SlotListQuery::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_SlotListQuery::cleanup()
{
    Model::SiteFile::clear();
    // The core outlives the single test, so its recorded calls are dropped here; otherwise the
    // dialog count in offlineBeforeRun() would include those of earlier rows.
    core.clear();
}

// Only a card in a slot the device names offline is left out of the run; the main controller
// shares no slot with the cards.
void tst_SlotListQuery::offlineBeforeRun_data()
{
    QTest::addColumn<QList<int>>("offlineSlots");
    QTest::addColumn<QList<int>>("offlineCards");

    QTest::newRow("every card online") << QList<int>() << QList<int>();
    QTest::newRow("an input and an output offline") << QList<int> {1, 9} << QList<int> {1, 9};
}

void tst_SlotListQuery::offlineBeforeRun()
{
    QFETCH(QList<int>, offlineSlots);
    QFETCH(QList<int>, offlineCards);
    SiteBuilder site;
    PageSite::addCatalogue(site);
    SiteBuilder::DeviceEntry &device = PageSite::addProcessor(site).set(QStringLiteral("active"), true);
    // Slots 0 and 1 are set up as inputs, 8 and 9 as outputs. The last argument says whether the
    // slot is online, so for the row {1, 9} one card of each kind is offline.
    for (int nSlot : {0, 1, 8, 9})
        device.addSlot(nSlot < 8 ? 2 : 3, nSlot, nSlot < 8 ? 0x1A : 0x3A, !offlineSlots.contains(nSlot));
    QVERIFY(site.load());
    const std::shared_ptr<Model::Device> pDevice = Model::DeviceList::instance()->getDevices().value(0);
    QVERIFY(pDevice);

    SlotListQuery query;
    QVERIFY(query.readOfflineBeforeRun(pDevice, nullptr));

    QList<int> offline;
    for (int nSlot : {0, 1, 8, 9}) {
        if (query.isOfflineCard(record(FirmwareCfg::Constants::ITEM_TYPE_CARD, nSlot)))
            offline.append(nSlot);
        // The controller is given the same position as the card, slot 1 for example, and still
        // must not count as offline.
        QVERIFY(!query.isOfflineCard(record(FirmwareCfg::Constants::ITEM_TYPE_CONTROLLER, nSlot)));
    }
    QCOMPARE(offline, offlineCards);
    // The operator waited while the device answered.
    QCOMPARE(core.waitingDialogCalls().size(), 2);
    QVERIFY(!core.isWaitingDialogShown());

    // After this the cards that were offline a moment ago must count as online again.
    query.forgetOffline();
    for (int nSlot : offlineCards)
        QVERIFY(!query.isOfflineCard(record(FirmwareCfg::Constants::ITEM_TYPE_CARD, nSlot)));
}

// A slot list that cannot be read says so, and keeps no offline card of an earlier reading.
void tst_SlotListQuery::unreadSlotListNamesNoCard()
{
    SiteBuilder site;
    PageSite::addCatalogue(site);
    // Slot 1 is offline in the site, but the device refuses the read, so the query must not name
    // that card.
    PageSite::addProcessor(site)
        .set(QStringLiteral("active"), true)
        .addSlot(2, 1, 0x1A, false)
        .faults(QStringLiteral("refuseRead"), true);
    QVERIFY(site.load());
    const std::shared_ptr<Model::Device> pDevice = Model::DeviceList::instance()->getDevices().value(0);
    QVERIFY(pDevice);

    SlotListQuery query;
    QVERIFY(!query.readOfflineBeforeRun(pDevice, nullptr));
    QVERIFY(!query.isOfflineCard(record(FirmwareCfg::Constants::ITEM_TYPE_CARD, 1)));
    // With no device at all the reading fails in the same way, by returning false.
    QVERIFY(!query.readOfflineBeforeRun(nullptr, nullptr));

    std::vector<stSlot> vecSlot;
    // A null reply gives the message for the operator as the return value and leaves the slot list
    // empty.
    QCOMPARE(SlotListQuery::readReply(nullptr, vecSlot),
        QStringLiteral("Upgrade verification failed: the device did not answer with its slot list."));
    QVERIFY(vecSlot.empty());
}

void tst_SlotListQuery::replyDocument_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<int>>("offlineSlots");

    QTest::newRow("no document") << QByteArray() << -1 << QList<int>();
    // Only slots with onLine 0 are kept: 9 and 1 stay and 2 is dropped. The result follows the
    // order of the reply and is not sorted.
    QTest::newRow("offline slots in reply order") << QByteArray(
        R"([{"slotList":[{"slotId":9,"onLine":0},{"slotId":2,"onLine":1},{"slotId":1,"onLine":0}]}])")
                                                  << 0 << QList<int> {9, 1};
    // Readable JSON without the expected list is no error: the result is 0 with no slots, unlike
    // the -1 for an empty document.
    QTest::newRow("a document of another shape") << QByteArray(R"({"slots":[]})") << 0 << QList<int>();
}

void tst_SlotListQuery::replyDocument()
{
    QFETCH(QByteArray, document);
    QFETCH(int, result);
    QFETCH(QList<int>, offlineSlots);
    std::vector<stSlot> vecSlot;
    QCOMPARE(SlotListQuery::readDocument(document.toStdString(), vecSlot), result);
    QList<int> slotIds;
    for (const stSlot &entry : vecSlot)
        slotIds.append(entry.slotId);
    QCOMPARE(slotIds, offlineSlots);
}

QTEST_MAIN(tst_SlotListQuery)
#include "tst_slotlistquery.moc"
