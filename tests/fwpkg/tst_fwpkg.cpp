/*
 * Runs the fwpkg program as a child process and judges it from outside, by exit code, output and
 * the files it leaves. The cases cover making, inspecting, signing and verifying packages and
 * images, and the uploads that must be refused before anything is sent. initTestCase writes the
 * input files into one temporary folder that the later tests read; tests that damage or replace
 * something work in a temporary folder of their own. Most tests call fwpkg() for a Result and
 * compare it with the row fetched from their _data partner.
 */
#include <support/fulldisk.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>

namespace {

// The compiler passes the literal's length without its terminator, so a zero byte inside the text
// would be kept.
QString operator""_qs(const char *text, size_t nSize)
{
    return QString::fromUtf8(text, int(nSize));
}

struct Result
{
    // Stays -1 when the program did not start, timed out or crashed. No test expects -1, so such a
    // run fails at its exit code check.
    int nExitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Input for the package tests. The index names a folder "Missing" that no module describes, one
// file has size 0, and one is 70000 bytes long; verifyOutcomes relies on the names and sizes under
// Main.
const QByteArray packageDescription = R"({
    "modules": [
        {"folder": "Main", "description": "Main.xml", "ModuleID": "2101", "Version": "V2.1.0",
         "beforeStart": [{"CmdName": "SoftWareHandshake", "WaitTime": 500}],
         "endSend": [{"CmdName": "EndSpecialPack"}],
         "files": [{"FileName": "mcu.bin", "FileLabel": "MCU", "size": 1000},
                   {"FileName": "FPGA_Golden.dat", "FileLabel": "FPGA", "size": 10},
                   {"FileName": "back.bin", "FileLabel": "Back_MCU", "size": 70000}]},
        {"folder": "Cards/RJ45", "ModuleID": "3A", "Version": "V1.0",
         "files": [{"FileName": "fpga_a.rbf", "FileLabel": "FPGA_A", "size": 0,
                    "commands": [{"CmdName": "Erase", "Address": 4096}]}]}
    ],
    "index": ["Main", "Missing", "Cards/RJ45"]
})";

// Input for the image tests. The main control and the backplane are separate entries here, but
// inspect reports them as one module, so three entries come out as two.
const QByteArray imageHeader = R"([{"version": "V1.0.0.0",
    "mainControl": [{"modelId": 12545, "sections": [{"code": 81}, {"code": 33}]}],
    "backPlane": [{"modelId": 12546, "sections": [{"code": 20}, {"code": 36}]}],
    "inputCard": [{"modelId": 42, "sections": [{"code": 17}, {"code": 53}]}]}])";

// Every file and folder below folder, with the SHA-256 of each file's content.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // Keys are relative paths kept in sorted order, so snapshots of two different root folders can
    // be compared directly, whatever order the iterator walks them in.
    QMap<QString, QByteArray> entries;
    // Hidden and System entries are included, so that a leftover temporary file with a leading
    // dot, or a FIFO, shows up as a difference.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // Folders are recognised first and not opened. They, and files that do not open, get a
        // fixed word that cannot equal a digest of 64 hex digits.
        entries.insert(QDir(folder).relativeFilePath(path),
            it.fileInfo().isDir() || !file.open(QIODevice::ReadOnly)
                ? QByteArray("folder")
                : QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
    }
    return entries;
}

} // namespace

// Qt Test calls initTestCase before the other slots and then runs them in the order declared, each
// once per row where a slot of the same name with _data exists. The rows are built after
// initTestCase, so they may use path().
class tst_Fwpkg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void makePackageThenInspect();
    void makeImageThenInspect();
    void makeImageFromPipe();
    void statusAndMessages_data();
    void statusAndMessages();
    void verifyOutcomes_data();
    void verifyOutcomes();
    void imageListRefusesUpload();
    void fullDiskKeepsWhatWasThere_data();
    void fullDiskKeepsWhatWasThere();
    void remakingReplacesTheSignature_data();
    void remakingReplacesTheSignature();
    void foreignFolderIsNotReplaced();
    void uploadRefusesWhatTheTrustFolderWouldNot_data();
    void uploadRefusesWhatTheTrustFolderWouldNot();

private:
    Result fwpkg(const QStringList &arguments) const;
    // Only builds the name inside the shared folder; nothing is created or looked up.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Replaces a file of that name in the shared folder. A failed QVERIFY or QCOMPARE in a helper
    // returns from the helper alone: the failure is recorded, and the caller runs on.
    void writeFile(const QString &name, const QByteArray &content) const;
    // A signed image, a signed package, an empty folder and the key, as a vendor's folder holds.
    void makeVendorFolder(const QString &folder) const;

    // Holds the input files for the whole run and is removed with the test object. A test that
    // changes an input has to put it back for those after it.
    QTemporaryDir m_dir;
};

// Runs the program to its end and collects both streams. QProcess buffers them while it waits, so
// a long output cannot stall the child. Not usable where the test has to feed the child as it
// runs; makeImageFromPipe starts its own process.
Result tst_Fwpkg::fwpkg(const QStringList &arguments) const
{
    QProcess process;
    process.start(QStringLiteral(FWPKG_PATH), arguments);
    Result result;
    // waitForFinished is false both when the program cannot be started and when 60 seconds pass,
    // so a command that blocks on a FIFO ends as a failure here. The QProcess destructor kills a
    // child that is still running.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.nExitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

void tst_Fwpkg::writeFile(const QString &name, const QByteArray &content) const
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), qint64(content.size()));
}

