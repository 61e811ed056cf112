/*
 * Checks which slots are picked as offline from a JSON reply, an array whose first element holds a
 * "slotList" array. Each row pairs the raw bytes with the expected slots, which describe()
 * flattens to text so that a mismatch prints readably and the order counts. A reply of the wrong
 * shape yields an empty list, while a bad value inside a slot only turns into 0.
 */
#include <firmwarecfg/logic/slotlistreply.h>

#include <QtTest>

using FirmwareCfg::Internal::SlotListReply;
using FirmwareCfg::Internal::stSlot;

// "slotId:modelId:cardType" of each slot, in order.
static QStringList describe(const std::vector<stSlot> &entries)
{
    QStringList texts;
    for (const stSlot &entry : entries)
        texts.append(QStringLiteral("%1:%2:%3").arg(entry.slotId).arg(entry.modelId).arg(entry.cardType));
    return texts;
}

class tst_SlotListReply : public QObject
{
    Q_OBJECT

private slots:
    void offlineSlots_data();
    void offlineSlots();
};

void tst_SlotListReply::offlineSlots_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("offline");

    QTest::newRow("every card online")
        << QByteArray(R"([{"slotList":[{"slotId":0,"modelId":26,"cardType":2,"onLine":1}]}])")
        << QStringList();
    // Slot 10 stays ahead of slot 0, so the result is not sorted by slotId.
    QTest::newRow("offline cards in reply order")
        << QByteArray(R"([{"slotList":[{"slotId":10,"modelId":58,"cardType":3,"onLine":0},)"
                      R"({"slotId":1,"modelId":27,"cardType":2,"onLine":1},)"
                      R"({"slotId":0,"modelId":26,"cardType":2,"onLine":0}]}])")
        << QStringList {QStringLiteral("10:58:3"), QStringLiteral("0:26:2")};
    QTest::newRow("any non-zero value is online")
        << QByteArray(R"([{"slotList":[{"slotId":3,"onLine":7},{"slotId":4,"onLine":-1}]}])")
        << QStringList();
    // The absent value reads as 0, and 0 means offline.
    QTest::newRow("missing onLine is offline")
        << QByteArray(R"([{"slotList":[{"slotId":5,"modelId":26,"cardType":2}]}])")
        << QStringList {QStringLiteral("5:26:2")};
    // The string "1" is not converted: onLine becomes 0 like the other three values, which makes
    // the slot offline.
    QTest::newRow("values that are no integers count as 0")
        << QByteArray(R"([{"slotList":[{"slotId":"5","modelId":2.5,"cardType":null,"onLine":"1"}]}])")
        << QStringList {QStringLiteral("0:0:0")};
    QTest::newRow("only the first element is read")
        << QByteArray(R"([{"slotList":[]},{"slotList":[{"slotId":2,"onLine":0}]}])") << QStringList();
    // The number 3 still yields an entry, because its onLine also reads as 0.
    QTest::newRow("a slot that is no object counts as all zeros")
        << QByteArray(R"([{"slotList":[3]}])") << QStringList {QStringLiteral("0:0:0")};
    // Slot 2 is offline here, but without the enclosing array nothing is read.
    QTest::newRow("object at the top")
        << QByteArray(R"({"slotList":[{"slotId":2,"onLine":0}]})") << QStringList();
    QTest::newRow("slotList not an array")
        << QByteArray(R"([{"slotList":{"slotId":2,"onLine":0}}])") << QStringList();
    // The text breaks off inside the second field, so parsing fails as a whole and slot 2 is not
    // reported.
    QTest::newRow("not JSON") << QByteArray("[{\"slotList\":[{\"slotId\":2,") << QStringList();
    QTest::newRow("empty") << QByteArray() << QStringList();
}

void tst_SlotListReply::offlineSlots()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, offline);
    QCOMPARE(describe(SlotListReply::offlineSlots(document)), offline);
}

QTEST_APPLESS_MAIN(tst_SlotListReply)
#include "tst_slotlistreply.moc"
