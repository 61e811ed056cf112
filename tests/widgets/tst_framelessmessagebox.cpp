/*
 * Tests the frameless message box: what exec() returns, deletion on close, the static helpers, and
 * where the box appears and how wide its text runs. exec() blocks in an event loop of its own, so
 * the answer is prepared beforehand, either with a ModalAnswerer or with a zero timer that fires
 * inside that loop. The placement tests show a real window and measure the box against it in
 * screen coordinates.
 */
#include <widgets/framelessmessagebox.h>

#include <zephon/scripting/modalanswerer.h>

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

using KQ::Widgets::FramelessMessageBox;

class tst_FramelessMessageBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Test mode points QStandardPaths at separate locations, so the test does not touch the user's
    // own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void isFramelessAndApplicationModal();
    void execReturnsClickedRole_data();
    void execReturnsClickedRole();
    void execDeletesBoxOnCloseAfterReadingRole();
    void execWithoutClickIsReject();
    void staticBoxes_data();
    void staticBoxes();
    void centredOnItsWindowWithReadableLines();
    void overTheMainWindowsCentreArea_data();
    void overTheMainWindowsCentreArea();
};

namespace {
enum Answer { ClickYes, ClickNo, ClickStandardYes, PressEscape };

// The box takes ownership of the buttons it is given, so they are not deleted here.
void addYesNo(QMessageBox &box)
{
    box.addButton(new QPushButton(QStringLiteral("Yes")), QMessageBox::AcceptRole);
    box.addButton(new QPushButton(QStringLiteral("No")), QMessageBox::RejectRole);
    box.setDefaultButton(QMessageBox::Yes);
}
} // namespace

void tst_FramelessMessageBox::isFramelessAndApplicationModal()
{
    FramelessMessageBox box;
    QVERIFY(box.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(box.windowModality(), Qt::ApplicationModal);
}

void tst_FramelessMessageBox::execReturnsClickedRole_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("expectedRole");

    // exec() returns the number of the clicked button's role: AcceptRole is 0 and RejectRole is 1.
    QTest::newRow("Yes added with AcceptRole") << int(ClickYes) << 0;
    QTest::newRow("No added with RejectRole") << int(ClickNo) << 1;
    // Escape ends as a click on No would, with RejectRole.
    QTest::newRow("Escape clicks the reject button") << int(PressEscape) << int(QMessageBox::RejectRole);
    // A standard button also comes back as its role, YesRole, and not as the value
    // QMessageBox::Yes.
    QTest::newRow("standard Yes button") << int(ClickStandardYes) << int(QMessageBox::YesRole);
}

void tst_FramelessMessageBox::execReturnsClickedRole()
{
    QFETCH(int, answer);
    QFETCH(int, expectedRole);

    FramelessMessageBox box;
    box.setWindowTitle(QStringLiteral("Tip"));
    box.setText(QStringLiteral("Are you sure to upgrade?"));
    box.setInformativeText(QStringLiteral("Unsaved data will be lost."));
    box.setIcon(QMessageBox::Question);
    ModalAnswerer answerer;
    if (answer == ClickStandardYes) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // The standard button is looked up by role, the buttons of addYesNo() by their text.
        answerer.clickButton(QMessageBox::YesRole);
    } else {
        addYesNo(box);
        if (answer == PressEscape) {
            answerer.reject();
        } else {
            answerer.clickButton(answer == ClickYes ? QStringLiteral("Yes") : QStringLiteral("No"));
        }
    }

    // The answerer had to be armed before this call, which does not return until the box is
    // closed.
    QCOMPARE(box.exec(), expectedRole);
    // The role alone does not prove that the answerer closed the box, so this is checked as well,
    // with its own error text on failure.
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    QCOMPARE(answerer.title(), QStringLiteral("Tip"));
    QCOMPARE(answerer.text(), QStringLiteral("Are you sure to upgrade?"));
    QCOMPARE(answerer.informativeText(), QStringLiteral("Unsaved data will be lost."));
    QCOMPARE(answerer.icon(), QMessageBox::Question);
}