void tst_Fwpkg::initTestCase()
{
    // Test mode redirects QStandardPaths in this process only. The child process is steered by the
    // environment variable set below, which it inherits, so that has to be set before the first
    // fwpkg call.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    // An upload records its run in fwpkg's data folder: this folder's, not the user's.
    qputenv("XDG_DATA_HOME", QFile::encodeName(path("data"_qs)));
    writeFile("package.json"_qs, packageDescription);
    writeFile("header.json"_qs, imageHeader);
    // The length is spelled out because the payload contains a zero byte: 13 bytes, the zero and 6
    // more make 20. Without it the content would stop after 13 bytes.
    writeFile("payload.bin"_qs, QByteArray("QUFB payload \0 bytes", 20));
    writeFile("garbage.img"_qs, "\x10\0\0\0not base64 json at all");
    writeFile("notjson.json"_qs, "{\"modules\": [");
    // This and the next three descriptions are valid JSON that each break one rule: an unknown
    // key, a number for a string, a folder that climbs out, a negative size. One fault per file
    // lets a row expect one exact message.
    writeFile("unknownkey.json"_qs, R"({"modules": [{"folder": "M", "Colour": "red"}]})");
    writeFile("wrongtype.json"_qs, R"({"modules": [{"folder": "M", "ModuleID": 26}]})");
    writeFile("outside.json"_qs, R"({"modules": [{"folder": "../M"}]})");
    writeFile(
        "badsize.json"_qs, R"({"modules": [{"folder": "M", "files": [{"FileName": "a", "size": -1}]}]})");
    // A bare object instead of an array of objects. It is accepted as a header, which the row with
    // a missing output folder depends on.
    writeFile("headerobject.json"_qs, R"({"inputCard": [{"modelId": 42, "sections": [{"code": 17}]}]})");
    writeFile("headerempty.json"_qs, "[]");
    QVERIFY(QDir().mkpath(path("empty"_qs)));
    // Nobody opens this FIFO for writing, so a plain blocking open for reading would wait without
    // end. fwpkg has to look at the file type before it opens the path.
    QCOMPARE(::mkfifo(QFile::encodeName(path("fifo"_qs)).constData(), 0600), 0);
    QVERIFY(QDir().mkpath(path("broken/M"_qs)));
    writeFile("broken/PackageCfg.xml"_qs, "<PackageCfg><string>M</string><string></string></PackageCfg>");
    // The index names module M, but its description breaks off after the opening tag, which is 28
    // characters long. That is the position 1:28 in the expected message.
    writeFile("broken/M/M.xml"_qs, "<object class=\"DataPackage\">");
    QVERIFY(QDir().mkpath(path("deep"_qs)));
    // Every tag is closed, so the nesting depth is the only thing to object to.
    writeFile(
        "deep/PackageCfg.xml"_qs, QByteArray("<a>").repeated(50000) + QByteArray("</a>").repeated(50000));
}

void tst_Fwpkg::makePackageThenInspect()
{
    // Made without --key, so the package has a checksum list but no signature. It stays in the
    // shared folder under the name pkg.
    const Result made = fwpkg({"make-package"_qs, path("package.json"_qs), "-o"_qs, path("pkg"_qs)});
    QCOMPARE(made.nExitCode, 0);
    QVERIFY2(made.err.isEmpty(), made.err.constData());

    const Result inspected = fwpkg({"inspect"_qs, path("pkg"_qs), "--json"_qs});
    QCOMPARE(inspected.nExitCode, 0);
    const QJsonObject object = QJsonDocument::fromJson(inspected.out).object();
    // The ModuleID text "2101" is read as hexadecimal, so the number expected is 0x2101. Main
    // lists three files but two program types: FPGA_Golden.dat has no label in the result. The
    // label Back_MCU comes back as Back-MCU.
    const QJsonObject main {{"path"_qs, path("pkg"_qs) + "/Main"_qs}, {"modelId"_qs, 0x2101},
        {"version"_qs, "V2.1.0"_qs}, {"programTypes"_qs, QJsonArray {0, 1}},
        {"labels"_qs, QJsonArray {"MCU"_qs, "Back-MCU"_qs}}};
    // "3A" gives 0x3A, which is 58. The only firmware file of this module has size 0 and still
    // counts as a program.
    const QJsonObject rj45 {{"path"_qs, path("pkg"_qs) + "/Cards/RJ45"_qs}, {"modelId"_qs, 0x3A},
        {"version"_qs, "V1.0"_qs}, {"programTypes"_qs, QJsonArray {14}},
        {"labels"_qs, QJsonArray {"FPGA-A"_qs}}};
    const QJsonObject whole {{"checksumList"_qs, true}, {"integrity"_qs, "whole"_qs},
        {"damaged"_qs, QJsonArray()}, {"signedBy"_qs, QString()}, {"signatureProblem"_qs, QString()}};
    // Object keys compare in any order, but the modules array must be Main, then Cards/RJ45, as in
    // the index. "Missing" adds no module, and make-package wrote nothing to the error stream
    // about it.
    QCOMPARE(object,
        (QJsonObject {
            {"kind"_qs, "folder"_qs}, {"modules"_qs, QJsonArray {main, rj45}}, {"integrity"_qs, whole}}));

    // Firmware files have their sizes, and their content depends only on name and size.
    QCOMPARE(QFileInfo(path("pkg/Main/back.bin"_qs)).size(), 70000);
    QCOMPARE(QFileInfo(path("pkg/Main/FPGA_Golden.dat"_qs)).size(), 10);
    QCOMPARE(QFileInfo(path("pkg/Cards/RJ45/fpga_a.rbf"_qs)).size(), 0);
    // The same description is made a second time into another folder, so that the two results can
    // be compared byte by byte.
    QCOMPARE(fwpkg({"make-package"_qs, path("package.json"_qs), "-o"_qs, path("again"_qs)}).nExitCode, 0);
    QFile first(path("pkg/Main/back.bin"_qs));
    QFile second(path("again/Main/back.bin"_qs));
    QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    const QByteArray content = first.readAll();
    QCOMPARE(content, second.readAll());
    // Fails if the content is one byte value repeated, since the count of the first byte would
    // then equal the size. Reading at(0) needs a non-empty file, which the size of 70000 checked
    // above ensures.
    QVERIFY(content.count(content.at(0)) < content.size());

    const Result table = fwpkg({"inspect"_qs, path("pkg"_qs)});
    QCOMPARE(table.nExitCode, 0);
    // The table shows the model in both bases: 0x2101 is 2 * 4096 + 256 + 1 = 8449.
    QVERIFY(table.out.contains("0x2101 (8449)"));
    QVERIFY(table.out.contains("en_FPGA_A"));
}

