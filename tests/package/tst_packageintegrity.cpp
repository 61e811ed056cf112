/*
 * Checks how a package or single image is verified against its SHA256SUMS list, how that list is
 * signed and trusted, and how the checked bytes are then served to an upload. Most tests build a
 * real package or image in a temporary folder, write its list, and then alter files, links,
 * permissions or the list itself. The check that follows must name the exact problem in its
 * report. The later tests carry the digest from that report on to ImageSource and RunRecorder,
 * which must hold to what was checked rather than to what the file holds now.
 */
#include <firmwarecfg/logic/checksumlist.h>
#include <firmwarecfg/logic/imagesource.h>
#include <firmwarecfg/logic/packageintegrity.h>
#include <firmwarecfg/logic/packagewriter.h>
#include <firmwarecfg/logic/runrecorder.h>
#include <support/packagebuilder.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// QTest stores the verdict column in a QVariant, which needs the type registered. The macro has to
// stand outside any namespace and before the first use of the column.
Q_DECLARE_METATYPE(FirmwareCfg::Internal::PackageSignature::Verdict)

using FirmwareCfg::Internal::ChecksumList;
using FirmwareCfg::Internal::ImageSource;
using FirmwareCfg::Internal::PackageIntegrity;
using FirmwareCfg::Internal::PackageSignature;
using FirmwareCfg::Internal::PackageWriter;
using FirmwareCfg::Internal::RunRecorder;

namespace {

// Sixteen digits four times give 64, the length of a SHA-256 digest in hex. Lower case matters,
// because parse() compares it with the output of toHex().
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
    void eachPathIsHashedOnce_data();
    void eachPathIsHashedOnce();
    void linkOutOfItsModuleIsDamage();
    void onlyRegularFilesAreOpened_data();
    void onlyRegularFilesAreOpened();
    void trustFolderWithKeysRequiresASignature_data();
    void trustFolderWithKeysRequiresASignature();
    void keyFilesKeepTheirOwner_data();
    void keyFilesKeepTheirOwner();
    void imageIsServedOnlyAsChecked_data();
    void imageIsServedOnlyAsChecked();
    void unlistedImageIsPinnedWhenChosen();
    void recordNamesTheCheckedImage();

private:
    // A package folder with a list, and a trust folder holding the key it may be signed with.
    void writeSignablePackage(QTemporaryDir &dir, bool bSign);
};

