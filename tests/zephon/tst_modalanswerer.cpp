/*
 * Queues answers in a ModalAnswerer and then opens message boxes with exec(), which blocks until
 * the box is closed. The answers must therefore be queued first, and a test that gets past exec()
 * shows that the box was closed for it. The failure tests expect a warning and an error string
 * when no box appears, a button is missing or no answer was queued.
 */
#include <zephon/scripting/modalanswerer.h>

#include <QElapsedTimer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

// The answerer is what keeps dialog tests from hanging; its failure paths are checked here.
class tst_ModalAnswerer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void answersInOrder();
    void failsWhenNothingAppears();
    void missingButtonRejectsInsteadOfHanging();
    void unexpectedDialogIsRejected();
};

namespace {
// The warning expected in failsWhenNothingAppears() spells out this 200, so the two must change
// together.
constexpr int nShortTimeoutMs = 200;
}

void tst_ModalAnswerer::answersInOrder()
{
    ModalAnswerer answerer;
    answerer.clickButton(QStringLiteral("OK"));
    // An answer can name a role instead of a text; in the second box Cancel is the button with
    // RejectRole.
    answerer.clickButton(QMessageBox::RejectRole);

    QMessageBox first(
        QMessageBox::Information, QStringLiteral("First"), QStringLiteral("one"), QMessageBox::Ok);
    QMessageBox second(QMessageBox::Warning, QStringLiteral("Second"), QStringLiteral("two"),
        QMessageBox::Ok | QMessageBox::Cancel);
    first.exec();
    second.exec();

    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    QCOMPARE(first.clickedButton(), first.button(QMessageBox::Ok));
    QCOMPARE(second.clickedButton(), second.button(QMessageBox::Cancel));
    QCOMPARE(answerer.records().size(), 2);
    QCOMPARE(answerer.records().first().strTitle, QStringLiteral("First"));
    QCOMPARE(answerer.title(), QStringLiteral("Second"));
}

void tst_ModalAnswerer::failsWhenNothingAppears()
{
    ModalAnswerer answerer(nShortTimeoutMs);
    answerer.clickButton(QStringLiteral("Yes"));
    // Must precede the warning. A message announced here that never arrives fails the test.
    QTest::ignoreMessage(QtWarningMsg, "ModalAnswerer: no modal dialog appeared within 200 ms");

    // Keeps the event loop running, so that the answerer can notice that its time is up.
    QTRY_VERIFY(!answerer.errorString().isEmpty());
    QVERIFY(!answerer.answered());
}

void tst_ModalAnswerer::missingButtonRejectsInsteadOfHanging()
{
    ModalAnswerer answerer(nShortTimeoutMs);
    answerer.clickButton(QStringLiteral("Maybe"));
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tip"), QStringLiteral("?"),
        QMessageBox::Yes | QMessageBox::No);
    QTest::ignoreMessage(QtWarningMsg, "ModalAnswerer: the dialog \"Tip\" has no button Maybe");

    box.exec();

    QVERIFY(!box.isVisible());
    QVERIFY(!answerer.answered());
    QCOMPARE(answerer.errorString(), QStringLiteral("the dialog \"Tip\" has no button Maybe"));
}

void tst_ModalAnswerer::unexpectedDialogIsRejected()
{
    ModalAnswerer answerer(nShortTimeoutMs);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Remind"), QStringLiteral("!"), QMessageBox::Ok);
    QTest::ignoreMessage(QtWarningMsg, "ModalAnswerer: no answer was queued for the dialog \"Remind\"");
    QElapsedTimer clock;
    clock.start();

    box.exec();

    // The box is not rejected at once: it stays open for at least the 200 ms timeout.
    QVERIFY(clock.elapsed() >= nShortTimeoutMs);
    QVERIFY(!answerer.answered());
    QVERIFY(!answerer.errorString().isEmpty());
}

QTEST_MAIN(tst_ModalAnswerer)
#include "tst_modalanswerer.moc"
