/*
 * Tests the rules by which RunList turns checked entries into the items of a run. On the loader
 * path the cards of a wholly checked group are carried by the first card of their model, while the
 * network path keeps them all. Static helpers of the class decide whether a set of cards amounts
 * to a whole group, which sub card index applies, and how many items and components there are. The
 * functions at the top parse short texts into items and write items back as text, so the tables
 * stay readable.
 */
#include <firmwarecfg/logic/runlist.h>

#include <QTest>

using FirmwareCfg::Internal::RunList;
using FirmwareCfg::Internal::UpDataItem;
using namespace KQ::NCDEFINE;

namespace {

// The shorthand a table row gives an item: "m" the main controller, "c<model>@<pos>" a card,
// "g<model>@<pos>" a card of a whole checked group.
UpDataItem item(const QString &text)
{
    UpDataItem item;
    if (text == QLatin1String("m")) {
        // The item type keeps its default, which describe() relies on to tell the main controller
        // from a card.
        item.nModelId = 0x2101;
        return item;
    }
    // Dropping the first letter of "g1a@2" leaves "1a" and "2". The model is read as hexadecimal,
    // giving 0x1A, the position as decimal.
    const QStringList parts = text.mid(1).split(QLatin1Char('@'));
    item.nItemType = 1;
    item.bWholeGroup = text.startsWith(QLatin1Char('g'));
    item.nModelId = parts.at(0).toInt(nullptr, 16);
    item.nPos = parts.at(1).toInt();
    return item;
}

// The whole-group flag is not written out, so "g1a@0" and "c1a@0" both come back as "1a@0". That
// is why the expected texts have no letter in front.
QStringList describe(const QList<UpDataItem> &items)
{
    QStringList texts;
    for (const UpDataItem &entry : items) {
        texts.append(entry.nItemType == 1 ? QStringLiteral("%1@%2").arg(entry.nModelId, 0, 16).arg(entry.nPos)
                                          : QStringLiteral("m"));
    }
    return texts;
}

// A group's card entries as a table row gives them: "<model>:<component>,<component>", offline
// with a leading "!".
QVector<RunList::GroupCard> groupCards(const QString &text)
{
    QVector<RunList::GroupCard> cards;
    // Taken by value, because the offline mark is cut off the copy. An empty text gives no cards.
    for (QString card : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool bOffline = card.startsWith(QLatin1Char('!'));
        if (bOffline)
            card.remove(0, 1);
        const QStringList parts = card.split(QLatin1Char(':'));
        // value(1) yields an empty text when nothing follows the model, and skipping empty parts
        // turns that into an empty list: "3a:" becomes a card without components.
        cards.append({parts.at(0).toInt(nullptr, 16),
            parts.value(1).split(QLatin1Char(','), Qt::SkipEmptyParts), bOffline});
    }
    return cards;
}

} // namespace

class tst_RunList : public QObject
{
    Q_OBJECT

private slots:
    void wholeGroupRule_data();
    void wholeGroupRule();
    void wholeGroupWrite_data();
    void wholeGroupWrite();
    void subCardIndex_data();
    void subCardIndex();
    void counts();
};

void tst_RunList::wholeGroupRule_data()
{
    QTest::addColumn<bool>("network");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("run");

    QTest::newRow("three cards of a whole group: the first only")
        << false << QStringLiteral("m g1a@0 g1a@1 g1a@2") << QStringLiteral("m 1a@0");
    // A new model gets a carrier of its own: 1a@0 stands for 1a@2, and 3a@8 for 3a@9.
    QTest::newRow("the next model enters with its first card")
        << false << QStringLiteral("g1a@0 g1a@2 g3a@8 g3a@9") << QStringLiteral("1a@0 3a@8");
    QTest::newRow("cards of a partly checked group all enter")
        << false << QStringLiteral("c1a@0 c1a@2") << QStringLiteral("1a@0 1a@2");
    // 1a@2 is still left out after the 3a card in between, so comparing a card with the entry just
    // before it would not be enough.
    QTest::newRow("a partly checked card does not end a group's model")
        << false << QStringLiteral("g1a@0 c3a@8 g1a@2") << QStringLiteral("1a@0 3a@8");
    // Both cards enter, although they are flagged as a group and share the same id.
    QTest::newRow("model id 0 is never carried")
        << false << QStringLiteral("g0@0 g0@1") << QStringLiteral("0@0 0@1");
    QTest::newRow("the network path names every card")
        << true << QStringLiteral("m g1a@0 g1a@1") << QStringLiteral("m 1a@0 1a@1");
}