// The error column holds the start of the expected message. A row that leaves it empty expects the
// text to be accepted.
void tst_PackageIntegrity::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("error");

    QTest::newRow("empty") << QByteArray() << QStringList() << QString();
    QTest::newRow("text mode") << digestHex + "  a/b.bin\n"
                               << QStringList {QStringLiteral("a/b.bin")} << QString();
    // The blank and asterisk before the name mark binary mode and are not part of the path, while
    // the blank inside the name is kept.
    QTest::newRow("binary mode, upper case, no last line break")
        << digestHex.toUpper() + " *x y.bin" << QStringList {QStringLiteral("x y.bin")} << QString();
    QTest::newRow("line breaks of another system")
        << digestHex + "  a\r\n" + digestHex + "  b\r\n"
        << QStringList {QStringLiteral("a"), QStringLiteral("b")} << QString();
    QTest::newRow("path kept as written, for the check to refuse") << digestHex
            + "  ../x\n" << QStringList {QStringLiteral("../x")} << QString();
    QTest::newRow("short digest") << QByteArray("abc  a\n") << QStringList()
                                  << QStringLiteral("line 1 is not");
    // The length is right here, so the digits themselves must be what is refused.
    QTest::newRow("not hex") << QByteArray(64, 'g') + "  a\n"
                             << QStringList() << QStringLiteral("line 1 is not");
    QTest::newRow("one space") << digestHex + " a\n" << QStringList() << QStringLiteral("line 1 is not");
    QTest::newRow("no path") << digestHex + "  \n" << QStringList() << QStringLiteral("line 1 is not");
    // sha256sum puts a backslash before the digest when it has escaped the name. The name here
    // holds a backslash and an n, not a real line break.
    QTest::newRow("escaped name") << "\\" + digestHex + "  a\\nb\n"
                                  << QStringList()
                                  << QStringLiteral("line 1 names a file with an escaped name");
    // One carriage return belongs to the line break and is dropped. The second is left at the end
    // of the name, which is then refused rather than silently shortened.
    QTest::newRow("carriage return in the name")
        << digestHex + "  a.bin\r\r\n"
        << QStringList() << QStringLiteral("line 1 names a file with a carriage return");
    // The first line is valid, yet no path is expected: a list is taken whole or not at all.
    QTest::newRow("blank line inside") << digestHex + "  a\n\n" + digestHex + "  b\n"
                                       << QStringList() << QStringLiteral("line 2 is not");
    // This text is no valid line either, so the message also shows that the size is tested before
    // the lines are.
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
        // The row with an upper case digest passes here too, as the entry holds the decoded bytes
        // and toHex() writes lower case.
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
    // The list is written before the FIFO and the links exist, so the entries that lead outside
    // come from the lines appended below.
    QVERIFY2(PackageIntegrity::writeFolderList(package.path(), &error), qPrintable(error));
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(QFile::link(fifo, package.path() + QStringLiteral("/Main/link")));
    // This link leads to the folder that holds both the package and the FIFO, so a path through it
    // looks as if it were inside the package while its target is not.
    QVERIFY(QFile::link(dir.path(), package.path() + QStringLiteral("/Main/LinkedOut")));
    QFile list(PackageIntegrity::listPath(package.path()));
    QVERIFY(list.open(QIODevice::Append));
    // Five ways out: a relative path, an absolute one, a link to a file, a path through a linked
    // folder, and one that goes back into the package through that link and leaves it again with
    // "..".
    list.write(digestHex + "  ../fifo\n" + digestHex + "  " + QFile::encodeName(fifo) + '\n' + digestHex
        + "  Main/link\n" + digestHex + "  Main/LinkedOut/fifo\n" + digestHex
        + "  Main/LinkedOut/package/../fifo\n");
    list.close();

    const PackageIntegrity::Report report = PackageIntegrity::checkFolder(package.path(), QString());
    QCOMPARE(report.integrity, PackageIntegrity::Integrity::Damaged);
    // The files are expected as the list wrote them, in its order, and not as resolved paths.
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
    // The search finds the two blanks after the digest. The digest is the 64 characters before
    // them, and blanks, path and line break are 2 + 13 + 1 = 16 more, so exactly one line goes and
    // the rest of the list stays valid.
    const int nLine = text.indexOf("  Main/fpga.bin\n");
    text.remove(nLine - 64, 64 + 16);
    QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    list.write(text);
    list.close();

    const PackageIntegrity::Report report = PackageIntegrity::checkFolder(package.path(), QString());
    // Main/mcu.bin is still listed with its right digest and so must not appear here.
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
    const PackageIntegrity::Report report
        = PackageIntegrity::check(package.path(), QString(), [&](qint64, qint64) { return ++nCalls < 2; });
    QVERIFY(report.bCancelled);
    // A check that was cut short must not pass for a result: it is neither whole nor damaged.
    QCOMPARE(report.integrity, PackageIntegrity::Integrity::Unchecked);
    QVERIFY(report.damaged.isEmpty());
    // A third call would mean that the check went on after it was told to stop.
    QCOMPARE(nCalls, 2);
}

// A list that names one file 48 000 times hashed it 48 000 times; now each path is read once,
// and a second digest for a path it names already is damage.
void tst_PackageIntegrity::eachPathIsHashedOnce_data()
{
    QTest::addColumn<bool>("bSameDigest");
    QTest::newRow("the same digest again: a note") << true;
    QTest::newRow("another digest: damage") << false;
}

void tst_PackageIntegrity::eachPathIsHashedOnce()
{
    QFETCH(bool, bSameDigest);
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("a.img"));
    QVERIFY(PackageWriter::writeFirmwareFile(image, 1 << 20, nullptr));
    QString error;
    QVERIFY(PackageIntegrity::writeImageList(image, &error));
    QFile list(PackageIntegrity::listPath(image));
    // Reading the list to its end leaves the position there, so the write below appends and the
    // original line stays first.
    QVERIFY(list.open(QIODevice::ReadWrite));
    const QByteArray line = list.readAll();
    // The original line and 47 999 copies make 48 000. In the other row a single line follows,
    // with the same path and a different digest.
    list.write(bSameDigest ? line.repeated(47999) : digestHex + "  a.img\n");
    list.close();

    // Keeps the last progress value, which counts the bytes hashed so far. A path hashed once ends
    // at 1 MiB, whereas hashing it for each line would end at 48 000 MiB.
    qint64 nHashed = 0;
    const PackageIntegrity::Report report
        = PackageIntegrity::check(image, QString(), [&](qint64 nDone, qint64) {
              nHashed = nDone;
              return true;
          });
    QCOMPARE(nHashed, qint64(1 << 20));
    if (bSameDigest) {
        QCOMPARE(report.integrity, PackageIntegrity::Integrity::Whole);
        // Repeats of the same digest are reported, one for each extra line, but do not make the
        // image damaged.
        QCOMPARE(report.repeated.size(), 47999);
    } else {
        QCOMPARE(report.damaged.size(), 1);
        QCOMPARE(report.damaged.first().problem, PackageIntegrity::Problem::ListedTwice);
    }
}

