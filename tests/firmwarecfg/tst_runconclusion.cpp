/*
 * Checks how RunConclusion turns a plan, the tree's records and the versions read afterwards into
 * a roll-call and a verdict. The plan is set first; takeRollCall then matches its parts to the
 * tree entries and calls back for the version of those it finds. The tests supply that callback
 * themselves, so they decide what the device seems to run and can see whether it was asked. The
 * site is loaded once for the whole test, while the tree and its records are built anew for every
 * row.
 */
#include "pagesite.h"

#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <firmwarecfg/runconclusion.h>
#include <support/sitebuilder.h>

#include <device/sitefile.h>

#include <QStandardPaths>
#include <QTreeWidget>
#include <QtTest>

using FirmwareCfg::Internal::LoaderRunVerdict;
using FirmwareCfg::Internal::RollCall;
using FirmwareCfg::Internal::RunConclusion;
using FirmwareCfg::Internal::UpDataItem;
using FirmwareCfg::Internal::UpgradePlan;

// The roll-call after a loader run, taken from the tree's records without the page.
class tst_RunConclusion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void rollCall_data();
    void rollCall();
    void partWithoutEntry();

private:
    // Two input cards in slots 0 and 1 with an MCU each, under one group.
    QTreeWidget tree;
    // The records point at items owned by the tree, so the two are cleared and filled together.
    QVector<UpDataItem> items;
};

void tst_RunConclusion::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    SiteBuilder site;
    PageSite::addCatalogue(site);
    PageSite::addProcessor(site);
    QVERIFY(site.load());
}

void tst_RunConclusion::cleanupTestCase()
{
    Model::SiteFile::clear();
}

void tst_RunConclusion::init()
{
    // Clearing the tree deletes its items and leaves the pointers in the old records dangling, so
    // the records are dropped at the same time.
    tree.clear();
    items.clear();
    auto *pGroup = new QTreeWidgetItem(&tree, {QStringLiteral("Input cards")});
    // Positions count from 0 and names from 1: nPos 0 becomes "HDMI 4K Input-1".
    for (int nPos : {0, 1}) {
        UpDataItem item;
        item.strName = QStringLiteral("HDMI 4K Input-%1").arg(nPos + 1);
        item.nItemType = FirmwareCfg::Constants::ITEM_TYPE_CARD;
        item.nPos = nPos;
        item.pItem = new QTreeWidgetItem(pGroup, {item.strName});
        // The component is a child of the card's item; the callback in rollCall() tells the cards
        // apart by this parent.
        new QTreeWidgetItem(item.pItem, {QStringLiteral("MCU")});
        items.append(item);
    }
}

void tst_RunConclusion::rollCall_data()
{
    QTest::addColumn<QList<int>>("notBack");
    QTest::addColumn<bool>("bRead");
    QTest::addColumn<QString>("after"); // what the written card's MCU reads after the run
    QTest::addColumn<bool>("bOfflineCard"); // the second card was offline before the run
    QTest::addColumn<QStringList>("notUpgraded");

    QTest::newRow("upgraded") << QList<int>() << true << QStringLiteral("V2") << false << QStringList();
    // The list holds slot positions, so 0 is the first card, which the verdict calls In1. It reads
    // V2, the package's version, and still counts as not upgraded because it did not come back.
    QTest::newRow("card not back") << QList<int> {0} << true << QStringLiteral("V2") << false
                                   << QStringList {QStringLiteral("In1 did not come back")};
    // The card came back but still reads V1 where the package holds V2.
    QTest::newRow("card not changed") << QList<int>() << true << QStringLiteral("V1") << false
                                      << QStringList {QStringLiteral("In1 not at the package's version")};
    // Versions that could not be read again say nothing of what the run did.
    QTest::newRow("versions unread") << QList<int>() << false << QStringLiteral("V1") << false
                                     << QStringList();
    // The first card is upgraded normally; the verdict names just the second one, planned as
    // offline.
    QTest::newRow("card offline before the run") << QList<int>() << true << QStringLiteral("V2") << true
                                                 << QStringList {QStringLiteral("In2 not written (offline)")};
}

