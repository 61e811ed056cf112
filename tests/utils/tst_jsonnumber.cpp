/*
 * Checks how JsonNumber reads whole numbers from JSON values. Each row is parsed and its value
 * goes to whole, which gives a 64-bit number or nothing, and to wholeInt, which also demands that
 * the number fits an int.
 */
#include <utils/jsonnumber.h>

#include <QJsonDocument>
#include <QJsonValue>
#include <QtTest>

#include <optional>

using KQ::Utils::JsonNumber;

// Lets the optional be used as a test data column.
Q_DECLARE_METATYPE(std::optional<qint64>)

class tst_JsonNumber : public QObject
{
    Q_OBJECT

private slots:
    void whole_data();
    void whole();
};

void tst_JsonNumber::whole_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<std::optional<qint64>>("whole");
    QTest::addColumn<bool>("isInt");

    const auto none = std::optional<qint64>();
    QTest::newRow("zero") << QByteArray("[0]") << std::optional<qint64>(0) << true;
    QTest::newRow("negative") << QByteArray("[-42]") << std::optional<qint64>(-42) << true;
    // The value counts, not the way it is written: 7.0 and 3e3 are whole, 2.5 is not.
    QTest::newRow("written with a fraction of zero")
        << QByteArray("[7.0]") << std::optional<qint64>(7) << true;
    QTest::newRow("exponent") << QByteArray("[3e3]") << std::optional<qint64>(3000) << true;
    QTest::newRow("fraction") << QByteArray("[2.5]") << none << false;
    QTest::newRow("int's largest") << QByteArray("[2147483647]") << std::optional<qint64>(2147483647) << true;
    QTest::newRow("past int") << QByteArray("[2147483648]") << std::optional<qint64>(2147483648LL) << false;
    QTest::newRow("2^53") << QByteArray("[9007199254740992]") << std::optional<qint64>(JsonNumber::Largest)
                          << false;
    // This is 2^54, which a double holds exactly, so it is refused for its size alone.
    QTest::newRow("past 2^53") << QByteArray("[18014398509481984]") << none << false;
    // Digits in a string are not converted.
    QTest::newRow("string") << QByteArray("[\"12\"]") << none << false;
    QTest::newRow("bool") << QByteArray("[true]") << none << false;
    QTest::newRow("null") << QByteArray("[null]") << none << false;
}

void tst_JsonNumber::whole()
{
    QFETCH(QByteArray, json);
    QFETCH(std::optional<qint64>, whole);
    QFETCH(bool, isInt);
    // Each literal is wrapped in an array because QJsonDocument holds an array or an object at the
    // top. Invalid JSON would give an undefined value here, so new rows need valid text.
    const QJsonValue value = QJsonDocument::fromJson(json).array().at(0);
    QCOMPARE(JsonNumber::whole(value), whole);
    QCOMPARE(JsonNumber::wholeInt(value).has_value(), isInt);
    if (isInt)
        QCOMPARE(qint64(*JsonNumber::wholeInt(value)), *whole);
}

QTEST_GUILESS_MAIN(tst_JsonNumber)
#include "tst_jsonnumber.moc"