// The loader refuses a file whose link leaves its module folder, even for another module of the
// package; the check does not call such a package whole.
void tst_PackageIntegrity::linkOutOfItsModuleIsDamage()
{
    QTemporaryDir dir;
    PackageBuilder package(dir.filePath(QStringLiteral("package")));
    package.addModule(QStringLiteral("Main"), 0x2101, QStringLiteral("V1"), {{"MCU", "mcu.bin", 100}});
    package.addModule(QStringLiteral("Card"), 0x3101, QStringLiteral("V1"), {{"MCU", "card.bin", 100}});
    QVERIFY(package.write());
    QVERIFY(QFile::remove(package.modulePath(QStringLiteral("Main")) + QStringLiteral("/mcu.bin")));
    // The relative target is resolved from the Main folder, so it stays within the package and
    // leaves only the module.
    QVERIFY(QFile::link(QStringLiteral("../Card/card.bin"),
        package.modulePath(QStringLiteral("Main")) + QStringLiteral("/mcu.bin")));
    QString error;
    // The list is written after the file was replaced by the link, so an outdated digest cannot be
    // the cause of the damage.
    QVERIFY(PackageIntegrity::writeFolderList(package.path(), &error));

    const PackageIntegrity::Report report = PackageIntegrity::checkFolder(package.path(), QString());
    QCOMPARE(report.damagedFiles(), QStringList {QStringLiteral("Main/mcu.bin")});
    QCOMPARE(report.damaged.first().problem, PackageIntegrity::Problem::OutsideModule);
}

// Leaves package/ with its list and trust/ with release.key and release.pub. With bSign it also
// writes package/SHA256SUMS.sig. Callers remove or change single files afterwards to get their
// case.
void tst_PackageIntegrity::writeSignablePackage(QTemporaryDir &dir, bool bSign)
{
    PackageBuilder package(dir.filePath(QStringLiteral("package")));
    package.addModule(QStringLiteral("Main"), 0x2101, QStringLiteral("V1"), {{"MCU", "mcu.bin", 100}});
    QVERIFY(package.write());
    QString error;
    QVERIFY(PackageIntegrity::writeFolderList(package.path(), &error));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("trust"))));
    // The mode is set explicitly because a trust folder that its group may write to is refused,
    // and the umask of the machine running the test could otherwise allow that.
    QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("trust")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY2(PackageSignature::generateKey(dir.filePath(QStringLiteral("trust/release")), &error),
        qPrintable(error));
    if (!bSign)
        return;
    // The signature covers the bytes of the list file, so the list must be final before this
    // point. Changing it later would make the signature wrong.
    QFile list(PackageIntegrity::listPath(package.path()));
    QVERIFY(list.open(QIODevice::ReadOnly));
    QByteArray signature;
    QVERIFY2(PackageSignature::sign(
                 dir.filePath(QStringLiteral("trust/release.key")), list.readAll(), &signature, &error),
        qPrintable(error));
    QFile sig(list.fileName() + QStringLiteral(".sig"));
    QVERIFY(sig.open(QIODevice::WriteOnly));
    sig.write(signature);
}

// A FIFO in place of a signature or a trusted key held a check for ever; such a file is refused
// with what it is, at once.
void tst_PackageIntegrity::onlyRegularFilesAreOpened_data()
{
    QTest::addColumn<QString>("fifoAt");
    QTest::addColumn<QString>("problem");
    QTest::newRow("signature") << QStringLiteral("package/SHA256SUMS.sig")
                               << QStringLiteral("SHA256SUMS.sig is a FIFO");
    QTest::newRow("list") << QStringLiteral("package/SHA256SUMS")
                          << QStringLiteral("SHA256SUMS: the checksum list is not valid: is a FIFO");
    // This key is added beside the good release.pub, so one unreadable key is enough for a refusal
    // even though another could prove the signature.
    QTest::newRow("trusted key linking to a FIFO")
        << QStringLiteral("trust/other.pub") << QStringLiteral("the trusted key");
}

