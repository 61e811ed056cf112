/*
 * Checks how NetworkRunIdentity tells whether a progress answer belongs to the device and cards
 * that a request addressed. The identity is built from the request, and isForeign() then judges an
 * answer against it. Each row pairs a request with an answer put together from the fragments
 * below.
 */
#include <firmwarecfg/logic/networkrunidentity.h>

#include <QTest>

using FirmwareCfg::Internal::NetworkRunIdentity;

class tst_NetworkRunIdentity : public QObject
{
    Q_OBJECT

private slots:
    void isForeign_data();
    void isForeign();
};

namespace {

// Device 2, input card slot 0 with sections 17 and 33.
const QByteArray request = R"([{"deviceId": 2, "inputCard": [{"slotId": 0, "modelId": 42,
    "sections": [{"code": 17, "timeout": 60}, {"code": 33, "timeout": 60}]}]}])";

// The id goes in as raw JSON, so quotes passed with it make it a string; an empty one leaves the
// key out. Cards follow the result directly and must bring their own leading comma.
QByteArray answer(const QByteArray &deviceId, const QByteArray &cards)
{
    return "[{" + (deviceId.isEmpty() ? QByteArray() : R"("deviceId": )" + deviceId + ", ") + R"("result": 1)"
        + cards + "}]";
}

// The request's modelId is missing here, and the answer still has to match.
const QByteArray asked = R"(, "inputCard": [{"slotId": 0, "sections": [{"code": 17}, {"code": 33}]}])";
const QByteArray halfAsked = R"(, "inputCard": [{"slotId": 0, "sections": [{"code": 17}]}])";
const QByteArray otherSlot = R"(, "inputCard": [{"slotId": 5, "sections": [{"code": 17}, {"code": 33}]}])";
const QByteArray otherGroup = R"(, "outputCard": [{"slotId": 0, "sections": [{"code": 17}, {"code": 33}]}])";

} // namespace

// Sections make an answer foreign when it has one that was not asked for and lacks one that was.
// Either of these alone is accepted.
void tst_NetworkRunIdentity::isForeign_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("bForeign");

    QTest::newRow("the asked sections") << request << answer("2", asked) << false;
    QTest::newRow("some of them, nothing else") << request << answer("2", halfAsked) << false;
    QTest::newRow("no sections yet") << request << answer("2", {}) << false;
    QTest::newRow("no device id") << request << answer({}, asked) << false;
    QTest::newRow("the asked ones and more") << request << answer("2", asked + otherGroup) << false;
    QTest::newRow("another device id") << request << answer("99", asked) << true;
    QTest::newRow("another slot instead") << request << answer("2", otherSlot) << true;
    QTest::newRow("another group instead") << request << answer("2", otherGroup) << true;
    // Section 33 is there, but in slot 5 instead of 0, so it does not stand in for the asked one.
    QTest::newRow("half asked, half another slot")
        << request << answer("2", R"(, "inputCard": [{"slotId": 0, "sections": [{"code": 17}]},
            {"slotId": 5, "sections": [{"code": 33}]}])")
        << true;
    // An id that cannot be compared is no proof of another device.
    QTest::newRow("a device id that is no number") << request << answer(R"("2")", asked) << false;
    QTest::newRow("no JSON") << request << QByteArray("busy") << false;
    // Without an id in the request, the answer's 7 contradicts nothing.
    QTest::newRow("a request without device id")
        << QByteArray(R"([{"inputCard": []}])") << answer("7", {}) << false;
}

void tst_NetworkRunIdentity::isForeign()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, answer);
    QFETCH(bool, bForeign);
    QCOMPARE(NetworkRunIdentity(request).isForeign(answer), bForeign);
}

QTEST_GUILESS_MAIN(tst_NetworkRunIdentity)
#include "tst_networkrunidentity.moc"