void tst_Fwpkg::makeImageThenInspect()
{
    // The file name is kept because the image is first taken apart by hand and then given to
    // inspect.
    const QString image = path("out.img"_qs);
    const Result made = fwpkg({"make-image"_qs, "--header"_qs, path("header.json"_qs), "--payload"_qs,
        path("payload.bin"_qs), "-o"_qs, image});
    QCOMPARE(made.nExitCode, 0);

    QFile file(image);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // An image starts with the length of the encoded header as a 4-byte little-endian number. The
    // Base64 header of that length follows, and then the payload as it was given, here 20 bytes.
    const qint32 nLength = qFromLittleEndian<qint32>(bytes.constData());
    QCOMPARE(bytes.size(), 4 + nLength + 20);
    // Both sides are parsed before they are compared, so spacing and key order in the written
    // header do not matter.
    QCOMPARE(QJsonDocument::fromJson(QByteArray::fromBase64(bytes.mid(4, nLength))),
        QJsonDocument::fromJson(imageHeader));
    QCOMPARE(bytes.mid(4 + nLength), QByteArray("QUFB payload \0 bytes", 20));

    const Result inspected = fwpkg({"inspect"_qs, "--json"_qs, image});
    QCOMPARE(inspected.nExitCode, 0);
    // The main control's codes 81 and 33 give the types 16 and 13, and the backplane's codes 20
    // and 36 add 1 and 17 to the same module. The backplane's own model shows only as backplaneId.
    const QJsonObject main {{"path"_qs, ""_qs}, {"modelId"_qs, 12545}, {"version"_qs, ""_qs},
        {"programTypes"_qs, QJsonArray {16, 13, 1, 17}},
        {"labels"_qs, QJsonArray {"ARM"_qs, "FPGA"_qs, "Back-MCU"_qs, "Back-FPGA"_qs}}};
    const QJsonObject input {{"path"_qs, ""_qs}, {"modelId"_qs, 42}, {"version"_qs, ""_qs},
        {"programTypes"_qs, QJsonArray {0, 8}}, {"labels"_qs, QJsonArray {"MCU"_qs, "ImageLib"_qs}}};
    QCOMPARE(QJsonDocument::fromJson(inspected.out).object(),
        (QJsonObject {{"kind"_qs, "image"_qs}, {"modules"_qs, QJsonArray {main, input}},
            {"mainControllerId"_qs, 12545}, {"backplaneId"_qs, 12546},
            {"integrity"_qs,
                QJsonObject {{"checksumList"_qs, true}, {"integrity"_qs, "whole"_qs},
                    {"damaged"_qs, QJsonArray()}, {"signedBy"_qs, QString()},
                    {"signatureProblem"_qs, QString()}}}}));
}

// A pipe has no size, and its bytes arrive while the image is written.
void tst_Fwpkg::makeImageFromPipe()
{
    const QString pipe = path("payload.pipe"_qs);
    // A FIFO of its own, since this one gets a writer and the shared one must stay without.
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    const QString image = path("piped.img"_qs);
    QProcess process;
    // The child has to be started first: opening a FIFO for writing blocks until somebody has it
    // open for reading. The helper fwpkg() would wait for the end before anything could be
    // written.
    process.start(QStringLiteral(FWPKG_PATH),
        {"make-image"_qs, "--header"_qs, path("header.json"_qs), "--payload"_qs, pipe, "-o"_qs, image});
    QFile writer(pipe);
    QVERIFY(writer.open(QIODevice::WriteOnly));
    // 14 bytes repeated 10000 times make 140000, more than the 64 KiB a Linux pipe holds by
    // default. Writing can finish only while the child is already reading.
    const QByteArray payload = QByteArray("piped payload ").repeated(10000);
    QCOMPARE(writer.write(payload), qint64(payload.size()));
    // Closing the last writer is what gives the child its end of file; with the pipe still open it
    // would read on until the wait below times out.
    writer.close();
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);

    QFile file(image);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().endsWith(payload));
}

