#include <firmwarecfg/logic/checksumlist.h>
#include <firmwarecfg/logic/packageintegrity.h>
#include <support/packagebuilder.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using FirmwareCfg::Internal::ChecksumList;
using FirmwareCfg::Internal::PackageIntegrity;

namespace {

const QByteArray digestHex = QByteArray("0123456789abcdef").repeated(4);

} // namespace

class tst_PackageIntegrity : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void entryOutsideIsNeverOpened();
    void unlistedFileThePackageUsesIsDamage();
    void cancelledCheckReportsNothing();
};

void tst_PackageIntegrity::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("error");

    QTest::newRow("empty") << QByteArray() << QStringList() << QString();
    QTest::newRow("text mode") << digestHex + "  a/b.bin\n"
                               << QStringList {QStringLiteral("a/b.bin")} << QString();
    QTest::newRow("binary mode, upper case, no last line break")
        << digestHex.toUpper() + " *x y.bin" << QStringList {QStringLiteral("x y.bin")} << QString();
    QTest::newRow("line breaks of another system")
        << digestHex + "  a\r\n" + digestHex + "  b\r\n"
        << QStringList {QStringLiteral("a"), QStringLiteral("b")} << QString();
    QTest::newRow("path kept as written, for the check to refuse") << digestHex
            + "  ../x\n" << QStringList {QStringLiteral("../x")} << QString();
    QTest::newRow("short digest") << QByteArray("abc  a\n") << QStringList()
                                  << QStringLiteral("line 1 is not");
    QTest::newRow("not hex") << QByteArray(64, 'g') + "  a\n"
                             << QStringList() << QStringLiteral("line 1 is not");
    QTest::newRow("one space") << digestHex + " a\n" << QStringList() << QStringLiteral("line 1 is not");
    QTest::newRow("no path") << digestHex + "  \n" << QStringList() << QStringLiteral("line 1 is not");
    QTest::newRow("escaped name") << "\\" + digestHex + "  a\\nb\n"
                                  << QStringList()
                                  << QStringLiteral("line 1 names a file with an escaped name");
    QTest::newRow("carriage return in the name")
        << digestHex + "  a.bin\r\r\n"
        << QStringList() << QStringLiteral("line 1 names a file with a carriage return");
    QTest::newRow("blank line inside") << digestHex + "  a\n\n" + digestHex + "  b\n"
                                       << QStringList() << QStringLiteral("line 2 is not");
    QTest::newRow("too large") << QByteArray(int(ChecksumList::MaxSize) + 1, 'a') << QStringList()
                               << QStringLiteral("larger than 4 MiB");
}

void tst_PackageIntegrity::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, paths);
    QFETCH(QString, error);

    QList<ChecksumList::Entry> entries;
    QString problem;
    QCOMPARE(ChecksumList::parse(text, &entries, &problem), error.isEmpty());
    QVERIFY2(problem.startsWith(error), qPrintable(problem));
    QStringList read;
    for (const ChecksumList::Entry &entry : entries) {
        QCOMPARE(entry.digest.toHex(), digestHex);
        read.append(entry.path);
    }
    QCOMPARE(read, paths);
}

// A FIFO would block whoever opens it: the check returning at all shows the entries that leave
// the package were not opened.
void tst_PackageIntegrity::entryOutsideIsNeverOpened()
{
    QTemporaryDir dir;
    PackageBuilder package(dir.filePath(QStringLiteral("package")));
    package.addModule(QStringLiteral("Main"), 0x2101, QStringLiteral("V1"), {{"MCU", "mcu.bin", 100}});
    QVERIFY(package.write());
    QString error;
    QVERIFY2(PackageIntegrity::writeFolderList(package.path(), &error), qPrintable(error));
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(QFile::link(fifo, package.path() + QStringLiteral("/Main/link")));
    QVERIFY(QFile::link(dir.path(), package.path() + QStringLiteral("/Main/LinkedOut")));
    QFile list(PackageIntegrity::listPath(package.path()));
    QVERIFY(list.open(QIODevice::Append));
    list.write(digestHex + "  ../fifo\n" + digestHex + "  " + QFile::encodeName(fifo) + '\n' + digestHex
        + "  Main/link\n" + digestHex + "  Main/LinkedOut/fifo\n" + digestHex
        + "  Main/LinkedOut/package/../fifo\n");
    list.close();

    const PackageIntegrity::Report report = PackageIntegrity::checkFolder(package.path(), QString());
    QCOMPARE(report.integrity, PackageIntegrity::Integrity::Damaged);
    QCOMPARE(report.damagedFiles(),
        (QStringList {QStringLiteral("../fifo"), fifo, QStringLiteral("Main/link"),
            QStringLiteral("Main/LinkedOut/fifo"), QStringLiteral("Main/LinkedOut/package/../fifo")}));
    for (const PackageIntegrity::Damage &damage : report.damaged)
        QCOMPARE(damage.problem, PackageIntegrity::Problem::OutsidePackage);
}

// A list that leaves out a file the loader would be handed proves nothing about it.
void tst_PackageIntegrity::unlistedFileThePackageUsesIsDamage()
{
    QTemporaryDir dir;
    PackageBuilder package(dir.filePath(QStringLiteral("package")));
    package.addModule(QStringLiteral("Main"), 0x2101, QStringLiteral("V1"),
        {{"MCU", "mcu.bin", 100}, {"FPGA", "fpga.bin", 10}});
    QVERIFY(package.write());
    QString error;
    QVERIFY(PackageIntegrity::writeFolderList(package.path(), &error));
    QFile list(PackageIntegrity::listPath(package.path()));
    QVERIFY(list.open(QIODevice::ReadOnly));
    QByteArray text = list.readAll();
    list.close();
    const int nLine = text.indexOf("  Main/fpga.bin\n");
    text.remove(nLine - 64, 64 + 16);
    QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    list.write(text);
    list.close();

    const PackageIntegrity::Report report = PackageIntegrity::checkFolder(package.path(), QString());
    QCOMPARE(report.damagedFiles(), QStringList {QStringLiteral("Main/fpga.bin")});
    QCOMPARE(report.damaged.first().problem, PackageIntegrity::Problem::NotListed);
}

void tst_PackageIntegrity::cancelledCheckReportsNothing()
{
    QTemporaryDir dir;
    PackageBuilder package(dir.filePath(QStringLiteral("package")));
    package.addModule(QStringLiteral("Main"), 0x2101, QStringLiteral("V1"), {{"MCU", "mcu.bin", 3 << 20}});
    QVERIFY(package.write());
    QString error;
    QVERIFY(PackageIntegrity::writeFolderList(package.path(), &error));
    int nCalls = 0;
    const PackageIntegrity::Report report = PackageIntegrity::check(
        package.path(), QString(), [&](qint64, qint64) { return ++nCalls < 2; });
    QVERIFY(report.bCancelled);
    QCOMPARE(report.integrity, PackageIntegrity::Integrity::Unchecked);
    QVERIFY(report.damaged.isEmpty());
    QCOMPARE(nCalls, 2);
}

QTEST_GUILESS_MAIN(tst_PackageIntegrity)
#include "tst_packageintegrity.moc"
