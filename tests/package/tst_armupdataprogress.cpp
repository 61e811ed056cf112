/*
 * Checks how a progress document is read into an ArmUpdataProgress. The helpers section(), card()
 * and document() nest into one another to build the input, and fromJsonArray() fills the record
 * and returns the average rate of the sections. The tests read several documents into the same
 * record, because what is replaced, reset or kept between two reads is part of the behaviour under
 * test.
 */
#include <firmwarecfg/logic/armupdataprogress.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace FirmwareCfg::Internal;

namespace {

QString operator""_qs(const char *text, size_t nSize)
{
    return QString::fromUtf8(text, int(nSize));
}

QJsonObject section(int nCode, int nRate, int nResult = 0)
{
    return {{"code"_qs, nCode}, {"rate"_qs, nRate}, {"result"_qs, nResult}};
}

QJsonObject card(int nSlot, int nModelId, const QJsonArray &sections)
{
    return {{"slotId"_qs, nSlot}, {"modelId"_qs, nModelId}, {"sections"_qs, sections}};
}

QJsonArray document(const QJsonObject &groups)
{
    // The tests expect these three values back in the record. The rate of 40 is set apart from the
    // section rates, so updateBaseRate cannot be mistaken for the computed average.
    QJsonObject object {
        {"deviceId"_qs, 2}, {"result"_qs, 1}, {"updateBaseSections"_qs, QJsonObject {{"rate"_qs, 40}}}};
    // insert() replaces an existing key, so a group map that named one of the fixed keys would
    // override its value.
    for (auto it = groups.begin(); it != groups.end(); ++it)
        object.insert(it.key(), it.value());
    return {object};
}

} // namespace

class tst_ArmUpdataProgress : public QObject
{
    Q_OBJECT

private slots:
    void average_data();
    void average();
    void groupsAndFields();
    void failures();
    void emptyDocument();
    void copies();
};

void tst_ArmUpdataProgress::average_data()
{
    QTest::addColumn<QJsonArray>("progress");
    QTest::addColumn<int>("average");

    // The mean is taken over sections: (100 + 50 + 0) / 3 = 50. Averaging card by card would give
    // (100 + 25) / 2 = 62.
    QTest::newRow("100, 50, 0 across groups")
        << document({{"mainControl"_qs, QJsonArray {card(0, 0x3101, {section(0x51, 100)})}},
               {"inputCard"_qs, QJsonArray {card(1, 0x2A, {section(0x11, 50), section(0x21, 0)})}}})
        << 50;
    // 151 / 2 is 75.5 and comes back as 75, not rounded up.
    QTest::newRow("100 and 51 truncate")
        << document({{"outputCard"_qs, QJsonArray {card(4, 0x4A, {section(0x11, 100), section(0x22, 51)})}}})
        << 75;
    QTest::newRow("no sections") << document({{"inputCard"_qs, QJsonArray {card(1, 0x2A, {})}}}) << 0;
    QTest::newRow("no cards") << document({}) << 0;
    // The sum is 4000000000, above the int limit of 2147483647, although the average fits. It has
    // to be added up in a wider type.
    QTest::newRow("rates too large for an int sum") << document({{"backPlane"_qs,
        QJsonArray {card(0, 0x3102, {section(0x14, 2000000000), section(0x24, 2000000000)})}}})
                                                    << 2000000000;
}

void tst_ArmUpdataProgress::average()
{
    QFETCH(QJsonArray, progress);
    QFETCH(int, average);
    ArmUpdataProgress record;
    QCOMPARE(record.fromJsonArray(progress), average);
}

