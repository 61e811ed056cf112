/*
 * Drives RollCallPanel through its label, its buttons and its signal, as an operator would see it.
 * One group of tests shows a roll-call, checks the summary and tool tip, and saves it as JSON or
 * CSV; the other follows the entries of a run from beginRun through settle to the offer of a
 * retry. Each test gets a fresh panel, while the temporary folder is shared by them. Dialog
 * answers are prepared before the action that opens the dialog.
 */
#include <firmwarecfg/rollcallpanel.h>

#include <zephon/scripting/modalanswerer.h>

#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using FirmwareCfg::Internal::RollCall;
using FirmwareCfg::Internal::RollCallPanel;
using FirmwareCfg::Internal::UpDataItem;

namespace {

// Builds an entry for a part of card NX-200/In1, with only the component varying in its path. The
// versions come in the order before, after, package; the defaults describe a part that was written
// and came back, so a row passes the flags only to say otherwise.
RollCall::Entry entry(const QString &component, const QString &before, const QString &after,
    const QString &package, bool bWritten = true, bool bBack = true)
{
    return {{QStringLiteral("NX-200"), QStringLiteral("In1"), component}, before, after, package, bWritten,
        bBack};
}

} // namespace

// QTest columns carry their values in a QVariant, which needs the entry type declared to the
// meta-type system. The macro has to stand at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(FirmwareCfg::Internal::RollCall::Entry)

class tst_RollCallPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void summaryNamesWhatTheDeviceRuns_data();
    void summaryNamesWhatTheDeviceRuns();
    void savedAsTheNameSays_data();
    void savedAsTheNameSays();
    void unwritableFileIsReported();
    void retryIsOfferedForUnsettledEntries();

private:
    // Takes the first label found in the panel, which the tests rely on being the summary. A
    // second label placed ahead of it would be read instead.
    QLabel *label() const { return panel->findChild<QLabel *>(); }
    QPushButton *button(const QString &text) const;

    std::unique_ptr<RollCallPanel> panel;
    QTemporaryDir dir;
};

void tst_RollCallPanel::init()
{
    // Runs before every data row as well, so no roll-call or button state passes from one row to
    // the next.
    panel = std::make_unique<RollCallPanel>();
}

void tst_RollCallPanel::cleanup()
{
    panel.reset();
}

QPushButton *tst_RollCallPanel::button(const QString &text) const
{
    // The caption must match exactly, down to the single "…" character. A changed caption gives a
    // null pointer.
    for (QPushButton *pButton : panel->findChildren<QPushButton *>()) {
        if (pButton->text() == text)
            return pButton;
    }
    return nullptr;
}

void tst_RollCallPanel::summaryNamesWhatTheDeviceRuns_data()
{
    QTest::addColumn<QList<RollCall::Entry>>("entries");
    QTest::addColumn<QString>("readError");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("toolTip");

    QTest::newRow("every part as the package holds")
        << QList<RollCall::Entry> {entry(
               QStringLiteral("MCU"), QStringLiteral("V1.0"), QStringLiteral("V1.2"), QStringLiteral("V1.2"))}
        << QString() << QStringLiteral("Roll-call: 1 of 1 parts run what the package holds.")
        << QStringLiteral("NX-200/In1/MCU: V1.0 → V1.2");
    // The MCU reads V1.2 and the package holds V1.2, so it counts. The FPGA still reads V2.0
    // against V2.1, so the count is 1 of 2, the FPGA is named in the summary, and the tool tip
    // adds the version the package holds.
    QTest::newRow("one part kept an older version")
        << QList<RollCall::Entry> {entry(QStringLiteral("MCU"), QStringLiteral("V1.0"),
                                       QStringLiteral("V1.2"), QStringLiteral("V1.2")),
               entry(QStringLiteral("FPGA"), QStringLiteral("V2.0"), QStringLiteral("V2.0"),
                   QStringLiteral("V2.1"))}
        << QString()
        << QStringLiteral("Roll-call: 1 of 2 parts run what the package holds. Not at the package's version: "
                          "NX-200/In1/FPGA.")
        << QStringLiteral(
               "NX-200/In1/MCU: V1.0 → V1.2\nNX-200/In1/FPGA: V2.0 → V2.0 (the package holds V2.1)");
    // Whatever a card that was offline or did not come back reads, it is counted as not upgraded.
    QTest::newRow("a part not written, a part not back")
        << QList<RollCall::Entry> {entry(QStringLiteral("MCU"), QStringLiteral("V1.0"),
                                       QStringLiteral("V1.2"), QStringLiteral("V1.2"), false),
               entry(QStringLiteral("FPGA"), QStringLiteral("V2.0"), QStringLiteral("V2.1"),
                   QStringLiteral("V2.1"), true, false)}
        << QString()
        << QStringLiteral("Roll-call: 0 of 2 parts run what the package holds. Not written (offline): "
                          "NX-200/In1/MCU. Not back: NX-200/In1/FPGA.")
        << QStringLiteral("NX-200/In1/MCU: V1.0 → V1.2\nNX-200/In1/FPGA: V2.0 → V2.1");
    // With a read error the summary gives the error in place of a count. The empty version read
    // afterwards appears as "Unknown" in the tool tip.
    QTest::newRow("versions not read again")
        << QList<RollCall::Entry> {entry(
               QStringLiteral("MCU"), QStringLiteral("V1.0"), QString(), QStringLiteral("V1.2"))}
        << QStringLiteral("the device did not answer")
        << QStringLiteral("Roll-call: the versions could not be read again: the device did not answer")
        << QStringLiteral("NX-200/In1/MCU: V1.0 → Unknown (the package holds V1.2)");
}