void tst_Fwpkg::statusAndMessages_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Status 2 marks a command line or an input file that cannot be used. Status 1 marks a command
    // that got further and failed: a folder that is no package, an image that does not parse, an
    // output that cannot be written.
    QTest::addColumn<int>("status");
    // Both texts are looked for as parts of the stream, not compared whole, so a row names just
    // the words that matter.
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // "@" stands for the test's folder.
    const QString noUpgrade = "There is no upgrade for the upgrade package!"_qs;
    QTest::newRow("overview") << QStringList {"--help"_qs} << 0 << "make-package"
                              << "";
    QTest::newRow("inspect --help") << QStringList {"inspect"_qs, "--help"_qs} << 0 << "Usage: fwpkg"
                                    << "";
    QTest::newRow("make-image --help") << QStringList {"make-image"_qs, "--help"_qs} << 0 << "--payload"
                                       << "";
    QTest::newRow("make-package --help") << QStringList {"make-package"_qs, "--help"_qs} << 0 << "\"modules\""
                                         << "";
    QTest::newRow("no command") << QStringList {} << 2 << ""
                                << "Usage: fwpkg";
    QTest::newRow("unknown command") << QStringList {"frobnicate"_qs} << 2 << ""
                                     << "unknown command";
    QTest::newRow("inspect without PATH") << QStringList {"inspect"_qs} << 2 << ""
                                          << "missing argument";
    QTest::newRow("inspect, two PATHs") << QStringList {"inspect"_qs, "@"_qs, "@"_qs} << 2 << ""
                                        << "too many";
    QTest::newRow("inspect, unknown option") << QStringList {"inspect"_qs, "--jsn"_qs, "@"_qs} << 2 << ""
                                             << "jsn";
    QTest::newRow("inspect, PATH missing") << QStringList {"inspect"_qs, "@/nothing"_qs} << 2 << ""
                                           << "@/nothing: no such file or directory";
    // Each of these once blocked for ever, or read without end.
    QTest::newRow("inspect, a FIFO") << QStringList {"inspect"_qs, "@/fifo"_qs} << 2 << ""
                                     << "@/fifo: is a FIFO (named pipe), not a regular file";
    // This device never reaches an end of file, so reading it whole would not finish.
    QTest::newRow("inspect, a device node") << QStringList {"inspect"_qs, "/dev/zero"_qs} << 2 << ""
                                            << "/dev/zero: is a character device, not a regular file";
    QTest::newRow("inspect, empty folder") << QStringList {"inspect"_qs, "@/empty"_qs} << 1 << ""
                                           << "@/empty holds no PackageCfg.xml: it is no package folder";
    // With --json the document is still written to standard output, while the reason goes to the
    // error stream and the status is 1. A script therefore has something to parse in the failing
    // case too.
    QTest::newRow("inspect --json, empty folder")
        << QStringList {"inspect"_qs, "--json"_qs, "@/empty"_qs} << 1 << "\"modules\": ["
        << "@/empty holds no PackageCfg.xml";
    QTest::newRow("inspect, no module reads")
        << QStringList {"inspect"_qs, "@/broken"_qs} << 1 << ""
        << "@/broken/M/M.xml does not read (@/broken/M/M.xml:1:28: Premature end of document.); no module";
    // Each opening tag is 3 characters long and all are on one line. The tag that goes past 256
    // levels is the 257th, and it ends at column 257 * 3 = 771.
    QTest::newRow("inspect, index nested 50 000 levels")
        << QStringList {"inspect"_qs, "@/deep"_qs} << 1 << ""
        << "@/deep/PackageCfg.xml:1:771: elements are nested deeper than 256 levels";
    QTest::newRow("inspect, image without header")
        << QStringList {"inspect"_qs, "@/garbage.img"_qs} << 1 << ""
        << "@/garbage.img is no image: ";
    // Read as an image, the first four bytes of package.json are "{", a line feed and two spaces.
    // As a little-endian number that is 0x20200A7B, about 539 million, far more than the file
    // holds.
    QTest::newRow("inspect, a text file for an image")
        << QStringList {"inspect"_qs, "@/package.json"_qs} << 1 << ""
        << "is no image: the header it announces is longer than the file";
    QTest::newRow("make-image without --payload")
        << QStringList {"make-image"_qs, "--header"_qs, "@/header.json"_qs, "-o"_qs, "@/x.img"_qs} << 2 << ""
        << "--payload is required";
    QTest::newRow("make-image, header not JSON") << QStringList {"make-image"_qs, "--header"_qs,
        "@/notjson.json"_qs, "--payload"_qs, "@/payload.bin"_qs, "-o"_qs, "@/x.img"_qs}
                                                 << 2 << ""
                                                 << "@/notjson.json: not JSON";
    QTest::newRow("make-image, header an empty array") << QStringList {"make-image"_qs, "--header"_qs,
        "@/headerempty.json"_qs, "--payload"_qs, "@/payload.bin"_qs, "-o"_qs, "@/x.img"_qs}
                                                       << 2 << ""
                                                       << "@/headerempty.json: the header must be";
    QTest::newRow("make-image, payload missing") << QStringList {"make-image"_qs, "--header"_qs,
        "@/header.json"_qs, "--payload"_qs, "@/nothing"_qs, "-o"_qs, "@/x.img"_qs}
                                                 << 2 << ""
                                                 << "@/nothing: ";
    // On Linux this file opens, but reading from offset 0 fails because nothing is mapped at that
    // address. The row thus covers a failing read, where the row before covers a file that is not
    // there.
    QTest::newRow("make-image, payload unreadable") << QStringList {"make-image"_qs, "--header"_qs,
        "@/header.json"_qs, "--payload"_qs, "/proc/self/mem"_qs, "-o"_qs, "@/x.img"_qs}
                                                    << 2 << ""
                                                    << "/proc/self/mem: cannot read the payload";
    // All inputs are good here, the object header included, so the command gets as far as the
    // output. That is why this row expects 1 while the other failing make-image rows expect 2.
    QTest::newRow("make-image, header object, output folder missing") << QStringList {"make-image"_qs,
        "--header"_qs, "@/headerobject.json"_qs, "--payload"_qs, "@/payload.bin"_qs, "-o"_qs,
        "@/nothing/x.img"_qs} << 1 << ""
                                                                      << "@/nothing/x.img: ";
    QTest::newRow("make-package without -o")
        << QStringList {"make-package"_qs, "@/package.json"_qs} << 2 << ""
        << "-o DIR is required";
    QTest::newRow("make-package, not JSON")
        << QStringList {"make-package"_qs, "@/notjson.json"_qs, "-o"_qs, "@/p"_qs} << 2 << ""
        << "@/notjson.json: not JSON";
    // The message leads to the fault by its place in the JSON, with array positions counted from
    // 0.
    QTest::newRow("make-package, unknown key")
        << QStringList {"make-package"_qs, "@/unknownkey.json"_qs, "-o"_qs, "@/p"_qs} << 2 << ""
        << "@/unknownkey.json: modules[0].Colour: unknown key";
    // IDs are hexadecimal text, so the number 26 is refused rather than read in one base or the
    // other.
    QTest::newRow("make-package, wrong type")
        << QStringList {"make-package"_qs, "@/wrongtype.json"_qs, "-o"_qs, "@/p"_qs} << 2 << ""
        << "modules[0].ModuleID: must be a string";
    QTest::newRow("make-package, folder outside")
        << QStringList {"make-package"_qs, "@/outside.json"_qs, "-o"_qs, "@/p"_qs} << 2 << ""
        << "modules[0].folder: must name";
    QTest::newRow("make-package, negative size")
        << QStringList {"make-package"_qs, "@/badsize.json"_qs, "-o"_qs, "@/p"_qs} << 2 << ""
        << "modules[0].files[0].size: must be a whole number";
}

