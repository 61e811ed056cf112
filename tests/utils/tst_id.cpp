/*
 * Checks that Id behaves as a value built from text: it compares with other ids, QString and C
 * strings, serves as a key in QMap and QSet, and travels inside a QVariant. Ids made from a C
 * string and from a QString with the same text must be interchangeable.
 */
#include <utils/id.h>

#include <QMap>
#include <QObject>
#include <QSet>
#include <QTest>
#include <QVariant>

using KQ::Utils::Id;

class tst_Id : public QObject
{
    Q_OBJECT

private slots:
    void validity();
    void comparison_data();
    void comparison();
    void ordersAndHashes();
    void travelsInVariants();
};

void tst_Id::validity()
{
    QVERIFY(!Id().isValid());
    // An empty text gives the same invalid state as the default constructor.
    QVERIFY(!Id("").isValid());
    QVERIFY(Id("Firmwarecfg").isValid());
    QCOMPARE(Id(QStringLiteral("FirmwareCfg.Central")).toString(), QStringLiteral("FirmwareCfg.Central"));
}

void tst_Id::comparison_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("equal");

    QTest::newRow("same text") << QStringLiteral("Firmwarecfg") << QStringLiteral("Firmwarecfg") << true;
    QTest::newRow("letter case counts")
        << QStringLiteral("Firmwarecfg") << QStringLiteral("FirmwareCfg") << false;
    QTest::newRow("prefix") << QStringLiteral("FirmwareCfg") << QStringLiteral("FirmwareCfg.Central")
                            << false;
    QTest::newRow("both empty") << QString() << QString() << true;
    QTest::newRow("non-ASCII") << QStringLiteral("Gerät") << QStringLiteral("Gerät") << true;
}

void tst_Id::comparison()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(bool, equal);

    const Id id(left);
    QCOMPARE(id == Id(right), equal);
    QCOMPARE(id != Id(right), !equal);
    QCOMPARE(id == right, equal);
    QCOMPARE(id != right, !equal);
    // The C string is UTF-8, which matters for the non-ASCII row. For a null QString it is an
    // empty string, not a null pointer.
    QCOMPARE(id == right.toUtf8().constData(), equal);
    QCOMPARE(id != right.toUtf8().constData(), !equal);
}

void tst_Id::ordersAndHashes()
{
    QMap<Id, int> map {{Id("b"), 2}, {Id("a"), 1}, {Id("c"), 3}};
    QCOMPARE(map.firstKey(), Id("a"));
    QCOMPARE(map.lastKey(), Id("c"));
    // QMap needs a strict order, so an id must not be less than itself.
    QVERIFY(!(Id("a") < Id("a")));

    QSet<Id> set {Id("Firmwarecfg"), Id(QStringLiteral("Firmwarecfg")), Id("other")};
    QCOMPARE(set.size(), 2);
    // Equal ids must hash alike, or the set above would keep both spellings of Firmwarecfg and
    // hold 3 entries.
    QCOMPARE(qHash(Id("x")), qHash(Id(QStringLiteral("x"))));
}

void tst_Id::travelsInVariants()
{
    QObject object;
    // QObject declares no property of this name, so this creates a dynamic one, for which
    // setProperty returns false.
    object.setProperty("id", QVariant::fromValue(Id("FirmwareCfg.Central")));
    const QVariant value = object.property("id");
    QVERIFY(value.canConvert<Id>());
    QCOMPARE(value.value<Id>(), Id("FirmwareCfg.Central"));
    // Reading the id as a string needs a conversion from Id to QString known to the meta-type
    // system.
    QCOMPARE(value.toString(), QStringLiteral("FirmwareCfg.Central"));
    QCOMPARE(QMetaType::type("KQ::Utils::Id"), qMetaTypeId<Id>());
}

QTEST_GUILESS_MAIN(tst_Id)
#include "tst_id.moc"