void tst_RunList::wholeGroupRule()
{
    QFETCH(bool, network);
    QFETCH(QString, items);
    QFETCH(QString, run);
    RunList list(network ? RunList::Path::Network : RunList::Path::Loader);
    // Entries go in one by one and in order, since whether a grouped card enters depends on what
    // came before it.
    for (const QString &text : items.split(QLatin1Char(' ')))
        list.append(item(text));
    QCOMPARE(describe(list.items()).join(QLatin1Char(' ')), run);
}

void tst_RunList::wholeGroupWrite_data()
{
    QTest::addColumn<QString>("cards");
    QTest::addColumn<bool>("whole");

    // The page's items hold three cards of model 1a and one of model 3a.
    QTest::newRow("every card of the model on the same components")
        << QStringLiteral("1a:MCU,FPGA 1a:FPGA,MCU 1a:MCU,FPGA") << true;
    // One card is a whole group when the page holds no other of its model.
    QTest::newRow("the only card of its model") << QStringLiteral("3a:FPGA") << true;
    // Two of the page's three 1a cards are named, so the third would be missed by a group write.
    QTest::newRow("a card of the model outside the group") << QStringLiteral("1a:MCU 1a:MCU") << false;
    QTest::newRow("one card on other components") << QStringLiteral("1a:MCU 1a:MCU 1a:MCU,FPGA") << false;
    QTest::newRow("a card of another model") << QStringLiteral("1a:MCU 1a:MCU 3a:MCU") << false;
    QTest::newRow("an offline card") << QStringLiteral("1a:MCU !1a:MCU 1a:MCU") << false;
    QTest::newRow("no component checked") << QStringLiteral("3a:") << false;
    QTest::newRow("no card") << QString() << false;
}

void tst_RunList::wholeGroupWrite()
{
    QFETCH(QString, cards);
    QFETCH(bool, whole);
    // The cards of a row are held against these items by model. The entries carry no group flag,
    // so the answer cannot come from there.
    const QVector<UpDataItem> items = {item(QStringLiteral("m")), item(QStringLiteral("c1a@0")),
        item(QStringLiteral("c1a@1")), item(QStringLiteral("c1a@2")), item(QStringLiteral("c3a@8"))};
    QCOMPARE(RunList::isWholeGroupWrite(groupCards(cards), items), whole);
}

void tst_RunList::subCardIndex_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("modelItems");
    QTest::addColumn<int>("index");

    QTest::newRow("main controller") << QStringLiteral("m") << 1 << 0;
    QTest::newRow("card by its slot") << QStringLiteral("c1a@9") << 3 << 9;
    // With three items of the model the card's position 2 gives way to 255. The next row has only
    // one and keeps the 2.
    QTest::newRow("whole group of several cards") << QStringLiteral("g1a@2") << 3 << 255;
    QTest::newRow("whole group of one card") << QStringLiteral("g1a@2") << 1 << 2;
    // Zero is treated like several and not like one, so a test for "more than one" would give the
    // wrong index here.
    QTest::newRow("whole group, no card of the model sends") << QStringLiteral("g1a@2") << 0 << 255;
}

void tst_RunList::subCardIndex()
{
    QFETCH(QString, item);
    QFETCH(int, modelItems);
    QFETCH(int, index);
    // The fetched text hides the helper of the same name, so the leading :: is needed to reach the
    // function.
    QCOMPARE(int(RunList::subCardIndex(::item(item), modelItems)), index);
}

void tst_RunList::counts()
{
    QVector<UpDataItem> items = {item(QStringLiteral("m")), item(QStringLiteral("g1a@0")),
        item(QStringLiteral("g1a@1")), item(QStringLiteral("g1a@2")), item(QStringLiteral("c3a@8"))};
    items[0].listType = {en_Mcu, en_FPGA, en_Back_mcu};
    items[1].listType = {en_Mcu, en_FPGA};
    items[2].listType = {en_Mcu, en_FPGA};
    items[4].listType = {en_FPGA_A};

    QCOMPARE(RunList::countModelItems(items, 0x1A), 2); // the card without types does not count
    QCOMPARE(RunList::countModelItems(items, 0x3A), 1);
    QCOMPARE(RunList::countModelItems(items, 0x4A), 0);
    // 3 + 2 + 2 + 0 + 1 components. Unlike the item counts above, this sum takes in the main
    // controller's as well.
    QCOMPARE(RunList::countRunTypes(items.toList()), 8);
    QCOMPARE(RunList::countRunTypes({}), 0);
}

// No application object is created, so code tested here cannot count on an event loop.
QTEST_APPLESS_MAIN(tst_RunList)
#include "tst_runlist.moc"
