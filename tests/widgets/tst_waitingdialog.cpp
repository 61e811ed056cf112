/*
 * Checks a waiting dialog that floats over its parent without blocking it. showWaitingDialog()
 * sets text and level, shows the dialog and centres it on the parent widget, and the dialog then
 * follows when the window moves. It can be hidden and shown again, and it dies with its parent.
 */
#include <widgets/waitingdialog.h>

#include <QPointer>
#include <QStandardPaths>
#include <QTest>

using Zephon::Widgets::WaitingDialog;

class tst_WaitingDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void showsModelessFramelessCentredOnParent();
    void followsParentWindowWhileShown();
    void hideAndShowAgain();
    void isOwnedByParent();
};

namespace {
// The dialog is a window with screen coordinates, while a child widget's geometry is relative to
// its parent, so the centre is mapped to global before comparing.
QPoint parentCentre(const QWidget &parent)
{
    return parent.mapToGlobal(parent.rect().center());
}
} // namespace

void tst_WaitingDialog::showsModelessFramelessCentredOnParent()
{
    QWidget window;
    window.setGeometry(100, 100, 800, 600);
    QWidget page(&window);
    // The page is off the window's centre on purpose of the comparison: its own centre is at x 200
    // + 299 = 499 inside the window, the window's at 399, so centring on the wrong widget fails.
    page.setGeometry(200, 0, 600, 600);
    window.show();
    WaitingDialog dialog(&page);
    // Starts from a hidden state, so the visibility checked below comes from showWaitingDialog().
    dialog.hide();

    dialog.showWaitingDialog(QStringLiteral("Reading versions..."));

    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.isModal());
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(dialog.text(), QStringLiteral("Reading versions..."));
    QCOMPARE(dialog.toolTipLevel(), 0);
    // Allows about one pixel of rounding per axis.
    QVERIFY((dialog.geometry().center() - parentCentre(page)).manhattanLength() <= 2);
}

void tst_WaitingDialog::followsParentWindowWhileShown()
{
    QWidget window;
    window.setGeometry(100, 100, 400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    WaitingDialog dialog(&window);
    dialog.showWaitingDialog(QStringLiteral("Upgrading"), 1);

    window.move(300, 250);

    // Move events may arrive later, so the position is polled until it fits or the time runs out.
    QTRY_VERIFY((dialog.geometry().center() - parentCentre(window)).manhattanLength() <= 2);
    QCOMPARE(dialog.toolTipLevel(), 1);
}

void tst_WaitingDialog::hideAndShowAgain()
{
    QWidget window;
    window.show();
    WaitingDialog dialog(&window);
    dialog.showWaitingDialog(QStringLiteral("first"));

    dialog.hideWaitingDialog();
    QVERIFY(!dialog.isVisible());

    // An empty text must replace the earlier one, not leave "first" standing.
    dialog.showWaitingDialog(QString());
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.text(), QString());
}

void tst_WaitingDialog::isOwnedByParent()
{
    auto *pWindow = new QWidget;
    QPointer<WaitingDialog> pDialog = new WaitingDialog(pWindow);
    pWindow->show();
    pDialog->showWaitingDialog(QStringLiteral("busy"));

    // Deleting a QObject deletes its children, even a dialog that is still shown.
    delete pWindow;

    QVERIFY(pDialog.isNull());
}

QTEST_MAIN(tst_WaitingDialog)
#include "tst_waitingdialog.moc"