void tst_FramelessMessageBox::execDeletesBoxOnCloseAfterReadingRole()
{
    // The box has to live on the heap, since closing deletes it. QPointer turns null at that
    // moment, which the last check relies on.
    QPointer<FramelessMessageBox> pBox = new FramelessMessageBox;
    pBox->setAttribute(Qt::WA_DeleteOnClose);
    addYesNo(*pBox);
    ModalAnswerer answerer;
    answerer.clickButton(QStringLiteral("Yes"));

    // 0 is AcceptRole. The role must be read before the box is deleted, or exec() would take it
    // from an object that is gone.
    QCOMPARE(pBox->exec(), 0);
    QVERIFY(answerer.answered());
    QVERIFY(pBox.isNull());
}

void tst_FramelessMessageBox::execWithoutClickIsReject()
{
    // Two accepting buttons leave Escape nothing to click; the box is closed by its owner.
    FramelessMessageBox box;
    box.addButton(new QPushButton(QStringLiteral("Apply")), QMessageBox::ApplyRole);
    box.addButton(new QPushButton(QStringLiteral("Yes")), QMessageBox::AcceptRole);
    // The timer fires once exec() runs its event loop, and reject() closes the box without a
    // click. With the box as context, the call is dropped if the box is destroyed first.
    QTimer::singleShot(0, &box, [&box] {
        QTRY_VERIFY(box.isVisible());
        box.reject();
    });

    QCOMPARE(box.exec(), int(QMessageBox::RejectRole));
}

void tst_FramelessMessageBox::staticBoxes_data()
{
    QTest::addColumn<bool>("bWarning");
    // Buttons, results and icons travel as int, so the table needs no metatypes for Qt's enums;
    // they are cast back where they are used.
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("click");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("expectedIcon");

    QTest::newRow("warning answered with Ok") << true << int(QMessageBox::Ok) << QStringLiteral("OK")
                                              << int(QMessageBox::Ok) << int(QMessageBox::Warning);
    QTest::newRow("information answered with No")
        << false << int(QMessageBox::Yes | QMessageBox::No) << QStringLiteral("No") << int(QMessageBox::No)
        << int(QMessageBox::Information);
}

void tst_FramelessMessageBox::staticBoxes()
{
    QFETCH(bool, bWarning);
    QFETCH(int, buttons);
    QFETCH(QString, click);
    QFETCH(int, expected);
    QFETCH(int, expectedIcon);

    ModalAnswerer answerer;
    // Armed first, because the static helpers block just as exec() does.
    answerer.clickButton(click);
    const auto standardButtons = QMessageBox::StandardButtons(buttons);
    const QString title = QStringLiteral("Remind");
    const QString text = QStringLiteral("The current device is not online!");
    // Unlike exec(), the static helpers return the clicked standard button and not its role: Ok
    // comes back as QMessageBox::Ok.
    const QMessageBox::StandardButton result = bWarning
        ? FramelessMessageBox::warning(nullptr, title, text, standardButtons)
        : FramelessMessageBox::information(nullptr, title, text, standardButtons);

    QCOMPARE(int(result), expected);
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    QCOMPARE(answerer.title(), title);
    QCOMPARE(answerer.text(), text);
    QCOMPARE(int(answerer.icon()), expectedIcon);
    // The recorded class name shows that the helper opened this kind of box. A plain QMessageBox
    // could pass the checks above just as well.
    QCOMPARE(answerer.records().first().strClass, QStringLiteral("KQ::Widgets::FramelessMessageBox"));
}

