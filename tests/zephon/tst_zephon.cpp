/*
 * Runs the zephon executable as a separate process and judges it by exit code, output text and the
 * images it saves. The refusal and no-display tests are table driven: a _data function fills the
 * rows, and the test of the same name runs once for each row and fetches its columns by name. The
 * paths of the executable and of the demo site come from macros that must be defined when this is
 * compiled. Expected messages are matched as parts of the output, so a row may give just the
 * beginning of a longer line.
 */
#include <support/hostprocess.h>

#include <firmwarecfg/contract/firmwarepagecontract.h>

#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace FirmwareCfg::Constants;

namespace {
const QString zephon = QStringLiteral(ZEPHON_EXECUTABLE);
const QString demoSite = QStringLiteral(DEMO_SITE);
// Compared for exact equality with a pixel. qRgb sets alpha to 255, so a blended or slightly
// different shade does not count as the selected entry.
const QRgb selectedEntry = qRgb(0x3d, 0x4b, 0x5e);

HostProcess runZephon(const QStringList &arguments)
{
    return HostProcess::run(zephon, arguments);
}

// The first row of the navigation bar that shows the selected entry.
int selectedEntryTop(const QImage &image)
{
    // Walks down column 8 from the top, so the result is the upper edge of the entry. An image
    // without that colour, or one with no rows, gives -1; the image must be more than 8 pixels
    // wide.
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(8, y) == selectedEntry)
            return y;
    }
    return -1;
}
} // namespace

class tst_Zephon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void grabShowsTheStartMode();
    void help();
    void refusedCommandLines_data();
    void refusedCommandLines();
    void withoutDisplay_data();
    void withoutDisplay();
};

void tst_Zephon::grabShowsTheStartMode()
{
    // Removes both images when the test ends, also when a check returns early.
    QTemporaryDir dir;
    const QString firmwareShot = dir.filePath(QStringLiteral("firmware.png"));
    const QString overviewShot = dir.filePath(QStringLiteral("overview.png"));

    const HostProcess firmware = runZephon({QStringLiteral("--site"), demoSite, QStringLiteral("--mode"),
        QLatin1String(FIRMWARE_MODE_ID), QStringLiteral("--grab"), firmwareShot});
    QVERIFY2(firmware.nExitCode == 0, qPrintable(firmware.err));
    // No --mode here, so this image shows the mode zephon starts in, to compare with the one asked
    // for above.
    const HostProcess overview
        = runZephon({QStringLiteral("--site"), demoSite, QStringLiteral("--grab"), overviewShot});
    QVERIFY2(overview.nExitCode == 0, qPrintable(overview.err));

    const QImage firmwareImage(firmwareShot);
    const QImage overviewImage(overviewShot);
    // An image that is missing or cannot be decoded loads as a null QImage, so this catches a run
    // that exits with 0 but leaves no usable file.
    QVERIFY(!firmwareImage.isNull());
    QVERIFY(firmwareImage.width() >= 1000 && firmwareImage.height() >= 600);
    QVERIFY(!overviewImage.isNull());

    // "Devices" comes first in the navigation bar, "Firmware" below it.
    const int nOverviewTop = selectedEntryTop(overviewImage);
    const int nFirmwareTop = selectedEntryTop(firmwareImage);
    // Also rejects -1, the result when no selected entry was found. As the firmware position must
    // then be greater than a positive number, a -1 there fails the next check too.
    QVERIFY(nOverviewTop > 0);
    QVERIFY2(
        nFirmwareTop > nOverviewTop, qPrintable(QStringLiteral("%1 %2").arg(nFirmwareTop).arg(nOverviewTop)));
    // The plug-in was loaded and resolved the site's active device.
    QVERIFY2(!firmware.err.contains(QLatin1String("Language failed")), qPrintable(firmware.err));
    QVERIFY(firmwareImage != overviewImage);
}

void tst_Zephon::help()
{
    const HostProcess run = runZephon({QStringLiteral("--help")});
    QCOMPARE(run.nExitCode, 0);
    // Each option is looked up with its value placeholder, so renaming either one in the help text
    // fails here. The text is expected on standard output, not on standard error.
    for (const char *option :
        {"--site <file>", "--lang <language>", "--mode <id>", "--grab <file>", "--device <sn>",
            "--click <entry>", "--upgrade <button>", "--report <file>", "--timeout <seconds>"})
        QVERIFY2(run.out.contains(QLatin1String(option)), qPrintable(run.out));
}