void tst_Fwpkg::statusAndMessages()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // QFETCH made local copies, so replacing "@" in place leaves the table untouched.
    for (QString &argument : arguments)
        argument.replace(QLatin1Char('@'), m_dir.path());

    const Result result = fwpkg(arguments);
    QCOMPARE(result.nExitCode, status);
    QVERIFY2(QString::fromUtf8(result.out).contains(out.replace(QLatin1Char('@'), m_dir.path())), result.out);
    QVERIFY2(QString::fromUtf8(result.err).contains(err.replace(QLatin1Char('@'), m_dir.path())), result.err);
    // The rows use p and x.img as their only outputs inside the shared folder. Status 2 has to
    // come before anything is written, and a file left by one row would make later ones fail too,
    // so no other test may create these names there.
    if (status == 2)
        QVERIFY(!QFileInfo::exists(path("p"_qs)) && !QFileInfo::exists(path("x.img"_qs)));
}

// Each row damages a fresh copy of a signed package, as a stick or a share might, and says what
// fwpkg verify makes of it.
void tst_Fwpkg::verifyOutcomes_data()
{
    // The first word is the verb that verifyOutcomes branches on and the rest is its argument,
    // mostly a path within the package. A new verb needs a branch there, or the package stays
    // undamaged.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    // Four of the seven files are the firmware files of packageDescription; the other three are
    // written by make-package itself.
    QTest::newRow("whole and signed") << QString() << 0 << "whole, 7 files; signed by vendor";
    QTest::newRow("changed byte") << "flip Main/mcu.bin"_qs << 1 << "Main/mcu.bin: changed";
    QTest::newRow("truncated file") << "truncate Main/back.bin"_qs << 1 << "Main/back.bin: changed";
    QTest::newRow("missing file") << "remove Main/FPGA_Golden.dat"_qs << 1 << "Main/FPGA_Golden.dat: missing";
    QTest::newRow("renamed file") << "rename Main/mcu.bin"_qs << 1 << "Main/mcu.bin: missing";
    QTest::newRow("entry climbing out")
        << "list ../x"_qs << 1 << "../x: names a path outside the package; not opened";
    QTest::newRow("absolute entry") << "list /etc/passwd"_qs << 1
                                    << "/etc/passwd: names a path outside the package; not opened";
    // A file nobody listed is only noted and leaves the status at 0, unlike a listed file that is
    // missing or changed.
    QTest::newRow("extra file") << "add extra.txt"_qs << 0 << "note: extra.txt is not in the checksum list";
    QTest::newRow("unsigned, where the trust folder holds keys")
        << "unsign"_qs << 1 << "pkg is not signed; the trust folder"_qs;
    QTest::newRow("unsigned, accepted for the command")
        << "unsign --allow-unsigned"_qs << 0 << "whole, 7 files; not signed";
    // The list agrees with the changed file in this row, so checksums alone would pass. Only the
    // demand for a signature, made because the trust folder holds a key, refuses the package.
    QTest::newRow("changed, list rewritten and signature removed")
        << "restrip Main/mcu.bin"_qs << 1 << "pkg is not signed; the trust folder"_qs;
    QTest::newRow("signature is a FIFO") << "fifo SHA256SUMS.sig"_qs << 1 << "SHA256SUMS.sig is a FIFO";
    QTest::newRow("trusted key links to a FIFO") << "fifokey"_qs << 1 << "the trusted key";
    QTest::newRow("trust folder writable by others")
        << "openfolder"_qs << 1 << "is writable by group or others; its keys are not trusted";
    // One original line and 47999 copies. The count is large so that work repeated for each line
    // would show as a timeout.
    QTest::newRow("a file listed 48 000 times")
        << "repeat Main/mcu.bin"_qs << 0 << "note: Main/mcu.bin is listed more than once";
    QTest::newRow("bad signature") << "forge"_qs << 1 << "the signature by vendor does not verify";
    QTest::newRow("untrusted key") << "distrust"_qs << 1 << "signed by a key that is not trusted";
    QTest::newRow("no list") << "unlist"_qs << 1 << "there is no checksum list (SHA256SUMS)";
}

