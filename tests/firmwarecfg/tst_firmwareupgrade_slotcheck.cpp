/*
 * Checks the slot verification that the upgrade page makes on its chosen device: which offline
 * cards it names, and what it reports when no usable reply comes. The tests build a simulated
 * site, load it, show the page on it and start the check, then compare the message box with the
 * status texts and waiting-dialog calls that the core has recorded. The check ends asynchronously,
 * so its outcome is awaited rather than read straight after the call. The loaded site and the
 * recording core outlast a single test, so both are emptied between tests.
 */
#include "pagesite.h"

#include <firmwarecfg/firmwareupgrade.h>
#include <support/recordingcore.h>
#include <support/sitebuilder.h>
#include <zephon/scripting/modalanswerer.h>

#include <device/sitefile.h>

#include <QComboBox>
#include <QStandardPaths>
#include <QtTest>

using FirmwareCfg::Internal::FirmwareUpgrade;

class tst_FirmwareUpgradeSlotCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void offlineCards_data();
    void offlineCards();
    void everyCardOnline();
    void failedRequest_data();
    void failedRequest();
    void checksThePagesDeviceNotTheActiveOne();
    void deviceGoneBeforeTheReply();

private:
    // Runs the check on the page's device and waits until the reply has been handled.
    void runCheck(FirmwareUpgrade &page);

    // Outlives the pages, which are locals of the test functions. Its records pile up until
    // clear() is called.
    RecordingCore core;
};

void tst_FirmwareUpgradeSlotCheck::initTestCase()
{
    // Test mode moves the standard paths to separate locations, so that nothing written through
    // them touches the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_FirmwareUpgradeSlotCheck::cleanup()
{
    // QtTest calls this after each data row too, when the row's page is already destroyed, so no
    // page sees its site vanish here.
    Model::SiteFile::clear();
    core.clear();
}

void tst_FirmwareUpgradeSlotCheck::runCheck(FirmwareUpgrade &page)
{
    // Showing the page may have left records, and the wait below counts to exactly two, so it must
    // start from none.
    core.clear();
    page.slotUpgradeCheck();
    // One text announces the check, the second gives its outcome. The macro runs the event loop
    // meanwhile, without which the reply could not be delivered.
    QTRY_COMPARE(core.statusTexts().size(), 2);
}

void tst_FirmwareUpgradeSlotCheck::offlineCards_data()
{
    QTest::addColumn<QList<int>>("offlineSlots"); // type 2 below slot 8, type 3 from 8 on
    QTest::addColumn<QString>("names");

    // Names follow the reply, not the position: slot 10 gives Out3 (10 - 8 + 1) and stands before
    // slot 0, which is In1.
    QTest::newRow("input and output, in reply order") << QList<int> {10, 0} << QStringLiteral("Out3,In1");
    QTest::newRow("MVR slot is named as an output") << QList<int> {11} << QStringLiteral("Out4");
    QTest::newRow("expansion slot") << QList<int> {13} << QStringLiteral("Exp");
    // Slot 2 is In3. Slot 20 fits no name, yet it is not dropped: a fixed text takes its place in
    // the list.
    QTest::newRow("slot outside every range")
        << QList<int> {2, 20} << QStringLiteral("In3,invalid slot type.");
}

void tst_FirmwareUpgradeSlotCheck::offlineCards()
{
    QFETCH(QList<int>, offlineSlots);
    QFETCH(QString, names);
    SiteBuilder site;
    PageSite::addCatalogue(site);
    SiteBuilder::DeviceEntry &device = PageSite::addProcessor(site).set(QStringLiteral("active"), true);
    // An online card, In2, which must not turn up among the names.
    device.addSlot(2, 1, 0x1A);
    for (int nSlot : offlineSlots)
        device.addSlot(nSlot < 8 ? 2 : 3, nSlot, nSlot < 8 ? 0x1A : 0x3A, false);
    QVERIFY(site.load());
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);

    ModalAnswerer answerer;
    answerer.clickButton(QMessageBox::YesRole);
    runCheck(page);
    // The two status texts do not tell that the box has been answered, so that is awaited
    // separately.
    QTRY_VERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    QCOMPARE(answerer.title(), QStringLiteral("Tip"));
    QCOMPARE(answerer.text(), QStringLiteral("Upgrade exception!"));
    QCOMPARE(answerer.informativeText(),
        names
            + QStringLiteral(
                " Daughter card abnormal,Please power off the device and try to upgrade again!"));
    QCOMPARE(answerer.icon(), QMessageBox::Warning);
    // The check counts as completed although cards are offline; a failure text replaces the second
    // one when the slot list does not arrive.
    QCOMPARE(core.statusTexts(),
        (QStringList {QStringLiteral("Upgrade verification check!"), QStringLiteral("update completed!")}));
}