void tst_PackageIntegrity::onlyRegularFilesAreOpened()
{
    QFETCH(QString, fifoAt);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    writeSignablePackage(dir, true);
    // The result is not checked because trust/other.pub does not exist yet in its row.
    QFile::remove(dir.filePath(fifoAt));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
    // The FIFO itself lies outside both folders and a link takes the place of the file, so the
    // check has to look at the link's target before it opens anything.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("fifo")), dir.filePath(fifoAt)));

    const PackageIntegrity::Report report = PackageIntegrity::checkFolder(
        dir.filePath(QStringLiteral("package")), dir.filePath(QStringLiteral("trust")));
    QVERIFY(report.isRefused());
    QVERIFY2(report.refusalText().contains(problem), qPrintable(report.refusalText()));
}

// An unsigned package, or one without a list, is refused as a bad signature is where the trust
// folder holds keys, unless the command accepts it; a trust folder others may write to proves
// nothing.
void tst_PackageIntegrity::trustFolderWithKeysRequiresASignature_data()
{
    QTest::addColumn<bool>("bKeys");
    QTest::addColumn<bool>("bSigned");
    QTest::addColumn<bool>("bList");
    QTest::addColumn<bool>("bAllowUnsigned");
    QTest::addColumn<bool>("bGroupWritable");
    QTest::addColumn<PackageSignature::Verdict>("verdict");
    QTest::addColumn<QString>("problem");

    using V = PackageSignature::Verdict;
    // Only the start of the message is compared, since the path of the temporary trust folder
    // follows it.
    const QString required = QStringLiteral("package is not signed; the trust folder ");
    QTest::newRow("no keys, unsigned")
        << false << false << true << false << false << V::NotSigned << QString();
    QTest::newRow("keys, unsigned") << true << false << true << false << false << V::SignatureRequired
                                    << required;
    QTest::newRow("keys, no list") << true << false << false << false << false << V::SignatureRequired
                                   << required;
    // Accepting an unsigned package lifts the refusal but not the verdict, which still says that
    // it is not signed.
    QTest::newRow("keys, unsigned, allowed")
        << true << false << true << true << false << V::NotSigned << QString();
    QTest::newRow("keys, signed") << true << true << true << false << false << V::Signed << QString();
    // The signature itself is right in this row. The verdict is bad because someone else could
    // have put the key there.
    QTest::newRow("keys, signed, folder writable by group")
        << true << true << true << false << true << V::BadSignature
        << QStringLiteral("writable by group or others");
}

void tst_PackageIntegrity::trustFolderWithKeysRequiresASignature()
{
    QFETCH(bool, bKeys);
    QFETCH(bool, bSigned);
    QFETCH(bool, bList);
    QFETCH(bool, bAllowUnsigned);
    QFETCH(bool, bGroupWritable);
    QFETCH(PackageSignature::Verdict, verdict);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    writeSignablePackage(dir, bSigned);
    const QString trust = dir.filePath(QStringLiteral("trust"));
    // Only the public key is removed. The private key stays in the trust folder and must not count
    // as a key to check against.
    if (!bKeys)
        QVERIFY(QFile::remove(trust + QStringLiteral("/release.pub")));
    if (!bList)
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("package/SHA256SUMS"))));
    if (bGroupWritable)
        QVERIFY(QFile::setPermissions(trust, QFile::permissions(trust) | QFileDevice::WriteGroup));

    PackageIntegrity::Options options(trust);
    options.bAllowUnsigned = bAllowUnsigned;
    const PackageIntegrity::Report report
        = PackageIntegrity::check(dir.filePath(QStringLiteral("package")), options);
    QCOMPARE(report.signature.verdict, verdict);
    // A row without a problem text is one that must not be refused, so this line ties the refusal
    // to the verdicts above.
    QCOMPARE(report.isRefused(), !problem.isEmpty());
    QVERIFY2(report.signature.problem.contains(problem), qPrintable(report.signature.problem));
}