// Builds, signs and checks a good package, applies the row's damage, then runs verify against a
// trust folder holding the vendor's key. Everything is in a folder of the row's own, so no damage
// carries over to the next row.
void tst_Fwpkg::verifyOutcomes()
{
    QFETCH(QString, damage);
    QFETCH(int, status);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString package = dir.filePath("pkg"_qs);
    const QString trust = dir.filePath("trust"_qs);
    QCOMPARE(fwpkg({"make-package"_qs, path("package.json"_qs), "-o"_qs, package}).nExitCode, 0);
    QVERIFY(QDir().mkpath(trust));
    QCOMPARE(fwpkg({"keygen"_qs, trust + "/vendor"_qs}).nExitCode, 0);
    // keygen must leave the private key unreadable for group and others: masked with those two
    // rights, nothing may remain.
    QCOMPARE(QFileInfo(trust + "/vendor.key"_qs).permissions() & (QFile::ReadOther | QFile::ReadGroup),
        QFile::Permissions());
    QCOMPARE(fwpkg({"sign"_qs, "--key"_qs, trust + "/vendor.key"_qs, package}).nExitCode, 0);
    // The list is the one sha256sum itself accepts.
    QProcess sha256sum;
    // The list holds paths relative to the package, and sha256sum resolves them against its
    // working directory.
    sha256sum.setWorkingDirectory(package);
    sha256sum.start("sha256sum"_qs, {"--quiet"_qs, "-c"_qs, "SHA256SUMS"_qs});
    QVERIFY(sha256sum.waitForFinished(60000));
    QCOMPARE(sha256sum.exitCode(), 0);

    // "flip Main/mcu.bin" splits into the verb "flip" and the path Main/mcu.bin below the package.
    // For verbs without a path the resulting name is not used.
    const QString verb = damage.section(QLatin1Char(' '), 0, 0);
    const QString file = package + QLatin1Char('/') + damage.section(QLatin1Char(' '), 1);
    QFile list(package + "/SHA256SUMS"_qs);
    QVERIFY(list.open(QIODevice::ReadOnly));
    const QByteArray listText = list.readAll();
    list.close();
    // Cuts out the complete line for mcu.bin: 64 hex digits, two spaces, the name and a line feed,
    // 79 bytes in all. The search back for a line feed finds the end of the line before; if there
    // is none, -1 + 1 gives the start of the text.
    const QByteArray listedLine
        = listText.mid(listText.lastIndexOf('\n', listText.indexOf("  Main/mcu.bin\n")) + 1,
            64 + int(qstrlen("  Main/mcu.bin\n")));
    QFile target(file);
    if (verb == "flip"_qs) {
        QVERIFY(target.open(QIODevice::ReadWrite));
        const QByteArray content = target.readAll();
        // readAll left the position at the end, so it has to go back to the byte being changed,
        // offset 500 of 1000. One bit flips and the size stays the same, which leaves the checksum
        // as the only sign.
        QVERIFY(target.seek(content.size() / 2));
        target.putChar(char(content.at(content.size() / 2) ^ 0x01));
    } else if (verb == "truncate"_qs) {
        QVERIFY(target.resize(target.size() - 1));
    } else if (verb == "remove"_qs) {
        QVERIFY(target.remove());
    } else if (verb == "rename"_qs) {
        QVERIFY(target.rename(file + ".old"_qs));
    } else if (verb == "list"_qs) {
        QFile list(package + "/SHA256SUMS"_qs);
        QVERIFY(list.open(QIODevice::Append));
        // The digits only fill the place of a digest, to give the line its usual form. The
        // expected message says the path is not opened, so there is nothing to compare them with.
        list.write(QByteArray(64, '0') + "  " + damage.section(QLatin1Char(' '), 1).toUtf8() + '\n');
    } else if (verb == "add"_qs) {
        // Opening for writing is enough to create the file, which stays empty.
        QVERIFY(target.open(QIODevice::WriteOnly));
    } else if (verb == "unsign"_qs) {
        QVERIFY(QFile::remove(package + "/SHA256SUMS.sig"_qs));
    } else if (verb == "restrip"_qs) {
        QVERIFY(target.open(QIODevice::ReadWrite));
        // ReadWrite does not truncate, so these 14 bytes replace the start of the file and the
        // other 986 stay. Without the seek that follows, the digest would cover only those 986.
        target.write("other firmware");
        QVERIFY(target.seek(0));
        const QByteArray digest
            = QCryptographicHash::hash(target.readAll(), QCryptographicHash::Sha256).toHex();
        QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Puts the new digest in the old line's place, so the list is correct again for the
        // changed file.
        list.write(QByteArray(listText).replace(listedLine, digest + "  Main/mcu.bin\n"));
        list.close();
        QVERIFY(QFile::remove(package + "/SHA256SUMS.sig"_qs));
    } else if (verb == "fifo"_qs) {
        // mkfifo fails where a file already exists, so the signature has to go first. Nobody
        // writes to the FIFO, and a verify that opened it would hang until the time limit.
        QVERIFY(target.remove());
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (verb == "fifokey"_qs) {
        // A link to the shared FIFO beside the good key. Its name ends in .pub like a key's, and
        // the row expects the command to stop with an error rather than wait on it.
        QVERIFY(QFile::link(path("fifo"_qs), trust + "/other.pub"_qs));
    } else if (verb == "openfolder"_qs) {
        QVERIFY(QFile::setPermissions(trust, QFile::permissions(trust) | QFile::WriteOther));
    } else if (verb == "repeat"_qs) {
        QVERIFY(list.open(QIODevice::Append));
        list.write(listedLine.repeated(47999));
        list.close();
        // The signature covers the list, which has just grown to about 3.8 MB. Without signing
        // again the row would end at a bad signature instead of the note about repeated lines.
        QCOMPARE(fwpkg({"sign"_qs, "--key"_qs, trust + "/vendor.key"_qs, package}).nExitCode, 0);
    } else if (verb == "forge"_qs) {
        QFile signature(package + "/SHA256SUMS.sig"_qs);
        QVERIFY(signature.open(QIODevice::ReadWrite));
        QByteArray text = signature.readAll();
        // An A becomes B and anything else becomes A, so the character is sure to differ. The
        // length stays the same, and the line structure around it is kept.
        text[text.size() - 8] = text.at(text.size() - 8) == 'A' ? 'B' : 'A';
        QVERIFY(signature.seek(0));
        signature.write(text);
    } else if (verb == "distrust"_qs) {
        // Only the public key leaves the trust folder. The private one has to stay, because the
        // check at the end reads it.
        QVERIFY(QFile::rename(trust + "/vendor.pub"_qs, dir.filePath("vendor.pub"_qs)));
    } else if (verb == "unlist"_qs) {
        QVERIFY(QFile::remove(package + "/SHA256SUMS"_qs));
    }
    // Bytes written through target may still be in its buffer; closing passes them on before fwpkg
    // reads the package. It does no harm where the file was not opened.
    target.close();

    const QStringList options
        = damage.contains("--allow-unsigned"_qs) ? QStringList {"--allow-unsigned"_qs} : QStringList();
    const Result result
        = fwpkg(QStringList {"verify"_qs, "--trust"_qs, trust} + options + QStringList {package});
    QCOMPARE(result.nExitCode, status);
    // Verdicts, notes and errors may come on either stream, so both are searched.
    QVERIFY2(QString::fromUtf8(result.out + result.err).contains(message), result.out + result.err);
    // The key is never printed, whatever the outcome.
    QFile key(trust + "/vendor.key"_qs);
    QVERIFY(key.open(QIODevice::ReadOnly));
    // The second line of the key file is taken as the key itself. value(1) gives an empty array if
    // there is no such line, which the next check rejects, as a search for nothing would prove
    // nothing.
    const QByteArray keyBody = key.readAll().split('\n').value(1);
    QVERIFY(!keyBody.isEmpty() && !(result.out + result.err).contains(keyBody));
}

// An image's list is written beside it, and a changed image is refused before a connection is
// made: nothing listens at the address.
void tst_Fwpkg::imageListRefusesUpload()
{
    QTemporaryDir dir;
    const QString image = dir.filePath("x.img"_qs);
    QCOMPARE(fwpkg({"make-image"_qs, "--header"_qs, path("header.json"_qs), "--payload"_qs,
                       path("payload.bin"_qs), "-o"_qs, image})
                 .nExitCode,
        0);
    // Verifying the untouched image first shows that the later failure comes from the appended
    // byte alone.
    QCOMPARE(fwpkg({"verify"_qs, image}).nExitCode, 0);
    QFile file(image);
    QVERIFY(file.open(QIODevice::Append));
    file.write("x");
    file.close();
    const Result verified = fwpkg({"verify"_qs, image});
    QCOMPARE(verified.nExitCode, 1);
    QVERIFY2(verified.err.contains("x.img: changed"), verified.err);
    // A failed connection would end with status 1 as well. Only the words "refused, nothing sent"
    // show that the checksum stopped the upload.
    const Result uploaded
        = fwpkg({"upload"_qs, "--device"_qs, "127.0.0.1"_qs, "--request"_qs, path("header.json"_qs), image});
    QCOMPARE(uploaded.nExitCode, 1);
    QVERIFY2(uploaded.err.contains("refused, nothing sent") && uploaded.err.contains("x.img: changed"),
        uploaded.err);
}

// keygen comes first, because the image and the package are both signed with the key it writes.
// The folder has to exist already. The names a.img, pkg, empty and k.key are used by the rows of
// fullDiskKeepsWhatWasThere, so they have to change together.
void tst_Fwpkg::makeVendorFolder(const QString &folder) const
{
    const auto in = [&folder](const char *name) { return folder + QLatin1Char('/') + QLatin1String(name); };
    QCOMPARE(fwpkg({"keygen"_qs, in("k")}).nExitCode, 0);
    QCOMPARE(fwpkg({"make-image"_qs, "--header"_qs, path("header.json"_qs), "--payload"_qs,
                       path("payload.bin"_qs), "-o"_qs, in("a.img"), "--key"_qs, in("k.key")})
                 .nExitCode,
        0);
    QCOMPARE(fwpkg({"make-package"_qs, path("package.json"_qs), "-o"_qs, in("pkg"), "--key"_qs, in("k.key")})
                 .nExitCode,
        0);
    QVERIFY(QDir().mkpath(in("empty")));
}

void tst_Fwpkg::fullDiskKeepsWhatWasThere_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    // Inputs are given by full path in the shared folder, while outputs and the key are bare names
    // that stand for what makeVendorFolder makes.
    const QString header = path("header.json"_qs);
    const QString payload = path("payload.bin"_qs);
    QTest::newRow("make-image over a signed image")
        << QStringList {"make-image"_qs, "--header"_qs, header, "--payload"_qs, payload, "-o"_qs, "a.img"_qs}
        << "a.img: No space left on device";
    QTest::newRow("make-image, re-signed") << QStringList {"make-image"_qs, "--header"_qs, header,
        "--payload"_qs, payload, "-o"_qs, "a.img"_qs, "--key"_qs, "k.key"_qs}
                                           << "a.img: No space left on device";
    QTest::newRow("make-package over a signed package") << QStringList {"make-package"_qs,
        path("package.json"_qs), "-o"_qs, "pkg"_qs} << "No space left on device";
    QTest::newRow("make-package into an empty folder") << QStringList {"make-package"_qs,
        path("package.json"_qs), "-o"_qs, "empty"_qs} << "No space left on device";
    // The image is only read by this command, so the file that finds no room is the new signature
    // beside it.
    QTest::newRow("sign") << QStringList {"sign"_qs, "--key"_qs, "k.key"_qs, "a.img"_qs}
                          << "a.img.sha256.sig: No space left on device";
    QTest::newRow("keygen") << QStringList {"keygen"_qs, "k2"_qs} << "No space left on device";
}