void tst_FirmwareUpgradeSlotCheck::everyCardOnline()
{
    SiteBuilder site;
    PageSite::addCatalogue(site);
    PageSite::addProcessor(site).set(QStringLiteral("active"), true).addSlot(2, 0, 0x1A).addSlot(3, 8, 0x3A);
    QVERIFY(site.load());
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    // No button is scripted, because no box may come; one that did would show in records().
    ModalAnswerer answerer(300);
    runCheck(page);
    QCOMPARE(core.statusMessages().at(0).color, QColor(Qt::green));
    QCOMPARE(core.statusMessages().at(1).color, QColor(Qt::green));
    const QList<RecordingCore::WaitingDialogCall> calls = core.waitingDialogCalls();
    // One call shows the dialog and one hides it, so a dialog left open or shown twice fails.
    QCOMPARE(calls.size(), 2);
    QVERIFY(calls.at(0).bShown);
    QCOMPARE(calls.at(0).strText, QStringLiteral("Please wait. . ."));
    QCOMPARE(calls.at(0).pParent.data(), &page);
    QVERIFY(!calls.at(1).bShown);
    QVERIFY(answerer.records().isEmpty());
    QCOMPARE(answerer.errorString(), QString());
}

void tst_FirmwareUpgradeSlotCheck::failedRequest_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("failure");

    QTest::newRow("refused") << QStringLiteral("refuseRead")
                             << QStringLiteral(
                                    "Upgrade verification failed: the device refused to send its slot list.");
    QTest::newRow("not answered") << QStringLiteral("replyDelayMs")
                                  << QStringLiteral("Upgrade verification failed: the device did not answer "
                                                    "with its slot list.");
}

// A check that could not be made says so: the card that dropped off is not named, so the operator
// must learn that nothing was verified.
void tst_FirmwareUpgradeSlotCheck::failedRequest()
{
    QFETCH(QString, fault);
    QFETCH(QString, failure);
    SiteBuilder site;
    PageSite::addCatalogue(site);
    SiteBuilder::DeviceEntry &device
        = PageSite::addProcessor(site).set(QStringLiteral("active"), true).addSlot(2, 0, 0x1A, false);
    // The refusal is a fault of this one device, the delay a timing of the whole site. At 3500 the
    // reply is late enough for the page to give up first.
    if (fault == QLatin1String("refuseRead"))
        device.faults(fault, true);
    else
        site.timing(fault, 3500);
    QVERIFY(site.load());
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    core.clear();
    ModalAnswerer answerer(10000);
    answerer.clickButton(QMessageBox::AcceptRole);
    page.slotUpgradeCheck();
    // Longer than the default wait of the QTRY macros, to leave room for the page's own time-out,
    // and shorter than the limit given to the answerer.
    QTRY_VERIFY_WITH_TIMEOUT(answerer.answered(), 8000);
    QCOMPARE(answerer.title(), QStringLiteral("Remind"));
    QCOMPARE(answerer.text(), failure);
    QVERIFY(!core.isWaitingDialogShown());
    QCOMPARE(core.waitingDialogCalls().size(), 2);
    QCOMPARE(core.statusTexts(), (QStringList {QStringLiteral("Upgrade verification check!"), failure}));
    QCOMPARE(core.statusMessages().last().color, QColor(Qt::red));
}

// The page verifies the device it upgraded, whichever device the host has active.
void tst_FirmwareUpgradeSlotCheck::checksThePagesDeviceNotTheActiveOne()
{
    SiteBuilder site;
    PageSite::addCatalogue(site);
    PageSite::addProcessor(site).set(QStringLiteral("active"), true).addSlot(2, 0, 0x1A);
    // In2 is offline on this device alone, so a check of the active device would find no card to
    // name.
    PageSite::addProcessor(
        site, QStringLiteral("Hall B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN-B"))
        .addSlot(2, 0, 0x1A)
        .addSlot(2, 1, 0x1A, false);
    QVERIFY(site.load());
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    page.findChild<QComboBox *>()->setCurrentIndex(1);

    ModalAnswerer answerer;
    answerer.clickButton(QMessageBox::YesRole);
    runCheck(page);
    QTRY_VERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    // The space pins the end of the list: "In2 Daughter card" passes, "In1,In2 Daughter card" does
    // not.
    QVERIFY(answerer.informativeText().startsWith(QLatin1String("In2 ")));
}

void tst_FirmwareUpgradeSlotCheck::deviceGoneBeforeTheReply()
{
    SiteBuilder site;
    PageSite::addCatalogue(site);
    // The card is offline, so a reply that was still handled would open the box and fail the test.
    PageSite::addProcessor(site).set(QStringLiteral("active"), true).addSlot(2, 0, 0x1A, false);
    QVERIFY(site.load());
    FirmwareUpgrade page;
    PageSite::showAndActivate(page);
    ModalAnswerer answerer(300);
    core.clear();
    page.slotUpgradeCheck();
    // The host's site goes, with the device, before the device's answer comes.
    Model::SiteFile::clear();
    // Nothing was verified, and the page no longer shows that device.
    QTRY_VERIFY(!core.isWaitingDialogShown());
    // A reply handled late would add a second status text or a box; the pause gives it time to
    // show.
    QTest::qWait(50);
    QCOMPARE(core.statusTexts(), QStringList {QStringLiteral("Upgrade verification check!")});
    QVERIFY(answerer.records().isEmpty());
    QCOMPARE(answerer.errorString(), QString());
}

QTEST_MAIN(tst_FirmwareUpgradeSlotCheck)
#include "tst_firmwareupgrade_slotcheck.moc"
