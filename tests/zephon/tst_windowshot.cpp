/*
 * Checks the screenshots that WindowShot makes of a window, and the rules for the file they go to.
 * Coloured top-level widgets at known screen positions show which of them end up in the picture,
 * where, and in what stacking order. The other tests prepare files, folders, links and FIFOs in a
 * temporary folder and check both the early check of a path, problemWith(), and the save itself,
 * which must leave a FIFO in place.
 */
#include <utils/pathkind.h>
#include <zephon/scripting/windowshot.h>

#include <QDialog>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using Zephon::Host::WindowShot;

namespace {
// A frameless top-level widget of one colour at a place of the screen.
void paintAs(QWidget &widget, const QColor &color, const QRect &geometry)
{
    // Without a frame the geometry set below is exactly the painted area. Changing the window
    // flags hides a visible widget, so this has to happen before show().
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
    void saveKeepsWhatIsNoRegularFile_data();
    void saveKeepsWhatIsNoRegularFile();
};

void tst_WindowShot::windowsOverThePageArePaintedAtTheirPlaces()
{
    QWidget window;
    // The window's corner at (100, 100) is the origin of the shot. Relative to it the indicator
    // covers x and y from 20 to 69, and the box covers x from 40 to 89 and y from 30 to 79. The
    // last widget lies wholly outside.
    paintAs(window, Qt::red, QRect(100, 100, 200, 100));
    QWidget indicator;
    paintAs(indicator, Qt::green, QRect(120, 120, 50, 50));
    QDialog box;
    paintAs(box, Qt::blue, QRect(140, 130, 50, 50));
    // Must be set before show(); it is what makes the box the active modal widget that is waited
    // for below.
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
    // Only the window's own area is in the shot; the widget at (600, 600) does not enlarge it.
    QCOMPARE(shot.size(), QSize(200, 100));
    QCOMPARE(shot.pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(25, 25), QColor(Qt::green));
    // Shot pixel (60, 40) is screen point (160, 140), which lies in both the indicator and the
    // box. Blue proves that the box was painted last. Pixel (25, 25) above lies in the indicator
    // only.
    QCOMPARE(shot.pixelColor(60, 40), QColor(Qt::blue));
    QCOMPARE(shot.pixelColor(195, 95), QColor(Qt::red));

    box.hide();
    // The same pixel shows the indicator once the box is hidden, so hidden windows are left out.
    QCOMPARE(WindowShot::take(window).pixelColor(60, 40), QColor(Qt::green));
}

void tst_WindowShot::problems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem");

    QTest::addRow("a new file") << QStringLiteral("shot.png") << QString();
    // An empty name stands for the temporary folder itself; see how problems() builds the path.
    QTest::addRow("a folder") << QString() << QStringLiteral("The screenshot %1 is a folder.");
    QTest::addRow("a FIFO")
        << QStringLiteral("fifo")
        << QStringLiteral("The screenshot %1 is not a regular file (a FIFO, a socket or a device); it "
                          "is not replaced.");
    QTest::addRow("a device node") << QStringLiteral("/dev/null")
                                   << QStringLiteral(
                                          "The screenshot %1 is not a regular file (a FIFO, a socket or a "
                                          "device); it is not replaced.");
    QTest::addRow("in a missing folder") << QStringLiteral("missing/shot.png")
                                         << QStringLiteral("The folder of the screenshot %1 does not exist.");
}

void tst_WindowShot::problems()
{
    QFETCH(QString, name);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    // Created for every row, though only the FIFO row uses it. mkfifo() returns 0 on success.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
    // Absolute names such as /dev/null are used as they are; others are placed in the temporary
    // folder.
    const QString path = name.isEmpty() ? dir.path()
        : QFileInfo(name).isAbsolute()  ? name
                                        : dir.filePath(name);
    // arg() is skipped for an empty text because QString warns when there is no %1 to replace.
    QCOMPARE(WindowShot::problemWith(path), problem.isEmpty() ? QString() : problem.arg(path));
}

void tst_WindowShot::saveKeepsWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("bSaved");
    QTest::addRow("a regular file") << QStringLiteral("file") << true;
    QTest::addRow("a link to a regular file") << QStringLiteral("link") << true;
    QTest::addRow("a FIFO") << QStringLiteral("fifo") << false;
}

// Checked again as it is written: the path may have changed since the session started.
void tst_WindowShot::saveKeepsWhatIsNoRegularFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, bSaved);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target.png"));
    QFile file(target);
    // The old content is no image, so the size check at the end passes only if the save really
    // replaced it.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("old") == 3);
    file.close();
    const QString path = dir.filePath(kind);
    if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(target, path));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QFile::copy(target, path));

    // The window is never shown; a size is enough for it to be saved.
    QWidget window;
    window.resize(40, 30);
    QString error;
    QCOMPARE(WindowShot::save(window, path, &error), bSaved);
    QCOMPARE(error.isEmpty(), bSaved);
    // Saving through a link must write to its target and leave the link itself standing.
    QCOMPARE(QFileInfo(path).isSymLink(), kind == QLatin1String("link"));
    QCOMPARE(KQ::Utils::PathKind::of(path),
        kind == QLatin1String("fifo") ? KQ::Utils::PathKind::Fifo : KQ::Utils::PathKind::RegularFile);
    // Skipped for the FIFO, where opening it for reading would block without a writer. The other
    // names have no suffix, so QImage recognises the format from the content.
    if (bSaved)
        QCOMPARE(QImage(path).size(), QSize(40, 30));
}

QTEST_MAIN(tst_WindowShot)
#include "tst_windowshot.moc"