// On a disk without room every write fails with its reason and a non-zero exit, and the
// folder afterwards is what it was before: no file emptied, half replaced or left behind.
void tst_Fwpkg::fullDiskKeepsWhatWasThere()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    // Not every machine can provide a full disk, so the test is skipped with the reason instead of
    // failing. This comes before the folders are filled, which takes several runs of fwpkg.
    const QString unavailable = FullDisk::unavailableReason();
    if (!unavailable.isEmpty())
        QSKIP(qPrintable(unavailable));
    QTemporaryDir before;
    QTemporaryDir after;
    makeVendorFolder(before.path());

    // The first folder is the starting state and the second receives what the command left, so the
    // original remains at hand for the comparison.
    const FullDisk::Run run
        = FullDisk::run(before.path(), after.path(), QStringLiteral(FWPKG_PATH), arguments);
    QCOMPARE(run.nExitCode, 1);
    QVERIFY2(QString::fromUtf8(run.err).contains(error), run.err.constData());
    // A command that ran out of room must not report success for any file on the way.
    QVERIFY2(!run.out.contains("wrote"), run.out.constData());
    QCOMPARE(snapshot(after.path()), snapshot(before.path()));
}

void tst_Fwpkg::remakingReplacesTheSignature_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("made");
    QTest::addColumn<QString>("verdict");

    // Both lists end with -o, because the test appends the target's full path, which depends on a
    // folder that does not exist yet when the rows are built.
    const QStringList image {"make-image"_qs, "--header"_qs, path("header.json"_qs), "--payload"_qs,
        path("payload.bin"_qs), "-o"_qs};
    const QStringList package {"make-package"_qs, path("package.json"_qs), "-o"_qs};
    QTest::newRow("image") << image << "a.img"_qs
                           << "not signed";
    QTest::newRow("image, re-signed") << image << "a.img"_qs
                                      << "signed by k";
    QTest::newRow("package") << package << "pkg"_qs
                             << "not signed";
    QTest::newRow("package, re-signed") << package << "pkg"_qs
                                        << "signed by k";
}