// As ssh does with its keys: a private key that others may read is not used, nor one that would
// ask for a pass phrase; a public key is readable by all whatever the umask.
void tst_PackageIntegrity::keyFilesKeepTheirOwner_data()
{
    QTest::addColumn<QStringList>("openssl");
    QTest::addColumn<bool>("bReadableByOthers");
    QTest::addColumn<QString>("problem");

    QTest::newRow("made by keygen") << QStringList() << false << QString();
    QTest::newRow("readable by others")
        << QStringList() << true
        << QStringLiteral("release.key is readable by group or others; keep it to its owner (chmod 600)");
    // Splitting at the blanks gives the argument list that QProcess takes, as no shell is
    // involved. The output path is added by the test.
    QTest::newRow("protected by a pass phrase")
        << QStringLiteral("genpkey -algorithm ed25519 -aes256 -pass pass:secret").split(QLatin1Char(' '))
        << false
        << QStringLiteral("release.key is protected by a pass phrase; sign takes an unprotected key");
    QTest::newRow("another kind of key")
        << QStringLiteral("genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256").split(QLatin1Char(' '))
        << false << QStringLiteral("release.key is no Ed25519 private key");
}

void tst_PackageIntegrity::keyFilesKeepTheirOwner()
{
    QFETCH(QStringList, openssl);
    QFETCH(bool, bReadableByOthers);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString key = dir.filePath(QStringLiteral("release.key"));
    QString error;
    // With this mask a newly created file can get 0600 at most, so the public key ends up as 0644
    // only if its mode is set explicitly.
    const mode_t previousMask = ::umask(077);
    const bool bMade = PackageSignature::generateKey(dir.filePath(QStringLiteral("release")), &error);
    ::umask(previousMask);
    // The mask belongs to the whole process, and a failed check returns from the test at once, so
    // the mask is restored before this line.
    QVERIFY2(bMade, qPrintable(error));
    // Qt keeps permissions as one hex digit for each class, with the file's owner in 0x7000. The
    // mask drops that digit and leaves user, group and others, so 0x0644 reads like the octal mode
    // 0644.
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("release.pub"))).permissions() & 0x0777,
        QFileDevice::Permissions(0x0644));
    QCOMPARE(QFileInfo(key).permissions() & 0x0777, QFileDevice::Permissions(0x0600));
    if (!openssl.isEmpty()) {
        QVERIFY(QFile::remove(key));
        QCOMPARE(
            QProcess::execute(QStringLiteral("openssl"), openssl + QStringList {QStringLiteral("-out"), key}),
            0);
        // The replaced key gets owner-only access again, so its kind or its pass phrase is what
        // gets refused and not its mode.
        QVERIFY(QFile::setPermissions(key, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    if (bReadableByOthers)
        QVERIFY(QFile::setPermissions(key, QFile::permissions(key) | QFileDevice::ReadOther));

    QByteArray signature;
    QCOMPARE(PackageSignature::sign(key, "list", &signature, &error), problem.isEmpty());
    // The whole text is compared, which also shows that the message names the key without its
    // folder and that a success leaves no message.
    QCOMPARE(error, problem);
}

// What the upload reads of an image is the checked image or its end never comes: the read that
// would hand out the last bytes fails, and so does every read after it.
void tst_PackageIntegrity::imageIsServedOnlyAsChecked_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("bWhole");
    // In blocks as an upload reads it, shared with the hasher, or into a buffer of the caller's.
    QTest::addColumn<bool>("bBlocks");
    for (const bool bBlocks : {false, true}) {
        const char *const how = bBlocks ? ", in shared blocks" : "";
        QTest::addRow("as checked%s", how) << QString() << true << bBlocks;
        QTest::addRow("renamed over by another of the same length after the check%s", how)
            << QStringLiteral("renamed") << false << bBlocks;
        QTest::addRow("last 2 MiB overwritten in place while it is read%s", how)
            << QStringLiteral("overwritten") << false << bBlocks;
    }
}

void tst_PackageIntegrity::imageIsServedOnlyAsChecked()
{
    QFETCH(QString, change);
    QFETCH(bool, bWhole);
    QFETCH(bool, bBlocks);
    const qint64 nSize = 8 << 20;
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("a.img"));
    QVERIFY(PackageWriter::writeFirmwareFile(image, nSize, nullptr));
    QByteArray checked;
    QVERIFY(PackageIntegrity::fileDigest(image, &checked));
    if (change == QLatin1String("renamed")) {
        // The other image has the same length, so the size cannot give the exchange away and only
        // the content can.
        QVERIFY(PackageWriter::writeFirmwareFile(dir.filePath(QStringLiteral("b.img")), nSize, nullptr));
        // The system call replaces an existing target in one step, whereas QFile::rename refuses
        // to overwrite.
        QVERIFY(::rename(QFile::encodeName(dir.filePath(QStringLiteral("b.img"))).constData(),
                    QFile::encodeName(image).constData())
            == 0);
    }

    // The source is opened after the rename, so it reads the new file but is given the digest of
    // the old one.
    ImageSource source(image, checked);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    // Brings both ways of reading to the same result: a positive size for data, 0 at the end and
    // -1 on failure.
    const auto readChunk = [&]() -> qint64 {
        if (!bBlocks)
            return source.read(chunk.data(), chunk.size());
        QByteArray block;
        return source.readBlock(chunk.size(), &block) ? block.size() : -1;
    };
    qint64 nServed = 0;
    qint64 nRead = 0;
    while ((nRead = readChunk()) > 0) {
        nServed += nRead;
        // Six reads of 1 MiB have been served by now, so the overwrite hits the last 2 MiB.
        // ReadWrite keeps the rest of the file, and the change is flushed when the file closes at
        // the end of this block, before the seventh read.
        if (nServed == 6 << 20 && change == QLatin1String("overwritten")) {
            QFile file(image);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(6 << 20));
            file.write(QByteArray(2 << 20, 'x'));
        }
    }
    QCOMPARE(nServed == nSize, bWhole);
    QCOMPARE(nRead, bWhole ? 0 : -1);
    QCOMPARE(source.hasChanged(), !bWhole);
    if (!bWhole) {
        // Seven of the 8 MiB are handed out and the last one is held back. In the renamed row
        // these seven come from the wrong file, so a caller may rely on the content only once the
        // end has been reached.
        QCOMPARE(nServed, nSize - chunk.size());
        QCOMPARE(readChunk(), qint64(-1));
    }
    // Both ways keep the device's position where the image's reading is.
    QCOMPARE(source.pos(), nServed);
}

