#include <widgets/pathchooser.h>

#include <zephon/scripting/modalanswerer.h>

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using KQ::Utils::PathChooser;

class tst_PathChooser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void browseButtonIsButtonZero();
    void setPathEmitsOnlyOnChange();
    void readOnlyUseStillShowsPath();
    void longPathShowsItsEnds_data();
    void longPathShowsItsEnds();
    void browseAsksForExpectedKind_data();
    void browseAsksForExpectedKind();
    void isValidFollowsExpectedKind_data();
    void isValidFollowsExpectedKind();

private:
    // Lives as long as the test object and deletes the directory with its contents when destroyed,
    // so no test has to clean up.
    QTemporaryDir m_dir;
    QString m_folder;
    QString m_file;
};

// Runs before the _data functions too, so they can already use m_folder and m_file in their rows.
void tst_PathChooser::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    m_folder = m_dir.filePath(QStringLiteral("package"));
    m_file = m_dir.filePath(QStringLiteral("image.bin"));
    QVERIFY(QDir().mkpath(m_folder));
    QFile file(m_file);
    // Opening for writing is enough to create an empty file; it is closed when the local object
    // goes out of scope.
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void tst_PathChooser::browseButtonIsButtonZero()
{
    PathChooser chooser;
    QAbstractButton *pBrowse = chooser.buttonAtIndex(0);

    QVERIFY(pBrowse);
    QCOMPARE(pBrowse->parentWidget(), &chooser);
    // An index outside the range, on either side, gives null instead of a button.
    QVERIFY(!chooser.buttonAtIndex(1));
    QVERIFY(!chooser.buttonAtIndex(-1));
}

void tst_PathChooser::setPathEmitsOnlyOnChange()
{
    PathChooser chooser;
    QSignalSpy spy(&chooser, &PathChooser::pathChanged);

    chooser.setPath(m_folder);
    chooser.setPath(m_folder);
    chooser.setPath(QString());

    // Three calls give two signals: empty to folder, no change, folder to empty.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toString(), m_folder);
    QCOMPARE(spy.at(1).at(0).toString(), QString());
    QCOMPARE(chooser.path(), QString());
}

void tst_PathChooser::readOnlyUseStillShowsPath()
{
    PathChooser chooser;
    chooser.lineEdit()->setReadOnly(true);
    chooser.buttonAtIndex(0)->hide();
    chooser.show();
    QSignalSpy spy(&chooser, &PathChooser::pathChanged);

    // A read-only line edit ignores keys, so the single signal counted below can come only from
    // setPath().
    QTest::keyClicks(chooser.lineEdit(), QStringLiteral("typed"));
    chooser.setPath(m_file);

    QCOMPARE(chooser.path(), m_file);
    // The field shows native separators while path() keeps the form it was given. On Windows
    // C:/a/image.bin is displayed with backslashes.
    QCOMPARE(chooser.lineEdit()->text(), QDir::toNativeSeparators(m_file));
    QCOMPARE(spy.count(), 1);
}

namespace {
// The columns between the first and the last of an image's dark pixels: where its text is.
QPair<int, int> inkColumns(const QImage &image)
{
    int nLeft = image.width();
    int nRight = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                nLeft = qMin(nLeft, x);
                nRight = qMax(nRight, x);
            }
        }
    }
    return {nLeft, nRight};
}

QImage textArea(QWidget &widget)
{
    // Inside the frame, whose border is dark too.
    return widget.grab().toImage().copy(widget.rect().adjusted(3, 3, -3, -3));
}
} // namespace

void tst_PathChooser::longPathShowsItsEnds_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("bElided");

    QTest::newRow("a path that fits") << QStringLiteral("/srv/pkg") << false;
    QTest::newRow("a path too long for the field")
        << QStringLiteral("/home/operator/firmware/releases/2027-01/corvale/vx800-package") << true;
}