// A package or an image made again over a signed one has its old signature removed, which
// would no longer verify, or a new one when a key is given.
void tst_Fwpkg::remakingReplacesTheSignature()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, made);
    QFETCH(QString, verdict);
    QTemporaryDir dir;
    makeVendorFolder(dir.path());
    // A different payload or file, so that the old signature no longer holds.
    writeFile("payload.bin"_qs, "another payload");
    const QString target = dir.filePath(made);
    arguments << target;
    // The verdict also chooses the command: "signed by k" adds the key, "not signed" does not.
    if (verdict.startsWith("signed"_qs))
        arguments << "--key"_qs << dir.filePath("k.key"_qs);
    // The result is stored and the shared payload restored before the first check. A failing
    // QCOMPARE leaves the method at once, and later tests would then read the changed payload.
    const Result remade = fwpkg(arguments);
    writeFile("payload.bin"_qs, QByteArray("QUFB payload \0 bytes", 20));
    QCOMPARE(remade.nExitCode, 0);

    QVERIFY(QDir().mkpath(dir.filePath("trust"_qs)));
    // Only the public half goes into the trust folder. The signer is reported by the key file's
    // base name, so k.pub gives "signed by k".
    QVERIFY(QFile::copy(dir.filePath("k.pub"_qs), dir.filePath("trust/k.pub"_qs)));
    // A trust folder with keys asks for a signature; the unsigned rows say they accept none.
    QStringList verify {"verify"_qs, "--trust"_qs, dir.filePath("trust"_qs), target};
    if (!verdict.startsWith("signed"_qs))
        verify << "--allow-unsigned"_qs;
    const Result verified = fwpkg(verify);
    QCOMPARE(verified.nExitCode, 0);
    QVERIFY2(verified.out.contains(verdict.toUtf8()), verified.out + verified.err);
    // Nothing of the work is left beside it.
    QCOMPARE(QDir(dir.path())
                 .entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
                 .filter(QRegularExpression("^\\."_qs)),
        QStringList());
}

// A folder that holds other files than a package is the user's, not an output to replace.
void tst_Fwpkg::foreignFolderIsNotReplaced()
{
    QTemporaryDir dir;
    QFile notes(dir.filePath("notes.txt"_qs));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.close();
    // The output is the existing folder itself, not a new name inside it.
    const Result result = fwpkg({"make-package"_qs, path("package.json"_qs), "-o"_qs, dir.path()});
    QCOMPARE(result.nExitCode, 1);
    QVERIFY2(result.err.contains("holds other files than a package; it is not replaced"), result.err);
    // Hidden names are listed too, so neither package files nor working files may have been left
    // beside the note.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList {"notes.txt"_qs});
}

// Where the trust folder holds keys, an image whose signature was removed, or is a FIFO, is refused
// before any connection; --allow-unsigned accepts an unsigned one, and the upload says so first.
void tst_Fwpkg::uploadRefusesWhatTheTrustFolderWouldNot_data()
{
    QTest::addColumn<QString>("signature");
    QTest::addColumn<bool>("bAllowUnsigned");
    QTest::addColumn<QString>("message");

    QTest::newRow("signature removed") << "none"_qs << false << "x.img is not signed; the trust folder"_qs;
    QTest::newRow("signature is a FIFO") << "fifo"_qs << false << "x.img.sha256.sig is a FIFO"_qs;
    QTest::newRow("unsigned, accepted for the command") << "none"_qs << true << "x.img: whole, not signed"_qs;
}

void tst_Fwpkg::uploadRefusesWhatTheTrustFolderWouldNot()
{
    QFETCH(QString, signature);
    QFETCH(bool, bAllowUnsigned);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString image = dir.filePath("x.img"_qs);
    const QString trust = dir.filePath("trust"_qs);
    // Made without --key, so the image starts out unsigned; the rows with "none" need no further
    // step.
    QCOMPARE(fwpkg({"make-image"_qs, "--header"_qs, path("header.json"_qs), "--payload"_qs,
                       path("payload.bin"_qs), "-o"_qs, image})
                 .nExitCode,
        0);
    QVERIFY(QDir().mkpath(trust));
    QCOMPARE(fwpkg({"keygen"_qs, trust + "/vendor"_qs}).nExitCode, 0);
    // The FIFO takes the exact name of the image's signature file. An upload that opened it would
    // wait for a writer that never comes.
    if (signature == "fifo"_qs)
        QCOMPARE(::mkfifo(QFile::encodeName(image + ".sha256.sig"_qs).constData(), 0600), 0);
    // No device listens on the address: an upload that got as far fails there, with exit 1 too.
    const QStringList allow = bAllowUnsigned ? QStringList {"--allow-unsigned"_qs} : QStringList();
    const Result uploaded = fwpkg(QStringList {"upload"_qs, "--trust"_qs, trust, "--device"_qs,
                                      "127.0.0.1"_qs, "--request"_qs, path("header.json"_qs)}
        + allow + QStringList {image});
    QCOMPARE(uploaded.nExitCode, 1);
    QVERIFY2(QString::fromUtf8(uploaded.out + uploaded.err).contains(message), uploaded.out + uploaded.err);
    // All three rows end with status 1, so this tells them apart: the refusal appears exactly when
    // unsigned images are not allowed, and the accepted one fails later, after the checks.
    QCOMPARE(uploaded.err.contains("refused, nothing sent"), !bAllowUnsigned);
}

// A QCoreApplication is enough to run child processes, so no display is needed.
QTEST_GUILESS_MAIN(tst_Fwpkg)
#include "tst_fwpkg.moc"