// Without a list there is nothing to check against, but the run still writes what was read when
// the package was chosen.
void tst_PackageIntegrity::unlistedImageIsPinnedWhenChosen()
{
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("a.img"));
    QVERIFY(PackageWriter::writeFirmwareFile(image, 1000, nullptr));
    PackageIntegrity::Options options;
    // Asks for a digest of an image that has no list. Without a list the integrity stays
    // Unchecked, as there is nothing to compare the digest with.
    options.bPinUnlisted = true;
    const PackageIntegrity::Report report = PackageIntegrity::check(image, options);
    QCOMPARE(report.integrity, PackageIntegrity::Integrity::Unchecked);
    // The expected digest is made from content in memory, so the check is not compared with
    // another reading of the same file.
    QCOMPARE(report.digestOf(image).toHex(),
        QCryptographicHash::hash(
            PackageWriter::firmwareContent(QStringLiteral("a.img"), 1000), QCryptographicHash::Sha256)
            .toHex());
}

// The history names an image without a list by the digest its check read, which the upload holds
// it to, not by a second read of the file; a listed one by its list.
void tst_PackageIntegrity::recordNamesTheCheckedImage()
{
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("a.img"));
    QVERIFY(PackageWriter::writeFirmwareFile(image, 1000, nullptr));
    PackageIntegrity::Options options;
    options.bPinUnlisted = true;
    const PackageIntegrity::Report unlisted = PackageIntegrity::check(image, options);
    // The image is rewritten with another length after its check. A record that read the file
    // again would name the digest of these 2000 bytes and fail the comparison below.
    QVERIFY(PackageWriter::writeFirmwareFile(image, 2000, nullptr));
    QCOMPARE(RunRecorder::packageRun({image, unlisted}, QStringLiteral("network"), QStringLiteral("device"))
                 .packageDigest,
        QString::fromLatin1(unlisted.digestOf(image).toHex()));

    QString error;
    QVERIFY2(PackageIntegrity::writeImageList(image, &error), qPrintable(error));
    QFile list(PackageIntegrity::listPath(image));
    QVERIFY(list.open(QIODevice::ReadOnly));
    // The earlier report knows nothing of the list, so a new check is needed before the record can
    // name it.
    const PackageIntegrity::Report listed = PackageIntegrity::check(image, options);
    // For a listed image the recorded digest is that of the list file's own bytes, not the image
    // digest written inside it.
    QCOMPARE(RunRecorder::packageRun({image, listed}, QStringLiteral("network"), QStringLiteral("device"))
                 .packageDigest,
        QString::fromLatin1(QCryptographicHash::hash(list.readAll(), QCryptographicHash::Sha256).toHex()));
}

// These tests need no windows, so a QCoreApplication is enough and they run without a display.
QTEST_GUILESS_MAIN(tst_PackageIntegrity)
#include "tst_packageintegrity.moc"