void tst_RollCallPanel::summaryNamesWhatTheDeviceRuns()
{
    QFETCH(QList<RollCall::Entry>, entries);
    QFETCH(QString, readError);
    QFETCH(QString, summary);
    QFETCH(QString, toolTip);
    // Before a roll-call has been shown there is nothing to save; the last check of this test
    // expects the button to be enabled by showRollCall.
    QVERIFY(!button(QStringLiteral("Save roll-call…"))->isEnabled());

    RollCall rollCall;
    for (const RollCall::Entry &one : entries)
        rollCall.append(one);
    panel->showRollCall(rollCall, readError);
    QCOMPARE(label()->text(), summary);
    QCOMPARE(label()->toolTip(), toolTip);
    // The panel must hand back the same entries it was given, compared through their JSON form.
    QCOMPARE(panel->rollCall().toJson(), rollCall.toJson());
    QVERIFY(button(QStringLiteral("Save roll-call…"))->isEnabled());
}

void tst_RollCallPanel::savedAsTheNameSays_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("bCsv");
    QTest::newRow("json") << QStringLiteral("rollcall.json") << false;
    // The upper-case ending checks that the format is chosen from the file name without regard to
    // case.
    QTest::newRow("csv, any case") << QStringLiteral("rollcall.CSV") << true;
}

void tst_RollCallPanel::savedAsTheNameSays()
{
    QFETCH(QString, fileName);
    QFETCH(bool, bCsv);
    RollCall rollCall;
    rollCall.append(
        entry(QStringLiteral("MCU"), QStringLiteral("V1.0"), QStringLiteral("V1.2"), QStringLiteral("V1.2")));
    panel->showRollCall(rollCall, QString());

    const QString path = dir.filePath(fileName);
    ModalAnswerer answerer;
    // The file dialog blocks the click below until it is closed, so its answer has to be prepared
    // first.
    answerer.fillFileDialog(path);
    button(QStringLiteral("Save roll-call…"))->click();
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // The file must match byte for byte what the roll-call itself produces; for JSON that is the
    // indented form, which toJson() gives by default.
    QCOMPARE(content, bCsv ? rollCall.toCsv() : QJsonDocument(rollCall.toJson()).toJson());
}

void tst_RollCallPanel::unwritableFileIsReported()
{
    RollCall rollCall;
    rollCall.append(
        entry(QStringLiteral("MCU"), QStringLiteral("V1.0"), QStringLiteral("V1.2"), QStringLiteral("V1.2")));
    panel->showRollCall(rollCall, QString());
    ModalAnswerer answerer;
    // The folder "gone" is not created in the temporary folder, so opening the file for writing
    // fails.
    answerer.fillFileDialog(dir.filePath(QStringLiteral("gone/rollcall.json")));
    // Two answers are queued, in the order the boxes appear: the file dialog, then the message
    // about the failed write.
    answerer.clickButton(QMessageBox::AcceptRole);
    panel->save();
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    QCOMPARE(answerer.title(), QStringLiteral("Remind"));
    QVERIFY2(answerer.text().startsWith(QStringLiteral("The roll-call could not be written to ")),
        qPrintable(answerer.text()));
}

// A card of a whole-group write stands for its whole group: it settles every card of it. Retry
// is offered only after a failed run with an entry left unsettled.
void tst_RollCallPanel::retryIsOfferedForUnsettledEntries()
{
    // The tree owns the items, and the panel is given bare pointers to them, so the tree has to
    // outlive their use in this test.
    QTreeWidget tree;
    auto *pController = new QTreeWidgetItem(&tree);
    auto *pGroup = new QTreeWidgetItem(&tree);
    auto *pFirstCard = new QTreeWidgetItem(pGroup);
    auto *pSecondCard = new QTreeWidgetItem(pGroup);
    UpDataItem controller;
    controller.pItem = pController;
    UpDataItem groupWrite;
    // The write points at the first card only; bWholeGroup is what makes it stand for the second
    // card too.
    groupWrite.pItem = pFirstCard;
    groupWrite.bWholeGroup = true;
    QPushButton *pRetry = button(QStringLiteral("Retry failed"));
    QSignalSpy retried(panel.get(), &RollCallPanel::retryRequested);

    panel->beginRun({controller, groupWrite});
    // Two records give three entries, since the group write is spread over both cards. They keep
    // the order of the run, with the controller first.
    QCOMPARE(panel->unsettledEntries(), (QList<QTreeWidgetItem *> {pController, pFirstCard, pSecondCard}));
    panel->settle(groupWrite);
    QCOMPARE(panel->unsettledEntries(), QList<QTreeWidgetItem *> {pController});
    // The controller is still unsettled here, so it is the false argument alone that keeps the
    // button off.
    panel->offerRetry(false);
    QVERIFY(!pRetry->isEnabled());
    panel->offerRetry(true);
    QVERIFY(pRetry->isEnabled());
    pRetry->click();
    QCOMPARE(retried.count(), 1);

    // A new run withdraws the offer left by the earlier one, before any entry of the new run is
    // settled.
    panel->beginRun({controller});
    QVERIFY(!pRetry->isEnabled());
    panel->settle(controller);
    // The run is reported as failed, yet its one entry is settled, so there is nothing to retry.
    panel->offerRetry(true);
    QVERIFY(!pRetry->isEnabled());

    panel->beginRun({controller});
    panel->offerRetry(true);
    // The button was just enabled for the controller; forgetting the entries has to empty the list
    // and withdraw the offer together.
    panel->forgetEntries();
    QVERIFY(panel->unsettledEntries().isEmpty());
    QVERIFY(!pRetry->isEnabled());
}

QTEST_MAIN(tst_RollCallPanel)
#include "tst_rollcallpanel.moc"
