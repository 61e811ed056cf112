/*
 * Checks the gate an upgrade package has to pass before it is used. Each test writes a small
 * package into a temporary folder, with or without a checksum list, and lets PackageGate check it.
 * Files are damaged before the check to get a refusal, or after it to see that the change is
 * noticed. Verdict, integrity name, report and the status texts caught by the RecordingCore are
 * then compared.
 */
#include <firmwarecfg/packagegate.h>

#include <support/packagebuilder.h>
#include <support/recordingcore.h>
#include <zephon/scripting/modalanswerer.h>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using FirmwareCfg::Internal::PackageGate;
using FirmwareCfg::Internal::PackageIntegrity;

class tst_PackageGate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void verdictOfTheCheck_data();
    void verdictOfTheCheck();
    void refusalSaysWhy();
    void fileChangedAfterTheCheckIsNamed();

private:
    QString writePackage(const QString &name, bool bListed);
    static bool damage(const QString &path);

    // Shared by all tests, so its status texts pile up; the tests look at the last one.
    RecordingCore core;
    QTemporaryDir dir;
};

void tst_PackageGate::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dir.isValid());
}

// Returns the package's path, or an empty string if writing the package or its list fails; callers
// check for that first. The list is written last because it covers the files already in the
// folder.
QString tst_PackageGate::writePackage(const QString &name, bool bListed)
{
    PackageBuilder package(dir.filePath(name));
    package.addModule(QStringLiteral("Main"), 0x3101, QStringLiteral("V2.0"),
        {{"MCU", "mcu.bin", 32}, {"FPGA", "fpga.bin", 32}});
    QString error;
    if (!package.write() || (bListed && !PackageIntegrity::writeFolderList(package.path(), &error)))
        return QString();
    return package.path();
}

// Overwrites the first byte and keeps the length, so the damage cannot be told by file size. The
// file is closed on return, which puts the byte on disk before the caller goes on.
bool tst_PackageGate::damage(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.write("X") == 1;
}

void tst_PackageGate::verdictOfTheCheck_data()
{
    QTest::addColumn<bool>("bListed");
    QTest::addColumn<QString>("integrity");
    QTest::addColumn<QString>("status");
    QTest::newRow("listed and whole")
        << true << QStringLiteral("whole") << QStringLiteral("The upgrade package is whole; not signed.");
    QTest::newRow("no checksum list")
        << false << QStringLiteral("unchecked")
        << QStringLiteral("The upgrade package has no checksum list; its files cannot be checked.");
}

void tst_PackageGate::verdictOfTheCheck()
{
    QFETCH(bool, bListed);
    QFETCH(QString, integrity);
    QFETCH(QString, status);
    // The row's name serves as folder name, which keeps the packages of the rows apart.
    const QString path = writePackage(QString::fromLatin1(QTest::currentDataTag()), bListed);
    QVERIFY(!path.isEmpty());
    QWidget parent;
    PackageGate gate(&parent);
    // Both rows expect acceptance: a missing checksum list makes a package unchecked, not refused.
    QCOMPARE(gate.check(path), PackageGate::Verdict::Accepted);
    QCOMPARE(gate.integrityName(), integrity);
    QVERIFY(gate.report().damagedFiles().isEmpty());
    QCOMPARE(core.statusTexts().last(), status);
}

// A damaged file is named in the report and in the box that says why the package cannot be used.
void tst_PackageGate::refusalSaysWhy()
{
    const QString path = writePackage(QStringLiteral("damaged"), true);
    QVERIFY(!path.isEmpty());
    QVERIFY(damage(path + QStringLiteral("/Main/mcu.bin")));
    QWidget parent;
    PackageGate gate(&parent);
    QCOMPARE(gate.check(path), PackageGate::Verdict::Refused);
    QCOMPARE(gate.integrityName(), QStringLiteral("damaged"));
    QCOMPARE(gate.report().damagedFiles().size(), 1);
    QVERIFY2(gate.report().damagedFiles().first().endsWith(QLatin1String("mcu.bin")),
        qPrintable(gate.report().damagedFiles().join(QLatin1Char(' '))));

    ModalAnswerer answerer;
    // The answer has to be arranged before explainRefusal() opens its box; title and text are read
    // afterwards.
    answerer.clickButton(QMessageBox::AcceptRole);
    gate.explainRefusal(path);
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    QCOMPARE(answerer.title(), QStringLiteral("Remind"));
    QVERIFY2(answerer.text().startsWith(QStringLiteral("The upgrade package cannot be used:\n")),
        qPrintable(answerer.text()));
    QCOMPARE(core.statusTexts().last(), QStringLiteral("The upgrade package was refused."));
}

// The files the loader is handed are those that were checked, or the changed one is named.
void tst_PackageGate::fileChangedAfterTheCheckIsNamed()
{
    const QString path = writePackage(QStringLiteral("changed"), true);
    QVERIFY(!path.isEmpty());
    QWidget parent;
    PackageGate gate(&parent);
    QCOMPARE(gate.check(path), PackageGate::Verdict::Accepted);
    const QString module = path + QStringLiteral("/Main");
    // An empty string means that nothing in the module's folder has changed since check().
    QCOMPARE(gate.changedSince(module), QString());
    QVERIFY(damage(module + QStringLiteral("/fpga.bin")));
    QVERIFY2(
        gate.changedSince(module).endsWith(QLatin1String("fpga.bin")), qPrintable(gate.changedSince(module)));
}

QTEST_MAIN(tst_PackageGate)
#include "tst_packagegate.moc"
