#include <zephon/windowshot.h>

#include <QDialog>
#include <QTemporaryDir>
#include <QtTest>

using Zephon::Host::WindowShot;

namespace {
// A frameless top-level widget of one colour at a place of the screen.
void paintAs(QWidget &widget, const QColor &color, const QRect &geometry)
{
    widget.setWindowFlags(widget.windowFlags() | Qt::FramelessWindowHint);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, color);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
    widget.setGeometry(geometry);
}
} // namespace

class tst_WindowShot : public QObject
{
    Q_OBJECT

private slots:
    void windowsOverThePageArePaintedAtTheirPlaces();
    void problems_data();
    void problems();
};

void tst_WindowShot::windowsOverThePageArePaintedAtTheirPlaces()
{
    QWidget window;
    paintAs(window, Qt::red, QRect(100, 100, 200, 100));
    QWidget indicator;
    paintAs(indicator, Qt::green, QRect(120, 120, 50, 50));
    QDialog box;
    paintAs(box, Qt::blue, QRect(140, 130, 50, 50));
    box.setWindowModality(Qt::ApplicationModal);
    QWidget elsewhere;
    paintAs(elsewhere, Qt::yellow, QRect(600, 600, 50, 50));
    // The modal box is shown first: it is painted on top all the same.
    box.show();
    window.show();
    indicator.show();
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(QApplication::activeModalWidget(), &box);

    const QImage shot = WindowShot::take(window);
    QCOMPARE(shot.size(), QSize(200, 100));
    QCOMPARE(shot.pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(25, 25), QColor(Qt::green));
    QCOMPARE(shot.pixelColor(60, 40), QColor(Qt::blue));
    QCOMPARE(shot.pixelColor(195, 95), QColor(Qt::red));

    box.hide();
    QCOMPARE(WindowShot::take(window).pixelColor(60, 40), QColor(Qt::green));
}

void tst_WindowShot::problems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem");

    QTest::addRow("a new file") << QStringLiteral("shot.png") << QString();
    QTest::addRow("a folder") << QString() << QStringLiteral("The screenshot %1 is a folder.");
    QTest::addRow("in a missing folder") << QStringLiteral("missing/shot.png")
                                         << QStringLiteral("The folder of the screenshot %1 does not exist.");
}

void tst_WindowShot::problems()
{
    QFETCH(QString, name);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString path = name.isEmpty() ? dir.path() : dir.filePath(name);
    QCOMPARE(WindowShot::problemWith(path), problem.isEmpty() ? QString() : problem.arg(path));
}

QTEST_MAIN(tst_WindowShot)
#include "tst_windowshot.moc"