void tst_ArmUpdataProgress::groupsAndFields()
{
    ArmUpdataProgress record;
    // A record that has read nothing holds 1000, which tells it apart from one filled by
    // document(), whose result is 1.
    QCOMPARE(record.result, 1000);
    record.fromJsonArray(document({{"backPlane"_qs, QJsonArray {card(0, 0x3102, {section(0x14, 30, 2)})}},
        {"outputCard"_qs, QJsonArray {card(4, 0x4A, {}), card(5, 0x4A, {})}}}));
    QCOMPARE(record.deviceId, 2);
    QCOMPARE(record.result, 1);
    QCOMPARE(record.updateBaseRate, 40);
    QVERIFY(record.mainControl.isEmpty());
    QCOMPARE(record.backPlane.size(), 1);
    QCOMPARE(record.backPlane.first().modelId, 0x3102);
    QCOMPARE(record.backPlane.first().sections.size(), 1);
    QCOMPARE(record.backPlane.first().sections.first().code, 0x14);
    QCOMPARE(record.backPlane.first().sections.first().rate, 30);
    QCOMPARE(record.backPlane.first().sections.first().result, 2);
    QVERIFY(record.inputCard.isEmpty());
    QCOMPARE(record.outputCard.size(), 2);
    QCOMPARE(record.outputCard.at(1).slotId, 5);

    // Missing keys read as 0, and a second document replaces the first one's cards.
    record.fromJsonArray({QJsonObject {{"inputCard"_qs, QJsonArray {QJsonObject {}}}}});
    QCOMPARE(record.deviceId, 0);
    QCOMPARE(record.result, 0);
    QCOMPARE(record.updateBaseRate, 0);
    QVERIFY(record.backPlane.isEmpty());
    QCOMPARE(record.inputCard.size(), 1);
    QCOMPARE(record.inputCard.first().slotId, 0);
}

void tst_ArmUpdataProgress::failures()
{
    ArmUpdataProgress record;
    record.fromJsonArray(document({{"mainControl"_qs, QJsonArray {card(0, 0x3101, {section(0x51, 10, -7)})}},
        {"inputCard"_qs, QJsonArray {card(1, 0x2A, {section(0x11, 100, 0), section(0x21, 20, -3)})}}}));
    QCOMPARE(record.failures.size(), 2);
    // QJsonObject sorts its keys, which puts inputCard ahead of mainControl. The order expected
    // here therefore comes from the record going through the groups in an order of its own.
    QCOMPARE(record.failures.at(0).part, "mainControl"_qs);
    // Section 0x51 gets no name here, so only the part tells where it failed.
    QCOMPARE(record.failures.at(0).name, QString());
    QCOMPARE(record.failures.at(0).result, -7);
    QCOMPARE(record.failures.at(1).part, "inputCard"_qs);
    QCOMPARE(record.failures.at(1).name, "FPGA"_qs);
    QCOMPARE(record.failures.at(1).result, -3);

    // Failures belong to the last document read: they are rebuilt, not added to.
    record.fromJsonArray(document({{"inputCard"_qs, QJsonArray {card(1, 0x2A, {section(0x11, 100, 0)})}}}));
    QVERIFY(record.failures.isEmpty());
}

void tst_ArmUpdataProgress::emptyDocument()
{
    ArmUpdataProgress record;
    record.fromJsonArray(document({{"inputCard"_qs, QJsonArray {card(1, 0x2A, {section(0x11, 20, -3)})}}}));
    QCOMPARE(record.failures.size(), 1);

    // The empty braces make an empty array. An object without keys sets the fields to 0, but an
    // empty array leaves the fields and cards checked below as they were and clears the failures.
    QCOMPARE(record.fromJsonArray({}), 0);
    QVERIFY(record.failures.isEmpty());
    QCOMPARE(record.deviceId, 2);
    QCOMPARE(record.result, 1);
    QCOMPARE(record.inputCard.size(), 1);
}

void tst_ArmUpdataProgress::copies()
{
    ArmUpdataProgress record;
    record.fromJsonArray(document({{"outputCard"_qs, QJsonArray {card(4, 0x4A, {section(0x22, 20, -1)})}}}));
    const ArmUpdataProgress copy(record);
    ArmUpdataProgress assigned;
    assigned = record;
    // Emptying the source after copying shows that both copies hold cards of their own.
    record.outputCard.clear();
    for (const ArmUpdataProgress *pCopy : QList<const ArmUpdataProgress *> {&copy, &assigned}) {
        QCOMPARE(pCopy->deviceId, 2);
        QCOMPARE(pCopy->updateBaseRate, 40);
        QCOMPARE(pCopy->outputCard.size(), 1);
        QCOMPARE(pCopy->outputCard.first().sections.first().code, 0x22);
        QCOMPARE(pCopy->failures.size(), 1);
    }
}

QTEST_GUILESS_MAIN(tst_ArmUpdataProgress)
#include "tst_armupdataprogress.moc"