void tst_Zephon::refusedCommandLines_data()
{
    // The column names and types must match the QFETCH lines of the test, which look the values up
    // by name and stop the test on a different type.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("nExitCode");
    QTest::addColumn<QString>("message");

    const QString nowhere = QStringLiteral("/nonexistent/site.json");
    QTest::addRow("unknown option") << QStringList {QStringLiteral("--bogus")} << 2
                                    << QStringLiteral("zephon: unknown option 'bogus'; see zephon --help");
    QTest::addRow("grab without file")
        << QStringList {QStringLiteral("--grab")} << 2
        << QStringLiteral("zephon: missing value after '--grab'; see zephon --help");
    // The message ends before the list of modes, so adding a mode does not break this row. The
    // language row below spells out its whole list and has to change with it.
    QTest::addRow("unknown mode") << QStringList {QStringLiteral("--site"), demoSite,
        QStringLiteral("--mode"), QStringLiteral("Nope"), QStringLiteral("--grab"),
        QStringLiteral("unused.png")}
                                  << 2 << QStringLiteral("zephon: there is no mode Nope. The modes are: ");
    QTest::addRow("unknown language")
        << QStringList {QStringLiteral("--lang"), QStringLiteral("fr"), QStringLiteral("--grab"),
               QStringLiteral("unused.png")}
        << 2
        << QStringLiteral("zephon: there is no catalogue for the language fr. The "
                          "languages are: de, en, zh_CN; see zephon --help");
    // Only the first serial number of the list is expected, so further devices may follow it.
    QTest::addRow("unknown device") << QStringList {QStringLiteral("--site"), demoSite,
        QStringLiteral("--mode"), QLatin1String(FIRMWARE_MODE_ID), QStringLiteral("--device"),
        QStringLiteral("NOPE-1")} << 2
                                    << QStringLiteral(
                                           "the device selector has no device with the serial number "
                                           "NOPE-1; its devices are: VX800-0001, ");
    // The entry to click is given without --advanced before it, so the refusal is about the order
    // of the options and not about the entry's name.
    QTest::addRow("click without the tree")
        << QStringList {QStringLiteral("--site"), demoSite, QStringLiteral("--mode"),
               QLatin1String(FIRMWARE_MODE_ID), QStringLiteral("--click"),
               QStringLiteral("Main Controller/ARM")}
        << 2 << QStringLiteral("the upgrade tree is not shown: --click needs --advanced before it");
    // The one row that expects 1 instead of 2: the options are well formed, but the site file does
    // not exist. Only its path is expected in the message.
    QTest::addRow("missing site") << QStringList {QStringLiteral("--site"), nowhere, QStringLiteral("--grab"),
        QStringLiteral("unused.png")}
                                  << 1 << nowhere;
}

void tst_Zephon::refusedCommandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, nExitCode);
    QFETCH(QString, message);
    const HostProcess run = runZephon(arguments);
    QCOMPARE(run.nExitCode, nExitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // A refused command line must not leave an image behind. The relative name is looked up in the
    // test's working directory, so a file of that name already lying there fails every row.
    QVERIFY(!QFile::exists(QStringLiteral("unused.png")));
}

void tst_Zephon::withoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("nExitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::addRow("help") << QStringList {QStringLiteral("--help")} << 0 << QStringLiteral("--site <file>")
                          << QString();
    QTest::addRow("version") << QStringList {QStringLiteral("--version")} << 0 << QStringLiteral("zephon ")
                             << QString();
    // An empty expected text is contained in every output, so the exit code and the noise checks
    // at the end of the test decide this row.
    QTest::addRow("scripted session") << QStringList {QStringLiteral("--site"), demoSite,
        QStringLiteral("--mode"), QLatin1String(FIRMWARE_MODE_ID), QStringLiteral("--advanced")}
                                      << 0 << QString() << QString();
    // The same site without a scripted action asks for a window, which is what turns the exit code
    // from 0 to 1.
    QTest::addRow("window") << QStringList {QStringLiteral("--site"), demoSite} << 1 << QString()
                            << QStringLiteral("zephon: there is no display to show the window on");
}

// Without a display a user still gets the help, the version and scripted sessions; a window
// nobody could see is refused in one line instead of an abort.
void tst_Zephon::withoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, nExitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const HostProcess run = HostProcess::runWithoutDisplay(zephon, arguments);
    QVERIFY2(run.nExitCode == nExitCode, qPrintable(run.err));
    QVERIFY2(run.out.contains(out), qPrintable(run.out));
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    // Counting makes sense only for a row that expects a message. There it must appear exactly
    // once, so a refusal printed twice fails.
    if (!err.isEmpty())
        QCOMPARE(run.err.count(err), 1);
    // Quiet unless asked: no debug lines, no source paths.
    QVERIFY2(!run.err.contains(QLatin1String(" debug ")), qPrintable(run.err.left(2000)));
    // The noise checks apply to every row, the refused window included. Only the first 2000
    // characters are shown on failure, to keep the test log readable.
    QVERIFY2(!run.err.contains(QLatin1String(".cpp:")), qPrintable(run.err.left(2000)));
    // Nor what the offscreen platform and a session without a desktop tell nobody.
    QVERIFY2(
        !run.err.contains(QLatin1String("This plugin does not support")), qPrintable(run.err.left(2000)));
    QVERIFY2(!run.err.contains(QLatin1String("XDG_RUNTIME_DIR")), qPrintable(run.err.left(2000)));
}

// The test itself needs no display, since it creates no GUI application and QImage can load and
// read files without one.
QTEST_GUILESS_MAIN(tst_Zephon)
#include "tst_zephon.moc"
