/*
 * Builds a small folder tree with links in a temporary directory and asks PackagePath about paths
 * in it: whether a path lies below the package once links and dots are followed, whether it is the
 * package folder, and whether it names a folder. The tree is made before the data rows run and the
 * tests only read it, so the rows depend on no order. Rows give paths relative to the package, and
 * the test functions put the package in front. Each row gets new PackagePath objects, so what one
 * row made them remember cannot help the next.
 */
#include <loadprogram/packagepath.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using KQ::NLoad::PackagePath;

// A package folder with a module, links that stay inside and links that lead out, and a folder
// beside it that the package must not reach.
class tst_PackagePath : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void holds_data();
    void holds();
    void folderItself_data();
    void folderItself();
    void namesFolder_data();
    void namesFolder();

private:
    static void makeFile(const QString &path);

    // Owns the whole tree on disk and removes it when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_package;
};

// The files stay empty: the tests ask where a path leads, not what a file holds.
void tst_PackagePath::makeFile(const QString &path)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void tst_PackagePath::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_package = m_dir.filePath(QStringLiteral("package"));
    makeFile(m_package + QStringLiteral("/Main/mcu.bin"));
    makeFile(m_package + QStringLiteral("/Main/Deep/er/fpga.bin"));
    makeFile(m_dir.filePath(QStringLiteral("outside/secret.bin")));
    // These two links hold absolute targets in the sibling folder, so following either one leaves
    // the package.
    QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("outside/secret.bin")),
        m_package + QStringLiteral("/Main/linkedOut.bin")));
    QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("outside")), m_package + QStringLiteral("/LinkedOut")));
    // Relative targets count from the folder that holds the link: Main/linkedIn.bin leads to
    // Main/mcu.bin, and Main/LinkedUp leads to the package itself.
    QVERIFY(QFile::link(QStringLiteral("mcu.bin"), m_package + QStringLiteral("/Main/linkedIn.bin")));
    QVERIFY(QFile::link(QStringLiteral("Main"), m_package + QStringLiteral("/LinkedMain")));
    QVERIFY(QFile::link(QStringLiteral("."), m_package + QStringLiteral("/LinkedRoot")));
    QVERIFY(QFile::link(QStringLiteral(".."), m_package + QStringLiteral("/Main/LinkedUp")));
}

void tst_PackagePath::holds_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("held");
    QTest::addRow("file") << "Main/mcu.bin" << true;
    QTest::addRow("file deep down") << "Main/Deep/er/fpga.bin" << true;
    QTest::addRow("module folder") << "Main" << true;
    QTest::addRow("missing file") << "Main/none.bin" << false;
    QTest::addRow("below a file") << "Main/mcu.bin/x" << false;
    QTest::addRow("link to a file outside") << "Main/linkedOut.bin" << false;
    QTest::addRow("file in a linked folder outside") << "LinkedOut/secret.bin" << false;
    QTest::addRow("link to a file inside") << "Main/linkedIn.bin" << true;
    QTest::addRow("file in a linked folder inside") << "LinkedMain/mcu.bin" << true;
    QTest::addRow("through a link to the package") << "LinkedRoot/Main/mcu.bin" << true;
    QTest::addRow("through a link to the parent") << "Main/LinkedUp/Main/mcu.bin" << true;
    QTest::addRow("dot-dot staying inside") << "Main/Deep/../mcu.bin" << true;
    // The target exists, so the refusal comes from its place and not from a missing file.
    QTest::addRow("dot-dot climbing out") << "Main/../../outside/secret.bin" << false;
    QTest::addRow("dot-dot after a linked folder") << "LinkedOut/../outside/secret.bin" << false;
    // Links must be followed before the dots: LinkedOut is the outside folder, its parent is the
    // temporary directory, and from there package/Main/mcu.bin exists. Shortening the text first
    // would give package/package/Main/mcu.bin, which does not exist.
    QTest::addRow("back in after a linked folder") << "LinkedOut/../package/Main/mcu.bin" << true;
    QTest::addRow("dot in the middle") << "Main/./mcu.bin" << true;
    QTest::addRow("doubled separator") << "Main//mcu.bin" << true;
    QTest::addRow("trailing separator") << "Main/" << true;
    // Below is meant strictly, so the package does not hold itself, neither as "." nor through
    // LinkedRoot.
    QTest::addRow("the package itself") << "." << false;
    QTest::addRow("the package through its link") << "LinkedRoot" << false;
}

// The package's resolution, which remembers the folders it resolved, answers as a path resolved
// in full does: when asked first, again, and after the folders below it were resolved.
void tst_PackagePath::holds()
{
    QFETCH(QString, path);
    QFETCH(bool, held);
    const QString full = m_package + QLatin1Char('/') + path;
    QCOMPARE(PackagePath::resolvesBelow(full, m_package), held);
    // One object serves all the calls below, since the point is that remembered folders do not
    // change its answer.
    PackagePath package(m_package);
    QCOMPARE(package.holds(full), held);
    QCOMPARE(package.holds(full), held);
    QVERIFY(package.holds(m_package + QStringLiteral("/Main/Deep/er/fpga.bin")));
    QCOMPARE(package.holds(full), held);
}

void tst_PackagePath::folderItself_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("itself");
    QTest::addRow("as given") << "" << true;
    QTest::addRow("through its link") << "/LinkedRoot" << true;
    QTest::addRow("through a module and up") << "/Main/.." << true;
    QTest::addRow("a module") << "/Main" << false;
    QTest::addRow("missing") << "/None" << false;
}

void tst_PackagePath::folderItself()
{
    QFETCH(QString, path);
    QFETCH(bool, itself);
    QCOMPARE(PackagePath(m_package).isFolder(m_package + path), itself);
    QCOMPARE(PackagePath::resolvesTo(m_package + path, m_package), itself);
}

void tst_PackagePath::namesFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("folder");
    QTest::addRow("module folder") << "Main" << true;
    QTest::addRow("folder deep down") << "Main/Deep/er" << true;
    QTest::addRow("file") << "Main/mcu.bin" << false;
    QTest::addRow("missing") << "None" << false;
    QTest::addRow("below a file") << "Main/mcu.bin/x" << false;
    QTest::addRow("link to a folder inside") << "LinkedMain" << true;
    // Being a folder is a separate question from being inside: LinkedOut counts here, although
    // holds() refuses the file reached through it.
    QTest::addRow("link to a folder outside") << "LinkedOut" << true;
    QTest::addRow("link to a file") << "Main/linkedIn.bin" << false;
    QTest::addRow("trailing separator") << "Main/" << true;
    QTest::addRow("dot-dot") << "Main/Deep/.." << true;
}

// Whether a path is a folder, answered from the folders the resolution remembers where it can:
// the same answer when asked first, again, and after the path was resolved for another question.
void tst_PackagePath::namesFolder()
{
    QFETCH(QString, path);
    QFETCH(bool, folder);
    const QString full = m_package + QLatin1Char('/') + path;
    // Checks the expected column against Qt's own answer, so a wrong row shows up before
    // PackagePath is asked.
    QCOMPARE(QFileInfo(full).isDir(), folder);
    PackagePath package(m_package);
    QCOMPARE(package.namesFolder(full), folder);
    QCOMPARE(package.namesFolder(full), folder);
    PackagePath resolvedFirst(m_package);
    // The result is dropped on purpose; the call only makes the object resolve the path before
    // namesFolder() is asked.
    resolvedFirst.holds(full);
    QCOMPARE(resolvedFirst.namesFolder(full), folder);
}

QTEST_GUILESS_MAIN(tst_PackagePath)
#include "tst_packagepath.moc"