// A long path shows its folder's beginning and the package's name with an ellipsis between them,
// as the field's own text would, and the whole path in the tool tip; the path itself is whole.
void tst_PathChooser::longPathShowsItsEnds()
{
    QFETCH(QString, path);
    QFETCH(bool, bElided);
    PathChooser chooser;
    chooser.lineEdit()->setReadOnly(true);
    chooser.buttonAtIndex(0)->hide();
    chooser.lineEdit()->setFixedWidth(200);
    chooser.setPath(path);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));

    QCOMPARE(chooser.path(), path);
    QCOMPARE(chooser.lineEdit()->toolTip(), QDir::toNativeSeparators(path));
    // What a plain field shows when given the elided text from its start.
    QLineEdit reference;
    reference.setReadOnly(true);
    reference.setFixedSize(chooser.lineEdit()->size());
    const QString shown
        = QFontMetrics(reference.font()).elidedText(path, Qt::ElideMiddle, reference.width() - 4 - 2 * 2);
    QCOMPARE(shown.contains(QChar(0x2026)), bElided);
    reference.setText(shown);
    reference.setCursorPosition(0);
    reference.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reference));
    const QPair<int, int> expected = inkColumns(textArea(reference));
    const QPair<int, int> actual = inkColumns(textArea(*chooser.lineEdit()));
    QVERIFY2(qAbs(actual.first - expected.first) <= 2 && qAbs(actual.second - expected.second) <= 2,
        qPrintable(QStringLiteral("text from %1 to %2, expected %3 to %4")
                       .arg(actual.first)
                       .arg(actual.second)
                       .arg(expected.first)
                       .arg(expected.second)));
}

void tst_PathChooser::browseAsksForExpectedKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("bAccept");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");

    QTest::newRow("existing directory")
        << int(PathChooser::ExistingDirectory) << true << m_folder << m_folder;
    QTest::newRow("existing file") << int(PathChooser::ExistingFile) << true << m_file << m_file;
    // Nothing creates this file, so the row shows that AnyFile accepts a name that does not exist
    // yet.
    const QString newFile = m_dir.filePath(QStringLiteral("new.bin"));
    QTest::newRow("any file may be new") << int(PathChooser::AnyFile) << true << newFile << newFile;
    // The expected path is the one the test sets before browsing, so a cancelled dialog must leave
    // it alone.
    QTest::newRow("cancel keeps the path")
        << int(PathChooser::ExistingDirectory) << false << QString() << m_dir.path();
}

void tst_PathChooser::browseAsksForExpectedKind()
{
    QFETCH(int, kind);
    QFETCH(bool, bAccept);
    QFETCH(QString, answer);
    QFETCH(QString, expected);

    PathChooser chooser;
    chooser.setExpectedKind(kind);
    chooser.setPromptDialogTitle(QStringLiteral("Choose Update files file"));
    chooser.setPromptDialogFilter(QStringLiteral("EDID files (*.edid *.bin)"));
    chooser.setPath(m_dir.path());
    chooser.show();
    ModalAnswerer answerer;
    if (bAccept) {
        answerer.fillFileDialog(answer);
    } else {
        answerer.reject();
    }

    // The checks below follow without waiting, so the dialog must have been opened, answered and
    // closed by the time the click returns.
    QTest::mouseClick(chooser.buttonAtIndex(0), Qt::LeftButton);

    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    QCOMPARE(answerer.records().first().strClass, QStringLiteral("QFileDialog"));
    QCOMPARE(answerer.title(), QStringLiteral("Choose Update files file"));
    QCOMPARE(chooser.path(), expected);
}

void tst_PathChooser::isValidFollowsExpectedKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("bValid");

    const QString missing = m_dir.filePath(QStringLiteral("missing"));
    // An empty path is invalid even for the most lenient kind, whereas the next row accepts a path
    // that merely does not exist.
    QTest::newRow("empty path") << int(PathChooser::AnyFile) << QString() << false;
    QTest::newRow("any file, missing") << int(PathChooser::AnyFile) << missing << true;
    QTest::newRow("directory, existing") << int(PathChooser::ExistingDirectory) << m_folder << true;
    QTest::newRow("directory, given a file") << int(PathChooser::ExistingDirectory) << m_file << false;
    QTest::newRow("directory, missing") << int(PathChooser::ExistingDirectory) << missing << false;
    QTest::newRow("file, existing") << int(PathChooser::ExistingFile) << m_file << true;
    QTest::newRow("file, given a directory") << int(PathChooser::ExistingFile) << m_folder << false;
    // The kind is a plain int, so a value outside the enum can be passed; 42 must neither be
    // refused nor demand an existing path.
    QTest::newRow("unknown kind is any file") << 42 << missing << true;
}

void tst_PathChooser::isValidFollowsExpectedKind()
{
    QFETCH(int, kind);
    QFETCH(QString, path);
    QFETCH(bool, bValid);

    PathChooser chooser;
    chooser.setExpectedKind(kind);
    chooser.setPath(path);

    QCOMPARE(chooser.isValid(), bValid);
}

QTEST_MAIN(tst_PathChooser)
#include "tst_pathchooser.moc"