// A box of a window lies over the middle of the window, and a long text reads in lines of about
// fifty characters, not in a narrow column.
void tst_FramelessMessageBox::centredOnItsWindowWithReadableLines()
{
    QWidget window;
    window.setGeometry(100, 80, 1200, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Declared after the window and so destroyed before it. A box on the stack that was still a
    // child of a dying window would be deleted by it.
    FramelessMessageBox box(QMessageBox::Warning, QStringLiteral("Tip"), QStringLiteral("Upgrade exception!"),
        QMessageBox::Yes, &window);
    box.setInformativeText(
        QStringLiteral("Out3 Daughter card abnormal,Please power off the device and try to upgrade again!"));
    // Both values are taken inside the timer, while the box is open, because exec() returns only
    // after it has closed.
    QRect shown;
    int nLabelWidth = 0;
    QTimer::singleShot(0, &box, [&] {
        QTRY_VERIFY(box.isVisible());
        shown = box.frameGeometry();
        // This is the object name Qt itself gives the label of the informative text; the lookup
        // depends on it.
        nLabelWidth = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"))->width();
        box.accept();
    });
    box.exec();

    // Centres are whole pixels, so a box and a window of odd and even width can be one pixel apart
    // and still be centred.
    QVERIFY2(qAbs(shown.center().x() - window.frameGeometry().center().x()) <= 1,
        qPrintable(QString::number(shown.x())));
    QVERIFY(qAbs(shown.center().y() - window.frameGeometry().center().y()) <= 1);
    QVERIFY(window.frameGeometry().contains(shown));
    // The floor of 45 average character widths lies a little below the fifty aimed at, which
    // leaves room for differences between fonts.
    QVERIFY2(
        nLabelWidth >= box.fontMetrics().averageCharWidth() * 45, qPrintable(QString::number(nLabelWidth)));
}

void tst_FramelessMessageBox::overTheMainWindowsCentreArea_data()
{
    QTest::addColumn<bool>("bParented");
    QTest::addColumn<int>("nLines");
    QTest::addColumn<bool>("bScrolls");

    QTest::newRow("a box of the window") << true << 3 << false;
    // A page's box may come without a parent; it still belongs to the host's window.
    QTest::newRow("a box without a parent") << false << 3 << false;
    // A plan of many parts, taller than the window: it scrolls, the buttons stay in view.
    QTest::newRow("a plan taller than the window") << false << 120 << true;
}

// A box lies over the middle of its main window and never over the window's tool bar.
void tst_FramelessMessageBox::overTheMainWindowsCentreArea()
{
    QFETCH(bool, bParented);
    QFETCH(int, nLines);
    QFETCH(bool, bScrolls);
    QMainWindow window;
    // The tool bar and the status bar take their space from the window, so a box that covers them
    // can be told from one that keeps to the central widget.
    window.addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Open Site"));
    window.setCentralWidget(new QWidget);
    window.statusBar()->showMessage(QStringLiteral("ready"));
    window.setGeometry(100, 80, 1200, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // 120 lines in a window 700 pixels high would leave less than 6 pixels a line, so that plan
    // cannot fit without scrolling, while 3 lines do.
    QStringList plan;
    for (int i = 0; i < nLines; ++i)
        plan.append(QStringLiteral("HDMI 4K Input In%1 FPGA: V3.0.4 → 3.1.2").arg(i + 1));
    // The box must go before the window that may be its parent, hence its place after it. Without
    // a parent it has to end up over the same window all the same.
    FramelessMessageBox box(QMessageBox::Question, QStringLiteral("Tip"),
        QStringLiteral("Are you sure to upgrade?"), QMessageBox::Yes | QMessageBox::No,
        bParented ? &window : nullptr);
    box.setInformativeText(plan.join(QLatin1Char('\n')));
    // Shown with show() and not exec(), so the test itself goes on and can measure the open box.
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    // mapToGlobal() puts the central widget into screen coordinates, the same ones the box's
    // frameGeometry() uses.
    const QRect centreArea(window.centralWidget()->mapToGlobal(QPoint()), window.centralWidget()->size());
    const QRect shown = box.frameGeometry();
    QVERIFY2(centreArea.contains(shown),
        qPrintable(QStringLiteral("%1,%2 %3x%4")
                       .arg(shown.x())
                       .arg(shown.y())
                       .arg(shown.width())
                       .arg(shown.height())));
    // Sideways the box is held to the window's middle. Vertically only the containment above is
    // asked for, since the bars shift the central area.
    QVERIFY2(qAbs(shown.center().x() - window.frameGeometry().center().x()) <= 1,
        qPrintable(QString::number(shown.x())));
    // The scroll area is there only when the text needs it; a short box must have none.
    QCOMPARE(box.findChild<QScrollArea *>() != nullptr, bScrolls);
    const QAbstractButton *pYes = box.button(QMessageBox::Yes);
    // Only the text may scroll. Yes has to lie within the central area even with 120 lines, or the
    // question could not be answered.
    QVERIFY(centreArea.contains(QRect(pYes->mapToGlobal(QPoint()), pYes->size())));
    box.close();
}

QTEST_MAIN(tst_FramelessMessageBox)
#include "tst_framelessmessagebox.moc"