void tst_RunConclusion::rollCall()
{
    QFETCH(QList<int>, notBack);
    QFETCH(bool, bRead);
    QFETCH(QString, after);
    QFETCH(bool, bOfflineCard);
    QFETCH(QStringList, notUpgraded);
    UpgradePlan plan;
    // The plan knows a part by name only, so the card name and "MCU" must equal the texts in the
    // tree for the part to be found.
    plan.addPart(items.at(0).strName, QStringLiteral("MCU"), QStringLiteral("V1"), QStringLiteral("V2"));
    if (bOfflineCard)
        plan.addOfflinePart(
            items.at(1).strName, QStringLiteral("MCU"), QStringLiteral("V1"), QStringLiteral("V2"));
    RunConclusion conclusion;
    conclusion.setPlan(plan);
    QList<QTreeWidgetItem *> asked;
    // The callback notes each component it is asked for. It answers with the row's version for the
    // first card's MCU and with V1 for other components.
    const RunConclusion::Reading reading {
        bRead, PageSite::ProcessorModelId, [&](QTreeWidgetItem *pComponent) {
            asked.append(pComponent);
            return pComponent->parent() == items.at(0).pItem ? after : QStringLiteral("V1");
        }};

    const RunConclusion::Taken taken = conclusion.takeRollCall(items, notBack, reading);

    QCOMPARE(RunConclusion::notUpgradedParts(taken.verdict), notUpgraded);
    // Upgraded means that no part is named as failed, so the row with unread versions counts as
    // upgraded too.
    QCOMPARE(taken.verdict.upgraded(), notUpgraded.isEmpty());
    // An offline part still gets its own entry, after the written one, and is marked as not
    // written.
    QCOMPARE(taken.rollCall.entries().size(), bOfflineCard ? 2 : 1);
    const RollCall::Entry &written = taken.rollCall.entries().at(0);
    QCOMPARE(written.path,
        (QStringList {QStringLiteral("Input cards"), items.at(0).strName, QStringLiteral("MCU")}));
    QCOMPARE(written.strBefore, QStringLiteral("V1"));
    // When nothing could be read the version stays empty instead of repeating the one from before
    // the run.
    QCOMPARE(written.strAfter, bRead ? after : QString());
    QCOMPARE(written.strPackage, QStringLiteral("V2"));
    QVERIFY(written.bWritten);
    QCOMPARE(written.bBack, notBack.isEmpty());
    if (bOfflineCard)
        QVERIFY(!taken.rollCall.entries().at(1).bWritten);
    // The device's versions are not asked for when they could not be read again.
    QCOMPARE(asked.isEmpty(), !bRead);
}

// A part the tree holds no entry for keeps the plan's names, and nothing is read for it.
void tst_RunConclusion::partWithoutEntry()
{
    UpgradePlan plan;
    // init() puts only the two input cards in the tree, so the main controller has no item to
    // match.
    plan.addPart(
        QStringLiteral("Main Controller"), QStringLiteral("ARM"), QStringLiteral("V1"), QStringLiteral("V2"));
    RunConclusion conclusion;
    conclusion.setPlan(plan);
    const RunConclusion::Reading reading {
        true, PageSite::ProcessorModelId, [](QTreeWidgetItem *) { return QStringLiteral("V2"); }};

    const RunConclusion::Taken taken = conclusion.takeRollCall(items, {}, reading);

    QCOMPARE(taken.rollCall.entries().size(), 1);
    // The path has two steps here, card and component; a part found in the tree has the group in
    // front of them.
    QCOMPARE(taken.rollCall.entries().at(0).path,
        (QStringList {QStringLiteral("Main Controller"), QStringLiteral("ARM")}));
    // The callback would answer V2 for whatever it is asked, so an empty version shows that it was
    // not used for this part.
    QCOMPARE(taken.rollCall.entries().at(0).strAfter, QString());
    QCOMPARE(taken.verdict.parts().at(0).strCard, QStringLiteral("Main Controller"));
    // Without a record there is no position to take, so the part carries the NoSlot marker.
    QCOMPARE(taken.verdict.parts().at(0).nSlot, LoaderRunVerdict::NoSlot);
}

QTEST_MAIN(tst_RunConclusion)
#include "tst_runconclusion.moc"
