/*
 * Checks the JSON array that an upgrade request is turned into. Each test fills an
 * ArmUpdataConfig, calls toJsonArray() and inspects the single object inside. A card group, or a
 * card's sections, gets a key only when its list has entries.
 */
#include <firmwarecfg/logic/armupdataconfig.h>

#include <QJsonObject>
#include <QTest>

using namespace FirmwareCfg::Internal;

namespace {

// The length comes from the literal itself; the cast suits versions of fromUtf8() that take an
// int.
QString operator""_qs(const char *text, size_t nSize)
{
    return QString::fromUtf8(text, int(nSize));
}

} // namespace

class tst_ArmUpdataConfig : public QObject
{
    Q_OBJECT

private slots:
    void alwaysPresentKeys();
    void groupKeys_data();
    void groupKeys();
    void cards();
};

void tst_ArmUpdataConfig::alwaysPresentKeys()
{
    ArmUpdataConfig request;
    request.deviceId = 2;
    request.upgradeType = 1;
    request.reboot = 1;
    request.deleteUpgradeFile = 1;
    const QJsonArray document = request.toJsonArray();
    QCOMPARE(document.size(), 1);
    const QJsonObject object = document.first().toObject();
    // Comparing whole objects also fails on extra keys, so the four empty groups must leave no
    // trace, while filePath, which is not set above, must still be there.
    QCOMPARE(object,
        (QJsonObject {{"deviceId"_qs, 2}, {"upgradeType"_qs, 1}, {"filePath"_qs, ""_qs}, {"reboot"_qs, 1},
            {"deleteUpgradeFile"_qs, 1}}));
}

void tst_ArmUpdataConfig::groupKeys_data()
{
    QTest::addColumn<bool>("bMain");
    QTest::addColumn<bool>("bBack");
    QTest::addColumn<bool>("bInput");
    QTest::addColumn<bool>("bOutput");

    QTest::newRow("main controller only") << true << false << false << false;
    QTest::newRow("backplane only") << false << true << false << false;
    QTest::newRow("cards only") << false << false << true << true;
    QTest::newRow("every group") << true << true << true << true;
}

void tst_ArmUpdataConfig::groupKeys()
{
    QFETCH(bool, bMain);
    QFETCH(bool, bBack);
    QFETCH(bool, bInput);
    QFETCH(bool, bOutput);

    ArmUpdataConfig request;
    // One card serves whichever groups a row asks for, because only the presence of the keys is
    // compared.
    const ArmUpdataCard card {1, 0x2A, {{0x11, 60}}};
    if (bMain)
        request.mainControl.append(card);
    if (bBack)
        request.backPlane.append(card);
    if (bInput)
        request.inputCard.append(card);
    if (bOutput)
        request.outputCard.append(card);

    const QJsonObject object = request.toJsonArray().first().toObject();
    QCOMPARE(object.contains("mainControl"_qs), bMain);
    QCOMPARE(object.contains("backPlane"_qs), bBack);
    QCOMPARE(object.contains("inputCard"_qs), bInput);
    QCOMPARE(object.contains("outputCard"_qs), bOutput);
}

void tst_ArmUpdataConfig::cards()
{
    ArmUpdataConfig request;
    request.inputCard = {{3, 0x2A, {{0x11, 60}, {0x21, 60}}}, {4, 0x2B, {}}};
    const QJsonArray cards = request.toJsonArray().first().toObject().value("inputCard"_qs).toArray();
    QCOMPARE(cards.size(), 2);
    QCOMPARE(cards.at(0).toObject(),
        (QJsonObject {{"slotId"_qs, 3}, {"modelId"_qs, 0x2A},
            {"sections"_qs,
                QJsonArray {QJsonObject {{"code"_qs, 0x11}, {"timeout"_qs, 60}},
                    QJsonObject {{"code"_qs, 0x21}, {"timeout"_qs, 60}}}}}));
    // The card without sections has no sections key at all, rather than an empty array.
    QCOMPARE(cards.at(1).toObject(), (QJsonObject {{"slotId"_qs, 4}, {"modelId"_qs, 0x2B}}));
}

QTEST_GUILESS_MAIN(tst_ArmUpdataConfig)
#include "tst_armupdataconfig.moc"
