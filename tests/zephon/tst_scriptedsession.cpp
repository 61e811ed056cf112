/*
 * Runs the host program as a child process with scripted command lines and judges it from outside,
 * by its exit code, its standard output and error and the JSON report it leaves. The test
 * functions go through runSession, which supplies a mode, a report path, a trust folder and a
 * site, lets the test's own arguments override them and hands back a Session; treeEntry, boxTexts
 * and transfersOf then turn parts of the report into comparable values. Sites and packages come
 * from the demo folder or from the builders, so a run can be given an exact fault, version or
 * damage. The sessions share one temporary folder and one report path, so they must run one after
 * another, after initTestCase has put the site copies and the FIFO there.
 */
#include <support/demositecopy.h>
#include <support/hostprocess.h>
#include <support/packagebuilder.h>
#include <support/simulatorfixture.h>
#include <support/sitebuilder.h>
#include <support/swaponclose.h>
#include <utils/pathkind.h>

#include <firmwarecfg/contract/firmwarepagecontract.h>

#include <QColor>
#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

using namespace FirmwareCfg::Constants;

namespace {
// Both macros must come from the build as string literals, because QStringLiteral accepts nothing
// else. The first names the program under test, the second the folder with the demo site's data,
// its packages and its trusted keys.
const QString zephon = QStringLiteral(ZEPHON_EXECUTABLE);
const QString demoDir = QStringLiteral(DEMO_DIR);
const QString demoPackage = demoDir + QStringLiteral("/packages/vx800-package");
// The demo site's network devices listen here in this test's copies of the site, so that no
// other test program shares their addresses.
const QStringList ownAddresses {
    QStringLiteral("127.0.0.81"), QStringLiteral("127.0.0.82"), QStringLiteral("127.0.0.83")};

// Shortens the many literals in the data rows. The size the compiler passes leaves out the closing
// zero, so the text converts whole; it is read as UTF-8 at run time, unlike QStringLiteral, which
// builds the string during compilation.
QString operator""_qs(const char *text, size_t nSize)
{
    return QString::fromUtf8(text, int(nSize));
}

// What one run left behind. Both halves are needed: a session that refuses its arguments ends with
// an exit code and an error text but without a report.
struct Session
{
    HostProcess process;
    // Stays an empty object when the program wrote no report. Reading a key from it then gives an
    // undefined value, which is why the tests read "exitCode" with the default -1: 0 would look
    // like success.
    QJsonObject report;
};

// A copy of the demo site on this test's own addresses, with the timing given (the demo's own
// when empty).
QString writeDemoSite(const QString &path, const QJsonObject &timing)
{
    return DemoSiteCopy::write(demoDir, path, ownAddresses, timing);
}

// Runs a scripted session in the Firmware mode that writes its report into dir, on the demo
// site at a test's pace unless the arguments name a site of their own. The demo's key is
// trusted; the unsigned packages the tests make are accepted unless a test says otherwise.
Session runSession(const QTemporaryDir &dir, const QStringList &arguments, bool bAllowUnsigned = true)
{
    // One fixed path for the sessions of a folder, so two of them must not overlap.
    const QString reportPath = dir.filePath(QStringLiteral("report.json"));
    // Without this, a session that ends before writing its report would be judged by the one an
    // earlier session left here. The rows of endings that expect no report depend on it.
    QFile::remove(reportPath);
    Session session;
    // The test's arguments are appended last on purpose: where an option is given twice the later
    // one counts, so a test replaces the default site, trust folder or report path just by naming
    // its own. The default site is the copy initTestCase writes into the shared folder; with
    // another folder the file would have to be written there first.
    session.process = HostProcess::run(zephon,
        QStringList {QStringLiteral("--mode"), QLatin1String(FIRMWARE_MODE_ID), QStringLiteral("--report"),
            reportPath, QStringLiteral("--trust"), demoDir + QStringLiteral("/trusted-keys"),
            QStringLiteral("--site"), dir.filePath(QStringLiteral("fast-demo-site.json"))}
            + (bAllowUnsigned ? QStringList {QStringLiteral("--allow-unsigned")} : QStringList())
            + arguments);
    QFile report(reportPath);
    // A report that cannot be opened is no error here, since some tests expect none. Content that
    // is not a JSON object also ends as an empty object.
    if (report.open(QIODevice::ReadOnly))
        session.report = QJsonDocument::fromJson(report.readAll()).object();
    return session;
}

// Finds an entry of the reported tree by its labels joined with slashes: the array ["HDMI 4K
// Input", "In1", "FPGA"] answers to "HDMI 4K Input/In1/FPGA". The labels are the ones shown, so
// the path depends on the session's language. The first match wins, and an unknown path gives an
// empty object instead of a failure; a caller should therefore compare with a value that a missing
// key cannot produce.
QJsonObject treeEntry(const QJsonObject &report, const QString &path)
{
    for (const QJsonValue &entry : report.value(QStringLiteral("tree")).toArray()) {
        QStringList names;
        for (const QJsonValue &name : entry.toObject().value(QStringLiteral("path")).toArray())
            names.append(name.toString());
        if (names.join(QLatin1Char('/')) == path)
            return entry.toObject();
    }
    return {};
}

// Keeps the order in which the report lists the boxes. Tests compare the whole list, so an
// additional, missing or swapped box fails them as surely as a wrong text.
QStringList boxTexts(const QJsonObject &report)
{
    QStringList texts;
    for (const QJsonValue &box : report.value(QStringLiteral("messageBoxes")).toArray())
        texts.append(box.toObject().value(QStringLiteral("text")).toString());
    return texts;
}

// "1a@255=ok" for each transfer the loader made to the first device.
QString transfersOf(const QJsonObject &report)
{
    // Drops the first two characters of the model id and lowers the rest, so "0x1A" with sub card
    // 255 and a true result becomes "1a@255=ok". A null result, as a cut-off transfer has, reads
    // as "fail". The text is empty when there was no transfer, but also when there was no report,
    // so an expected empty text needs a second check beside it.
    QStringList texts;
    const QJsonObject device = report.value(QStringLiteral("devices")).toArray().first().toObject();
    for (const QJsonValue &value : device.value(QStringLiteral("transfers")).toArray()) {
        const QJsonObject transfer = value.toObject();
        texts.append(QStringLiteral("%1@%2=%3")
                         .arg(transfer.value(QStringLiteral("modelId")).toString().mid(2).toLower())
                         .arg(transfer.value(QStringLiteral("subCard")).toInt())
                         .arg(transfer.value(QStringLiteral("result")).toBool() ? QStringLiteral("ok")
                                                                                : QStringLiteral("fail")));
    }
    return texts.join(QLatin1Char(' '));
}

// A processor and a package that stand to each other in every way a part can: newer, the same,
// older, a package without a version for it and a version text that is none.
void addComparedDevice(SiteBuilder &site)
{
    // The rate of 1 MiB per second and the short reply delay keep the simulated transfers brief.
    site.addCard(QStringLiteral("input"), 0x1A, QStringLiteral("HDMI 4K Input"))
        .timing(QStringLiteral("bytesPerSecond"), 1024 * 1024)
        .timing(QStringLiteral("replyDelayMs"), 20);
    // The component versions are given by position. For the main control they are MCU 2.0.3,
    // ImageLib 1.2.0 and FontLib 1.4.0; for the backplane Back-MCU 1.1.2 and FPGA 3.1.7, which the
    // tree shows under "Main Controller"; for a card MCU 3.0.1 and FPGA 3.0.4. Slots count from 0
    // and labels from 1, so the cards in slots 0 and 2 appear as In1 and In3. The comparison rows
    // and the plan texts repeat these numbers, so a change here has to be made there as well.
    site.addDevice(QStringLiteral("Processor A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN1"), 0x2101)
        .set(QStringLiteral("active"), true)
        .config(QStringLiteral("inputSlotCount"), 4)
        .addSlot(2, 0, 0x1A)
        .addSlot(2, 2, 0x1A)
        .setBlock(QStringLiteral("mainControl"), QStringLiteral("2.0.3"),
            {QStringLiteral("2.0.3"), QStringLiteral("1.2.0"), QStringLiteral("1.4.0")})
        .setBlock(QStringLiteral("backplane"), QStringLiteral("1.1.0"),
            {QStringLiteral("1.1.2"), QStringLiteral("3.1.7")})
        .addCardVersion(QStringLiteral("inputCards"), 0x1A, 0, QStringLiteral("3.0.1"),
            {QStringLiteral("3.0.1"), QStringLiteral("3.0.4")})
        .addCardVersion(QStringLiteral("inputCards"), 0x1A, 2, QStringLiteral("3.0.1"),
            {QStringLiteral("3.0.1"), QStringLiteral("3.0.4")});
}

// The counterpart of addComparedDevice: its versions are chosen against that device's. Against
// 2.0.3 the MCU's 2.1.0 is newer, "V1.4" equals 1.4.0, the FPGA's 3.0.1 is older than 3.1.7,
// ImageLib has no version and "beta" cannot be compared.
QString writeComparedPackage(const QTemporaryDir &dir)
{
    // Callers write to the same folder name, with the same content each time. The file sizes
    // matter too, since the plan's total in planAndDowngradeGuard is their sum.
    PackageBuilder package(dir.filePath(QStringLiteral("compared-package")));
    package.addModule(QStringLiteral("MainControl"), 0x2101, QStringLiteral("V2.1.0"),
        {{"MCU", "mcu.bin", 8192, "2.1.0"}, {"FontLib", "font.bin", 8192, "V1.4"},
            {"ImageLib", "image.bin", 8192}, {"FPGA", "fpga.bin", 8192, "3.0.1"},
            {"Back_MCU", "back.bin", 8192, "beta"}},
        {{"SoftWareHandshake", 100}}, {{"EndSpecialPack"}});
    package.addModule(QStringLiteral("HDMI4KInput"), 0x1A, QStringLiteral("V3.1.0"),
        {{"MCU", "mcu.bin", 16384, "3.10.0"}, {"FPGA", "fpga.bin", 16384, "3.0.4"}});
    // An empty path reports a failed write, so callers must test for it before starting a session.
    return package.write() ? package.path() : QString();
}

// The text shown when a check on a session fails. Only the last 2000 characters of the error
// output are kept, since the reason for an ending is most likely found at its end.
QString describe(const Session &session)
{
    return QStringLiteral("exit %1\n%2").arg(session.process.nExitCode).arg(session.process.err.right(2000));
}
} // namespace

// Qt Test calls initTestCase first and then the other private slots in the order declared here,
// and takes the rows of a test from the slot of the same name with "_data" added. A slot that
// lacks its declaration in this section is not run as a test.
class tst_ScriptedSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void demoPackageShowsTheDevicesTree();
    void damagedPackageIsRefused_data();
    void damagedPackageIsRefused();
    void folderWithoutIndexIsRefused();
    void networkDeviceTakesAnImage();
    void networkDeviceUpgradesFromTheDemoImage();
    void threeDemoDevicesAtOnce();
    void clicksReachThePage_data();
    void clicksReachThePage();
    void endings_data();
    void endings();
    void pickedDeviceIsResolvedOnce();
    void transferCutOffByTheTimeout();
    void versionsRoundTripThroughASite();
    void siteWhoseSimulatorCannotStartIsRefused();
    void cardGroupsInTheHostsLanguage();
    void packageVersionsBesideTheDevices_data();
    void packageVersionsBesideTheDevices();
    void planAndDowngradeGuard_data();
    void planAndDowngradeGuard();
    void demoDeviceUpgradesWithMachineUpdate();
    void loaderRuns_data();
    void loaderRuns();
    void whatIsWrittenIsWhatWasChecked_data();
    void whatIsWrittenIsWhatWasChecked();

private:
    // Holds what the sessions share: the report, the two site copies, the FIFO, the screenshots
    // and the built packages. It is removed with the test object, so paths into it must not be
    // kept longer.
    QTemporaryDir dir;
    // Filled by the first row of packageVersionsBesideTheDevices and read by the rows after it.
    // Index 0 is the session that chose the package, index 1 the one that also pressed "Select
    // outdated".
    QList<QJsonObject> comparedReports;
};

void tst_ScriptedSession::initTestCase()
{
    // Turns this process's standard paths to Qt's test locations, so that nothing here touches the
    // user's own settings or data.
    QStandardPaths::setTestModeEnabled(true);
    // An invalid temporary folder would make the later file paths meaningless, so this is checked
    // before anything is written.
    QVERIFY(dir.isValid());
    QVERIFY(QFileInfo::exists(demoPackage));
    // writeDemoSite returns an empty text on failure. This quick copy is the one runSession names
    // by default.
    QVERIFY(!writeDemoSite(dir.filePath(QStringLiteral("fast-demo-site.json")), DemoSiteCopy::fastTiming())
                 .isEmpty());
    // The same site at the demo's own pace. The time-out tests need it: their sessions must still
    // be writing when the allowed one or three seconds are over, which the quick copy would not
    // ensure.
    QVERIFY(!writeDemoSite(dir.filePath(QStringLiteral("demo-site.json")), QJsonObject()).isEmpty());
    // Made before any data slot runs, because endings_data puts this path into its rows. Those
    // rows hand it to the program as an output file, and endings checks afterwards that it still
    // is a FIFO.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
}

// Chooses the package without starting an upgrade, then reads the report section by section. It
// fixes the state a session starts from: which device is selected, what the tree checks and
// enables, how the package compares, and that nothing has been transferred.
void tst_ScriptedSession::demoPackageShowsTheDevicesTree()
{
    const Session session
        = runSession(dir, {QStringLiteral("--package"), demoPackage, QStringLiteral("--advanced")});
    QVERIFY2(session.process.nExitCode == 0, qPrintable(describe(session)));
    const QJsonObject &report = session.report;
    QCOMPARE(report.value(QStringLiteral("exitCode")).toInt(-1), 0);
    // No --device was given, so this is the page's own selection. The whole object is compared, so
    // an added key fails as well; the outer parentheses keep the commas inside the braces from
    // splitting the macro's arguments.
    QCOMPARE(report.value(QStringLiteral("device")).toObject(),
        (QJsonObject {{QStringLiteral("description"), QStringLiteral("Corvale VX-800 Hall A")},
            {QStringLiteral("ip"), QStringLiteral("127.0.0.1")},
            {QStringLiteral("sn"), QStringLiteral("VX800-0001")}}));
    QCOMPARE(report.value(QStringLiteral("package")).toObject().value(QStringLiteral("path")).toString(),
        demoPackage);
    QVERIFY(report.value(QStringLiteral("messageBoxes")).toArray().isEmpty());
    // The page clears the status bar when it is made.
    QCOMPARE(report.value(QStringLiteral("status")).toArray().first().toObject(),
        (QJsonObject {{QStringLiteral("text"), QString()}, {QStringLiteral("color"), QJsonValue()}}));

    const QJsonObject root = report.value(QStringLiteral("tree")).toArray().first().toObject();
    QCOMPARE(root.value(QStringLiteral("path")).toArray(), QJsonArray {QStringLiteral("Component")});
    QCOMPARE(root.value(QStringLiteral("kind")).toString(), QLatin1String(KIND_ROOT));
    // A default QJsonValue is null, and null is not equal to the undefined value of a missing key.
    // The root entry therefore has to carry a "bar" key that says there is none.
    QCOMPARE(root.value(QStringLiteral("bar")), QJsonValue());

    // The site's versions, and the package's match: 0x1A carries MCU and FPGA, 0x1B only an
    // MCU, 0x60 nothing.
    const QJsonObject fpga = treeEntry(report, QStringLiteral("HDMI 4K Input/In1/FPGA"));
    // One component is compared complete, as a pattern for what an entry of the tree holds. The
    // version comes from the device with a leading V, the package's as the package writes it:
    // V3.0.4 beside 3.1.2, hence "newer".
    QCOMPARE(fpga,
        (QJsonObject {
            {QStringLiteral("path"),
                QJsonArray {QStringLiteral("HDMI 4K Input"), QStringLiteral("In1"), QStringLiteral("FPGA")}},
            {QStringLiteral("kind"), QLatin1String(KIND_COMPONENT)},
            {QStringLiteral("check"), QStringLiteral("checked")}, {QStringLiteral("enabled"), true},
            {QStringLiteral("version"), QStringLiteral("V3.0.4")},
            {QStringLiteral("brief"), QStringLiteral("Input FPGA")},
            {QStringLiteral("package"), QStringLiteral("3.1.2")},
            {QStringLiteral("compare"), QStringLiteral("newer")},
            {QStringLiteral("bar"),
                QJsonObject {{QStringLiteral("shown"), true}, {QStringLiteral("text"), QStringLiteral("0%")},
                    {QStringLiteral("value"), 0}, {QStringLiteral("maximum"), 100}}}}));
    const QJsonObject dviFpga = treeEntry(report, QStringLiteral("DVI Input/In2/FPGA"));
    QCOMPARE(dviFpga.value(QStringLiteral("check")).toString(), QStringLiteral("unchecked"));
    // The default given to toBool is the opposite of what is expected, here and below. If the key
    // were missing, the check would read true and fail, where a plain toBool would pass unnoticed.
    QCOMPARE(dviFpga.value(QStringLiteral("enabled")).toBool(true), false);
    QCOMPARE(
        dviFpga.value(QStringLiteral("bar")).toObject().value(QStringLiteral("shown")).toBool(true), false);
    // The MCU of this card is in the package and its FPGA is not, so one of two parts is checked
    // and the card's own box shows the state in between.
    QCOMPARE(treeEntry(report, QStringLiteral("DVI Input/In2")).value(QStringLiteral("check")).toString(),
        QStringLiteral("partial"));
    QCOMPARE(treeEntry(report, QStringLiteral("Audio Board/Exp/MCU"))
                 .value(QStringLiteral("enabled"))
                 .toBool(true),
        false);
    QCOMPARE(
        treeEntry(report, QStringLiteral("Main Controller/MCU")).value(QStringLiteral("version")).toString(),
        QStringLiteral("V2.0.3"));
    // The package's versions beside the device's: the demo package brings most parts forward, holds
    // the font library the device runs and an older DVI firmware, and nothing for the audio board.
    const QStringList marks = {"Main Controller=V2.1.0 newer"_qs, "Main Controller/FontLib=1.4.0 same"_qs,
        "Main Controller/FPGA=3.2.0 newer"_qs, "DVI Input/In2=V1.3.0 older"_qs,
        "DVI Input/In2/MCU=1.3.0 older"_qs, "DVI Input/In2/FPGA= unknown"_qs,
        "Fiber Output/Out2/MCU-Core=4.1.1 newer"_qs, "Audio Board/Exp= unknown"_qs};
    for (const QString &mark : marks) {
        // A mark is cut at its "=": the path stands before it, the package version, a space and
        // the comparison after it. "DVI Input/In2/FPGA= unknown" therefore expects an empty
        // version, and the blank in front of "unknown" belongs to the expected text.
        const QJsonObject entry = treeEntry(report, mark.section(QLatin1Char('='), 0, 0));
        QCOMPARE(entry.value(QStringLiteral("package")).toString() + QLatin1Char(' ')
                + entry.value(QStringLiteral("compare")).toString(),
            mark.section(QLatin1Char('='), 1));
    }
    // The overall indicator stands at zero as long as no upgrade has run.
    QCOMPARE(report.value(QStringLiteral("indicator")).toObject(),
        (QJsonObject {{QStringLiteral("value"), 0}, {QStringLiteral("arc"), 0}}));

    const QJsonArray devices = report.value(QStringLiteral("devices")).toArray();
    // The demo site's processors: two of the loader path, three of the network path.
    QCOMPARE(devices.size(), 5);
    // The report lists the devices in a fixed order that other tests count on: the one selected by
    // default at index 0, the network device they pick at index 1.
    const QJsonObject hallA = devices.first().toObject();
    QCOMPARE(hallA.value(QStringLiteral("sn")).toString(), QStringLiteral("VX800-0001"));
    QCOMPARE(hallA.value(QStringLiteral("online")).toBool(), true);
    // The key must be there and hold an empty array, which tells "nothing was sent" from "nothing
    // was recorded".
    QCOMPARE(hallA.value(QStringLiteral("transfers")).toArray(), QJsonArray());
    QCOMPARE(devices.at(2).toObject().value(QStringLiteral("online")).toBool(true), false);
}

// Gives a good package first and an empty folder second, so that the refusal can be seen against a
// tree that is already filled.
void tst_ScriptedSession::folderWithoutIndexIsRefused()
{
    // A fresh folder with nothing in it. Its absolute path is part of the refusal, so the expected
    // text is built from it at run time.
    QTemporaryDir empty;
    const Session session = runSession(dir,
        {QStringLiteral("--advanced"), QStringLiteral("--package"), demoPackage, QStringLiteral("--package"),
            empty.path()});
    // The session says the page refused the package, and why, and ends as a failed action does.
    const QString refusal = QStringLiteral("There is no upgrade for the upgrade package: %1 holds no "
                                           "PackageCfg.xml: it is no package folder.")
                                .arg(QFileInfo(empty.path()).absoluteFilePath());
    // A refusal by the page ends the script with code 2, yet the report is still written and is
    // read below.
    QVERIFY2(session.process.nExitCode == 2, qPrintable(describe(session)));
    QVERIFY2(session.process.err.contains(QStringLiteral("the page refused the package: ") + refusal),
        qPrintable(session.process.err.right(2000)));
    const QJsonArray boxes = session.report.value(QStringLiteral("messageBoxes")).toArray();
    // One box for two packages shows that the first was taken without a message.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().toObject(),
        (QJsonObject {{QStringLiteral("title"), QStringLiteral("Remind")}, {QStringLiteral("text"), refusal},
            {QStringLiteral("informative"), QString()}, {QStringLiteral("answer"), QStringLiteral("OK")}}));
    // The report's package path is emptied by the refusal, although the tree below still works
    // with the package taken before it.
    QCOMPARE(
        session.report.value(QStringLiteral("package")).toObject().value(QStringLiteral("path")).toString(),
        QString());
    // The tree keeps the package read before.
    QCOMPARE(
        treeEntry(session.report, QStringLiteral("HDMI 4K Input/In1/FPGA")).value(QStringLiteral("enabled")),
        QJsonValue(true));
}

// The network path takes one image file where the loader path takes a folder. No upgrade is
// requested, so the test covers only the choice of the image and the state it leaves behind.
void tst_ScriptedSession::networkDeviceTakesAnImage()
{
    const QString image = demoDir + QStringLiteral("/packages/nx200.img");
    const Session session = runSession(dir,
        {QStringLiteral("--device"), QStringLiteral("NX200-0001"), QStringLiteral("--package"), image,
            QStringLiteral("--advanced")});
    QVERIFY2(session.process.nExitCode == 0, qPrintable(describe(session)));
    QCOMPARE(
        session.report.value(QStringLiteral("package")).toObject().value(QStringLiteral("path")).toString(),
        image);
    QVERIFY(session.report.value(QStringLiteral("messageBoxes")).toArray().isEmpty());
    const QJsonObject arm = treeEntry(session.report, QStringLiteral("Main Controller/ARM"));
    // Compared as a JSON value and not through toBool, so a missing key counts as a failure.
    QCOMPARE(arm.value(QStringLiteral("enabled")), QJsonValue(true));
    QCOMPARE(arm.value(QStringLiteral("version")).toString(), QStringLiteral("V5.1.0"));
    // Only a network device lists what it received; nothing yet.
    const QJsonArray devices = session.report.value(QStringLiteral("devices")).toArray();
    // The first device takes its firmware through the loader and must not have the key at all,
    // while the network device must have it with an empty array. The two cases would look alike if
    // both were read with toArray.
    QVERIFY(!devices.at(0).toObject().contains(QStringLiteral("requests")));
    QCOMPARE(devices.at(1).toObject().value(QStringLiteral("requests")), QJsonValue(QJsonArray()));
}

// The demo site's three network processors in one run: each gets the same image and reports its
// own outcome; the page's tree follows its own device.
void tst_ScriptedSession::threeDemoDevicesAtOnce()
{
    const QString image = demoDir + QStringLiteral("/packages/nx200.img");
    // The device named by --device is the one the page shows; each --also adds another to the same
    // run. The order given here is the order of the rows in the report's "fleet".
    const Session session = runSession(dir,
        {QStringLiteral("--device"), QStringLiteral("NX200-0001"), QStringLiteral("--package"), image,
            QStringLiteral("--also"), QStringLiteral("NX200-0002"), QStringLiteral("--also"),
            QStringLiteral("NX200-0003"), QStringLiteral("--upgrade"), QStringLiteral("machine")});
    QVERIFY2(session.process.nExitCode == 0, qPrintable(describe(session)));
    const QJsonArray fleet = session.report.value(QStringLiteral("fleet")).toArray();
    QCOMPARE(fleet.size(), 3);
    // Serial numbers and addresses are matched by position: the first of ownAddresses belongs to
    // the first serial here, and so on. Both lists have to change together.
    const QStringList serials {
        QStringLiteral("NX200-0001"), QStringLiteral("NX200-0002"), QStringLiteral("NX200-0003")};
    const QStringList &addresses = ownAddresses;
    // Runs over the reported rows. The size check before it makes sure that none of the three is
    // missing and that the lists are not read beyond their ends.
    for (int i = 0; i < fleet.size(); ++i) {
        const QJsonObject row = fleet.at(i).toObject();
        QCOMPARE(row.value(QStringLiteral("sn")).toString(), serials.at(i));
        QCOMPARE(row.value(QStringLiteral("ip")).toString(), addresses.at(i));
        QCOMPARE(row.value(QStringLiteral("outcome")).toString(), QStringLiteral("succeeded"));
    }
    const QByteArray imageSha = SimulatorFixture::sha256(image);
    // The report lists the whole site, so devices outside the run are skipped by serial number.
    // For the three that took part, one request with the image's own hash shows that the file
    // arrived once and unchanged.
    for (const QJsonValue &value : session.report.value(QStringLiteral("devices")).toArray()) {
        const QJsonObject device = value.toObject();
        if (!serials.contains(device.value(QStringLiteral("sn")).toString()))
            continue;
        const QJsonArray requests = device.value(QStringLiteral("requests")).toArray();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(
            requests.first().toObject().value(QStringLiteral("imageSha256")).toString().toLatin1(), imageSha);
    }
    // A single question covers the whole group and states the number of devices, so the first box
    // is enough to show it.
    QCOMPARE(session.report.value(QStringLiteral("messageBoxes"))
                 .toArray()
                 .first()
                 .toObject()
                 .value(QStringLiteral("text")),
        QJsonValue(QStringLiteral("Are you sure to upgrade 3 devices?")));
}

// Upgrades what the tree checks once the image is chosen: the main controller with the backplane's
// parts and every card.
void tst_ScriptedSession::networkDeviceUpgradesFromTheDemoImage()
{
    const QString image = demoDir + QStringLiteral("/packages/nx200.img");
    // "checked" writes what the tree has checked, in contrast to "machine" in
    // threeDemoDevicesAtOnce, which is the whole device. --advanced is given along with it because
    // the choice is made in the tree.
    const Session session = runSession(dir,
        {QStringLiteral("--device"), QStringLiteral("NX200-0001"), QStringLiteral("--advanced"),
            QStringLiteral("--package"), image, QStringLiteral("--upgrade"), QStringLiteral("checked")});
    QVERIFY2(session.process.nExitCode == 0, qPrintable(describe(session)));
    const QJsonObject &report = session.report;

    QStringList boxes;
    for (const QJsonValue &box : report.value(QStringLiteral("messageBoxes")).toArray())
        boxes.append(box.toObject().value(QStringLiteral("text")).toString());
    // Exactly two boxes: the question and the result. Any warning in between would show up as a
    // third entry.
    QCOMPARE(boxes,
        (QStringList {QStringLiteral("Are you sure to upgrade?"), QStringLiteral("update successed!")}));
    QStringList status;
    for (const QJsonValue &message : report.value(QStringLiteral("status")).toArray())
        status.append(message.toObject().value(QStringLiteral("text")).toString());
    // How many progress messages appear depends on timing, so one of them is enough. The restart
    // message may likewise stand anywhere, while the closing one has to be the last.
    QVERIFY(std::any_of(status.cbegin(), status.cend(),
        [](const QString &text) { return text.startsWith(QLatin1String("Upgrade has been completed: ")); }));
    QVERIFY(status.contains(QStringLiteral("The device will restart, please wait!")));
    QCOMPARE(status.last(), QStringLiteral("update completed!"));

    // A bar per section, each at the end of its section; the indicator at the device's average.
    for (const QString &path : {QStringLiteral("Main Controller/ARM"),
             QStringLiteral("Main Controller/Back-MCU"), QStringLiteral("HDMI Input/In1/FPGA"),
             QStringLiteral("HDMI Input/In2/MCU"), QStringLiteral("RJ45 Output II/Out1/FPGA-B")}) {
        // These rows sample the controller, the backplane's part and cards on both sides. A bar
        // must be shown as well as full, since a hidden bar could hold the value 100 too.
        const QJsonObject bar = treeEntry(report, path).value(QStringLiteral("bar")).toObject();
        QVERIFY2(bar.value(QStringLiteral("value")).toInt() == 100, qPrintable(path));
        QVERIFY2(bar.value(QStringLiteral("shown")).toBool(), qPrintable(path));
    }
    QCOMPARE(
        report.value(QStringLiteral("indicator")).toObject().value(QStringLiteral("value")).toInt(), 100);

    // The run knew the device back by its answer; the host's model of it may come online a moment
    // after, so the report does not say which came first.
    const QJsonObject stage = report.value(QStringLiteral("devices")).toArray().at(1).toObject();
    // Index 1 is the network device named on the command line. Exactly one request means that the
    // image was not sent a second time.
    const QJsonArray requests = stage.value(QStringLiteral("requests")).toArray();
    QCOMPARE(requests.size(), 1);
    const QJsonObject received = requests.first().toObject();
    QCOMPARE(
        received.value(QStringLiteral("imageSha256")).toString().toLatin1(), SimulatorFixture::sha256(image));
    // Compares the request the device received with the full expected text. The order of keys does
    // not matter to QJsonObject, but the order of cards and sections in the arrays does. Model ids
    // are decimal here, 42 for 0x2A and 74 for 0x4A, and slot ids count from 0, so In1 and In2 are
    // slots 0 and 1 while the output card's slot is 4.
    QCOMPARE(received.value(QStringLiteral("request")).toArray(),
        QJsonDocument::fromJson(R"([{"deviceId": 2, "upgradeType": 1, "filePath": "", "reboot": 1,
            "deleteUpgradeFile": 1,
            "backPlane": [{"slotId": 0, "modelId": 12546, "sections": [{"code": 36, "timeout": 60},
                                                                       {"code": 20, "timeout": 60}]}],
            "mainControl": [{"slotId": 0, "modelId": 12545, "sections": [{"code": 81, "timeout": 60},
                                                                         {"code": 33, "timeout": 60}]}],
            "inputCard": [{"slotId": 0, "modelId": 42, "sections": [{"code": 17, "timeout": 60}, {"code": 33, "timeout": 60}]},
                          {"slotId": 1, "modelId": 42, "sections": [{"code": 17, "timeout": 60}, {"code": 33, "timeout": 60}]}],
            "outputCard": [{"slotId": 4, "modelId": 74, "sections": [{"code": 17, "timeout": 60}, {"code": 34, "timeout": 60},
                                                                     {"code": 35, "timeout": 60}]}]}])")
            .array());
}

void tst_ScriptedSession::clicksReachThePage_data()
{
    // The clicks are tree paths in the order they are made; a state is a path, "=" and the check
    // state expected after the last click.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("states");

    // Choosing the package leaves these entries checked, so one click takes a part out. Its parent
    // must turn partial while the neighbouring part keeps its state.
    QTest::addRow("a component") << QStringList {QStringLiteral("Main Controller/MCU")}
                                 << QStringList {QStringLiteral("Main Controller/MCU=unchecked"),
                                        QStringLiteral("Main Controller=partial"),
                                        QStringLiteral("Main Controller/FPGA=checked")};
    // The second click undoes the first, and the parent has to come back from partial to checked.
    QTest::addRow("a component twice")
        << QStringList {QStringLiteral("Main Controller/MCU"), QStringLiteral("Main Controller/MCU")}
        << QStringList {
               QStringLiteral("Main Controller/MCU=checked"), QStringLiteral("Main Controller=checked")};
    // A click on a group goes down to the components of its cards and must leave other groups
    // alone.
    QTest::addRow("a group") << QStringList {QStringLiteral("RJ45 Output")}
                             << QStringList {QStringLiteral("RJ45 Output=unchecked"),
                                    QStringLiteral("RJ45 Output/Out3/FPGA-B=unchecked"),
                                    QStringLiteral("Fiber Output=checked")};
}

void tst_ScriptedSession::clicksReachThePage()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, states);
    // The package comes before the clicks, since it decides which entries are enabled; a click on
    // a disabled entry ends the session with code 2, as a row of endings shows.
    QStringList arguments {QStringLiteral("--package"), demoPackage, QStringLiteral("--advanced")};
    for (const QString &click : clicks)
        arguments << QStringLiteral("--click") << click;
    const Session session = runSession(dir, arguments);
    QVERIFY2(session.process.nExitCode == 0, qPrintable(describe(session)));
    for (const QString &state : states) {
        // Cut at the first "=": "Main Controller=partial" gives the path "Main Controller" and the
        // state "partial". An unknown path gives an empty state, which matches no row.
        const QString path = state.section(QLatin1Char('='), 0, 0);
        QCOMPARE(treeEntry(session.report, path).value(QStringLiteral("check")).toString(),
            state.section(QLatin1Char('='), 1));
    }
}

// One row for each way a session can end without doing what was asked. The message is a part of
// the error output, not the whole of it, so log lines around it do no harm.
void tst_ScriptedSession::endings_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The codes as these tests use them: 0 for a script carried out, 1 for an argument or a site
    // that is not taken, 2 for a step the page could not carry out, 3 for a confirmed upgrade that
    // left something not upgraded, 4 for a session that ran out of time.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // False where the session is refused before it starts, for example for a missing package. No
    // report is expected then, and endings looks for its absence.
    QTest::addColumn<bool>("reported");

    const QString package = QStringLiteral("--package");
    const QString advanced = QStringLiteral("--advanced");
    QTest::addRow("unknown serial number")
        << QStringList {QStringLiteral("--device"), QStringLiteral("NOPE")} << 2
        << QStringLiteral("--device NOPE: the device selector has no device with the serial number NOPE")
        << true;
    // The card exists in no slot of the site, so the path leads nowhere. This is told apart from
    // the next row, where the entry exists but cannot be clicked.
    QTest::addRow("unknown entry") << QStringList {package, demoPackage, advanced, QStringLiteral("--click"),
        QStringLiteral("HDMI 4K Input/In9")}
                                   << 2
                                   << QStringLiteral(
                                          "--click HDMI 4K Input/In9: the upgrade tree has no entry "
                                          "HDMI 4K Input/In9")
                                   << true;
    // The demo package holds no FPGA for this card, so the entry is disabled and a click on it is
    // an error and not a silent no-op.
    QTest::addRow("disabled entry") << QStringList {package, demoPackage, advanced, QStringLiteral("--click"),
        QStringLiteral("DVI Input/In2/FPGA")}
                                    << 2 << QStringLiteral("the check box of DVI Input/In2/FPGA is disabled")
                                    << true;
    // No package is chosen in this row, so the page offers nothing to write yet.
    QTest::addRow("disabled button") << QStringList {QStringLiteral("--upgrade"), QStringLiteral("machine")}
                                     << 2
                                     << QStringLiteral("--upgrade machine: \"Machine Update\" is disabled")
                                     << true;
    // The row leaves out --advanced; demoDeviceUpgradesWithMachineUpdate gives it and can use the
    // same button.
    QTest::addRow("button not shown") << QStringList {QStringLiteral("--detect-versions")} << 2
                                      << QStringLiteral("\"Detect Version\" is not shown") << true;
    // Checked before the session begins, hence code 1 and no report. The two rows after it also
    // end with 1 but do write a report, because it takes the selected device to know which kind of
    // package is wanted.
    QTest::addRow("missing package") << QStringList {package, QStringLiteral("/nonexistent/package")} << 1
                                     << QStringLiteral(
                                            "zephon: the package /nonexistent/package does not exist")
                                     << false;
    QTest::addRow("a file for the folder dialog")
        << QStringList {package, demoPackage + QStringLiteral("/PackageCfg.xml")} << 1
        << QStringLiteral("does not take %1/PackageCfg.xml: this device takes a package folder")
               .arg(demoPackage)
        << true;
    QTest::addRow("a folder for the image dialog")
        << QStringList {QStringLiteral("--device"), QStringLiteral("NX200-0001"), package, demoPackage} << 1
        << QStringLiteral("does not take %1: this device takes an image file (*.img)").arg(demoPackage)
        << true;
    // Without an --upgrade there is no run whose half-way point could be awaited. The session has
    // to notice that and end, not wait for its time-out.
    QTest::addRow("no run to shoot") << QStringList {package, demoPackage, QStringLiteral("--shot-running"),
        QStringLiteral("run.png")} << 2
                                     << QStringLiteral("--shot-running run.png: the page settled before an "
                                                       "upgrade run had reached half way")
                                     << true;
    // The confirmation box came with the upgrade, before the shot's turn.
    QTest::addRow("no box to shoot") << QStringList {package, demoPackage, QStringLiteral("--upgrade"),
        QStringLiteral("machine"), QStringLiteral("--answer"), QStringLiteral("no"),
        QStringLiteral("--advanced"), QStringLiteral("--shot-box"), QStringLiteral("box.png")}
                                     << 2
                                     << QStringLiteral(
                                            "--shot-box box.png: the page settled before a message "
                                            "box was shown")
                                     << true;
    QTest::addRow("shot into a missing folder")
        << QStringList {QStringLiteral("--shot"), QStringLiteral("/nonexistent/shot.png")} << 1
        << QStringLiteral("zephon: the folder of the screenshot /nonexistent/shot.png does not exist")
        << false;
    // A save renamed its file over such a node: as root, --report /dev/null removed the system's.
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // This --report comes after the one runSession gives and so replaces it. The usual report file
    // is then never written, which is what the false in the last column checks.
    QTest::addRow("report into a FIFO")
        << QStringList {QStringLiteral("--report"), fifo} << 1
        << QStringLiteral(
               "zephon: the report %1 is not a regular file (a FIFO, a socket or a device); it is not "
               "replaced")
               .arg(fifo)
        << false;
    // The same rule for the output of --grab.
    QTest::addRow("grab into a FIFO")
        << QStringList {QStringLiteral("--grab"), fifo} << 1
        << QStringLiteral("zephon: the screenshot %1 is not a regular file").arg(fifo) << false;
    // The demo's loader run at the demo's own pace takes about ten seconds.
    QTest::addRow("time-out") << QStringList {QStringLiteral("--site"),
        dir.filePath(QStringLiteral("demo-site.json")), QStringLiteral("--timeout"), QStringLiteral("1"),
        package, demoPackage, QStringLiteral("--upgrade"), QStringLiteral("machine")}
                              << 4 << QStringLiteral("The session was ended after 1 second, while") << true;
}

void tst_ScriptedSession::endings()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(bool, reported);
    // The row's arguments are used as they stand, after the defaults of runSession.
    const Session session = runSession(dir, arguments);
    QCOMPARE(session.process.nExitCode, exitCode);
    QVERIFY2(session.process.err.contains(message), qPrintable(session.process.err.right(2000)));
    // Without a report the code reads as -1, which no session here ends with, so this one
    // comparison covers both cases: a report with the right code, or none at all.
    QCOMPARE(session.report.value(QStringLiteral("exitCode")).toInt(-1), reported ? exitCode : -1);
    // Checked after every row and not only after the two that name the FIFO, which costs little
    // and shows that none of them replaced the node.
    QCOMPARE(KQ::Utils::PathKind::of(dir.filePath(QStringLiteral("fifo"))), KQ::Utils::PathKind::Fifo);
}

void tst_ScriptedSession::pickedDeviceIsResolvedOnce()
{
    // The page says so in its log each time it resolves the selected device.
    const auto resolutions = [](const Session &session) {
        // Counts a fragment of a log line, so a change to that log text has to be made here too.
        return session.process.err.count(QLatin1String("pBrowerButton is "));
    };
    // Three sessions that differ only in the choice of device. The first gives the number of
    // resolutions at start; the other two are measured against it, so the test does not depend on
    // that number itself.
    const Session plain = runSession(dir, {});
    const Session again = runSession(dir, {QStringLiteral("--device"), QStringLiteral("VX800-0001")});
    const Session other = runSession(dir, {QStringLiteral("--device"), QStringLiteral("NX200-0001")});
    QVERIFY2(plain.process.nExitCode == 0 && again.process.nExitCode == 0 && other.process.nExitCode == 0,
        qPrintable(describe(other)));
    // Guards the comparison below: if the log line disappeared, 0 would equal 0 and prove nothing.
    QVERIFY(resolutions(plain) > 0);
    // Naming the device that is already selected must not resolve it again.
    QCOMPARE(resolutions(again), resolutions(plain));
    // A different device costs exactly one more resolution than the start.
    QCOMPARE(resolutions(other), resolutions(plain) + 1);
    QCOMPARE(other.report.value(QStringLiteral("device")).toObject().value(QStringLiteral("sn")).toString(),
        QStringLiteral("NX200-0001"));
}

// The session's time runs out while the loader writes: the report lists that transfer as cut
// off, without a result, and every bar states the maximum its value counts against.
void tst_ScriptedSession::transferCutOffByTheTimeout()
{
    // Needs the copy at the demo's own pace, where the loader is still writing after three
    // seconds. No --answer is given, so the boxes are answered with their accepting choice and the
    // run begins by itself.
    const Session session = runSession(dir,
        {QStringLiteral("--site"), dir.filePath(QStringLiteral("demo-site.json")),
            QStringLiteral("--package"), demoPackage, QStringLiteral("--advanced"),
            QStringLiteral("--upgrade"), QStringLiteral("all"), QStringLiteral("--timeout"),
            QStringLiteral("3")});
    QVERIFY2(session.process.nExitCode == 4, qPrintable(describe(session)));
    const QJsonArray transfers = session.report.value(QStringLiteral("devices"))
                                     .toArray()
                                     .first()
                                     .toObject()
                                     .value(QStringLiteral("transfers"))
                                     .toArray();
    // Also guards the next line, which takes the last element.
    QVERIFY(!transfers.isEmpty());
    const QJsonObject last = transfers.last().toObject();
    QCOMPARE(last.value(QStringLiteral("cutOff")), QJsonValue(true));
    // The result must be null, neither true nor false: how the transfer would have ended is not
    // known. transfersOf would show it as "fail", so this test reads the report directly.
    QCOMPARE(last.value(QStringLiteral("result")), QJsonValue());
    // The loop stops one short of the end, because only the transfer in progress at the time-out
    // may carry the mark.
    for (int i = 0; i + 1 < transfers.size(); ++i)
        QVERIFY(!transfers.at(i).toObject().contains(QStringLiteral("cutOff")));

    int nBars = 0;
    for (const QJsonValue &entry : session.report.value(QStringLiteral("tree")).toArray()) {
        const QJsonObject bar = entry.toObject().value(QStringLiteral("bar")).toObject();
        // Entries without a bar report null, which toObject turns into an empty object; the root
        // of the tree is one of them.
        if (bar.isEmpty())
            continue;
        ++nBars;
        // The maximum may be larger than 100, so a bar's value means something only against its
        // own maximum.
        QVERIFY(bar.value(QStringLiteral("maximum")).toInt() >= 100);
        QVERIFY(bar.value(QStringLiteral("value")).toInt() <= bar.value(QStringLiteral("maximum")).toInt());
    }
    // If no entry had a bar, the loop would check nothing and the test would pass without a
    // reason.
    QVERIFY(nBars > 0);
}

// Starts a session on a built site, takes the versions out of its report, puts them unchanged into
// a second site and expects the second report to give the same. This keeps the reported form
// usable as input.
void tst_ScriptedSession::versionsRoundTripThroughASite()
{
    SiteBuilder site;
    // The versions go beyond the installed cards on purpose: one input card stands in a slot,
    // while the output card 0x3A has a version record with an empty component list and no slot.
    // Both kinds must survive the round trip.
    site.addDevice(QStringLiteral("Processor A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN1"), 0x1234)
        .addSlot(2, 1, 0x1A)
        .setBlock(QStringLiteral("mainControl"), QStringLiteral("2.0"),
            {QStringLiteral("2.1"), QStringLiteral("2.2")})
        .setBlock(QStringLiteral("backplane"), QStringLiteral("1.0"), {QStringLiteral("1.1")})
        .addCardVersion(QStringLiteral("inputCards"), 0x1A, 1, QStringLiteral("3.0"), {QStringLiteral("3.1")})
        .addCardVersion(QStringLiteral("outputCards"), 0x3A, 8, QStringLiteral("4.0"), {});
    const Session first = runSession(dir, {QStringLiteral("--site"), site.write()});
    QVERIFY2(first.process.nExitCode == 0, qPrintable(describe(first)));
    const QJsonObject versions = first.report.value(QStringLiteral("devices"))
                                     .toArray()
                                     .first()
                                     .toObject()
                                     .value(QStringLiteral("versions"))
                                     .toObject();
    QCOMPARE(
        versions.value(QStringLiteral("mainControl")).toObject().value(QStringLiteral("version")).toString(),
        QStringLiteral("2.0"));
    // The builder took the model id as a number, the report gives it as text in hexadecimal. The
    // second site therefore has to accept that text.
    QCOMPARE(versions.value(QStringLiteral("inputCards"))
                 .toArray()
                 .first()
                 .toObject()
                 .value(QStringLiteral("modelId")),
        QJsonValue(QStringLiteral("0x1A")));

    // What the report gives is a site's firmware record that reads back to the same versions.
    SiteBuilder copy;
    copy.addDevice(QStringLiteral("Processor A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN1"), 0x1234)
        .addSlot(2, 1, 0x1A)
        .set(QStringLiteral("firmware"), versions);
    const Session second = runSession(dir, {QStringLiteral("--site"), copy.write()});
    QVERIFY2(second.process.nExitCode == 0, qPrintable(describe(second)));
    // Compares the complete object, so a field lost or reshaped on the way in or out shows up even
    // if it is not named above.
    QCOMPARE(second.report.value(QStringLiteral("devices"))
                 .toArray()
                 .first()
                 .toObject()
                 .value(QStringLiteral("versions"))
                 .toObject(),
        versions);
}

// The operator learns at start, not only after "Reload Site", that a network device has no simulator.
// Another program listens where a device of the site is to be simulated: the session would talk
// to it. The site is refused with the address and the system's reason, and the session ends.
void tst_ScriptedSession::siteWhoseSimulatorCannotStartIsRefused()
{
    // Not one of ownAddresses, so that occupying it cannot disturb the sessions on the demo site.
    const QString address = QStringLiteral("127.0.0.51");
    // Has to stay in scope until the session is over: the port is free again once this object is
    // destroyed, and the simulator could then start.
    QTcpServer taken;
    QVERIFY(taken.listen(QHostAddress(address), 8080));
    SiteBuilder site;
    site.addDevice(QStringLiteral("Processor N"), address, QStringLiteral("SN-N"))
        .set(QStringLiteral("networkSimulator"), true)
        .config(QStringLiteral("upgradeMode"), 1);
    // Code 1, as for an unusable argument: the session is refused and does not carry on without
    // the device.
    const Session session = runSession(dir, {QStringLiteral("--site"), site.write()});
    QVERIFY2(session.process.nExitCode == 1, qPrintable(describe(session)));
    // The message names this very test as the listener. The process name is cut to 15 characters
    // because that is all Linux keeps of it, so tst_scriptedsession would appear as
    // tst_scriptedses. The first three places are filled in one call, so a percent sign in the
    // system's text cannot be taken for a place; the process id follows separately.
    const QString expected
        = QStringLiteral("zephon: the site's device Processor N (SN-N) cannot be simulated: "
                         "cannot listen on %1:8080: %2; %3 (pid %4) listens there: stop it")
              .arg(address, QString::fromLocal8Bit(std::strerror(EADDRINUSE)),
                  QCoreApplication::applicationName().left(15))
              .arg(QCoreApplication::applicationPid());
    QVERIFY2(session.process.err.contains(expected), qPrintable(session.process.err));
}

// The demo's loader-path device takes the demo package whole but for Out3, the card that is offline
// on the site: the plan names it as not written, no write reaches it, the check afterwards names it,
// the run ends amber with exit code 3, and "Detect Version" shows what was written.
void tst_ScriptedSession::demoDeviceUpgradesWithMachineUpdate()
{
    // The run's screenshots: half way, then its two boxes.
    const QStringList shots {dir.filePath(QStringLiteral("run.png")),
        dir.filePath(QStringLiteral("result.png")), dir.filePath(QStringLiteral("slotcheck.png"))};
    // The order of the arguments is the order of the script. The shots come after --upgrade, since
    // the first waits for the run to be half way and the others for the boxes that follow it, and
    // --detect-versions comes last to read back what was written.
    const Session session = runSession(dir,
        {QStringLiteral("--package"), demoPackage, QStringLiteral("--upgrade"), QStringLiteral("machine"),
            QStringLiteral("--shot-running"), shots.at(0), QStringLiteral("--shot-box"), shots.at(1),
            QStringLiteral("--shot-box"), shots.at(2), QStringLiteral("--advanced"),
            QStringLiteral("--detect-versions")});
    QVERIFY2(session.process.nExitCode == 3, qPrintable(describe(session)));
    const QJsonObject &report = session.report;
    // The second question appears because the demo package holds an older DVI firmware than the
    // device runs. Without --answer both questions are accepted.
    QCOMPARE(boxTexts(report),
        (QStringList {QStringLiteral("Are you sure to upgrade?"),
            QStringLiteral("The package holds older firmware than the device runs. Write it all the same?"),
            QStringLiteral("This update is complete!"), QStringLiteral("Upgrade exception!")}));
    // The last box lists what the check after the run found. Its text is used again below, inside
    // the expected summary line.
    const QString informative = report.value(QStringLiteral("messageBoxes"))
                                    .toArray()
                                    .last()
                                    .toObject()
                                    .value(QStringLiteral("informative"))
                                    .toString();
    QVERIFY2(informative.startsWith(QLatin1String("Out3 ")), qPrintable(informative));
    // The first box is the confirmation, and its informative text is the plan of what will be
    // written.
    const QString plan = report.value(QStringLiteral("messageBoxes"))
                             .toArray()
                             .first()
                             .toObject()
                             .value(QStringLiteral("informative"))
                             .toString();
    // The leading line break makes sure that the card has a line of its own. The next check makes
    // sure that no part of it is listed as something to write.
    QVERIFY2(plan.contains(QLatin1String("\nRJ45 Output Out3: offline: not written")), qPrintable(plan));
    QVERIFY2(!plan.contains(QLatin1String("RJ45 Output Out3 MCU")), qPrintable(plan));

    const QJsonArray taken = report.value(QStringLiteral("shots")).toArray();
    // The shots are reported in the order they were taken, so the index also says which moment is
    // meant.
    QCOMPARE(taken.size(), 3);
    const QJsonObject running = taken.at(0).toObject();
    QCOMPARE(running.value(QStringLiteral("moment")).toString(), QStringLiteral("running"));
    // A shot cannot be taken at exactly half: the indicator moves in steps, so anything from 50 up
    // to but not including 100 counts as a running upgrade.
    const int nHalfWay = running.value(QStringLiteral("indicator")).toInt();
    QVERIFY2(nHalfWay >= 50 && nHalfWay < 100, qPrintable(QString::number(nHalfWay)));
    QCOMPARE(taken.at(1).toObject().value(QStringLiteral("box")).toString(),
        QStringLiteral("This update is complete!"));
    QCOMPARE(
        taken.at(2).toObject().value(QStringLiteral("box")).toString(), QStringLiteral("Upgrade exception!"));
    // Reading each file back shows that a complete image was saved, not only that its name was
    // reported. A file that cannot be loaded gives a null image, whose size does not match.
    for (int i = 0; i < shots.size(); ++i) {
        QCOMPARE(taken.at(i).toObject().value(QStringLiteral("file")).toString(), shots.at(i));
        QCOMPARE(QImage(shots.at(i)).size(), QSize(1440, 810));
    }
    // The box is painted where it stands, so the two box shots differ from each other.
    QVERIFY(QImage(shots.at(1)) != QImage(shots.at(2)));
    // How the run ended, on one line: the boxes after the confirmation and the last status message.
    QCOMPARE(session.process.out.trimmed(),
        QStringLiteral(
            "--upgrade machine on Corvale VX-800 Hall A: the device was not upgraded; \"This update is "
            "complete!\", \"Upgrade exception!\" (%1); status bar: \"update completed; Out3 not written "
            "(offline)\"")
            .arg(informative));
    // The status texts give whole percentages, as the bars do.
    for (const QJsonValue &value : report.value(QStringLiteral("status")).toArray()) {
        const QString text = value.toObject().value(QStringLiteral("text")).toString();
        if (text.contains(QLatin1String("has been completed")))
            QVERIFY2(QRegularExpression(QStringLiteral(" \\d+%$")).match(text).hasMatch(), qPrintable(text));
    }
    // No part of Out3 is called changed; each is named as not written.
    for (const QJsonValue &value : report.value(QStringLiteral("rollCall")).toArray()) {
        const QJsonObject part = value.toObject();
        if (part.value(QStringLiteral("path")).toArray().at(1).toString() != QLatin1String("Out3"))
            continue;
        QCOMPARE(part.value(QStringLiteral("changed")).toBool(), false);
        QCOMPARE(part.value(QStringLiteral("state")).toString(), QStringLiteral("not written"));
    }

    // Counts the rows that are checked, so that a changed kind or a hidden bar cannot leave the
    // loop without work.
    int nItems = 0;
    for (const QJsonValue &value : report.value(QStringLiteral("tree")).toArray()) {
        const QJsonObject entry = value.toObject();
        const QJsonObject bar = entry.value(QStringLiteral("bar")).toObject();
        if (entry.value(QStringLiteral("kind")).toString() != QLatin1String(KIND_ITEM_ROOT)
            || !bar.value(QStringLiteral("shown")).toBool())
            continue;
        ++nItems;
        // A row such as "Main Controller" has a single label. QJsonArray::at gives an undefined
        // value beyond the end, which reads as an empty text, so such a row simply counts as not
        // being Out3.
        const bool bOut3
            = entry.value(QStringLiteral("path")).toArray().at(1).toString() == QLatin1String("Out3");
        QCOMPARE(bar.value(QStringLiteral("text")).toString(),
            bOut3 ? QStringLiteral("Offline") : QStringLiteral("Succeed"));
    }
    // The offline card is one of these rows: its bar is shown too, with "Offline" in place of
    // "Succeed".
    QCOMPARE(nItems, 8);
    // The RJ45 card in the expansion slot has no FPGA-B: its group is written card by card.
    QCOMPARE(transfersOf(report), QStringLiteral("2101@0=ok 1b@1=ok 1a@255=ok 784c@9=ok 3a@8=ok 3a@12=ok"));
    // The main controller's row follows its MCU, the part that carries its version.
    QCOMPARE(treeEntry(report, QStringLiteral("Main Controller")).value(QStringLiteral("version")).toString(),
        QStringLiteral("V2.1.0"));
    QCOMPARE(
        treeEntry(report, QStringLiteral("Main Controller/MCU")).value(QStringLiteral("version")).toString(),
        QStringLiteral("V2.1.0"));
    // The tree showed V3.0.4 for this group's FPGA before; after detection it shows the package's
    // 3.1.2 with the leading V of a version read from a device.
    QCOMPARE(treeEntry(report, QStringLiteral("HDMI 4K Input/In3/FPGA"))
                 .value(QStringLiteral("version"))
                 .toString(),
        QStringLiteral("V3.1.2"));
}

void tst_ScriptedSession::loaderRuns_data()
{
    // A description of the fault that loaderRuns evaluates by its keys: "online", "refuseRead",
    // "offlineAfterUpgrade" or, when "modelId" is present, a fault of the loader for that card
    // type. An empty object means none.
    QTest::addColumn<QJsonObject>("fault");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("boxes");
    // In the form transfersOf gives. The order matters: the main controller is written before the
    // cards.
    QTest::addColumn<QString>("transfers");

    const QString confirm = QStringLiteral("Are you sure to upgrade?");
    const QStringList complete = {confirm, QStringLiteral("This update is complete!")};
    const QStringList failed = {confirm, QStringLiteral("The upgrade failed!")};
    // Every component of the main controller is in the package, so that the root entry starts checked.
    const QString both = QStringLiteral("2101@0=ok 1a@255=ok");
    // The cards are reached in one transfer with sub card 255, so a fault on their model id fails
    // that transfer and leaves the main controller's result alone.
    const QString cardFails = QStringLiteral("2101@0=ok 1a@255=fail");
    const QStringList machine = {QStringLiteral("--upgrade"), QStringLiteral("machine")};
    // Adds the card's model id to a single fault. Its presence is what makes loaderRuns pass the
    // object to addLoadFault.
    const auto onCards = [](const QString &key, const QJsonValue &value) {
        return QJsonObject {{QStringLiteral("modelId"), 0x1A}, {key, value}};
    };
    // Lets one component fail at 40 percent of the transfer. The key says how the component is
    // identified, by its label or by its program type; both must lead to the same outcome.
    const auto failing = [](const QString &key, const QJsonValue &component) {
        return QJsonObject {{QStringLiteral("modelId"), 0x1A},
            {QStringLiteral("failComponent"),
                QJsonObject {{key, component}, {QStringLiteral("atPercent"), 40}}}};
    };

    // The reference for the rows below: both transfers succeed, and two boxes appear, the question
    // and the result.
    QTest::addRow("no fault") << QJsonObject() << machine << 0 << complete << both;
    // Declining is a valid choice of the operator and not an error, so the code is 0, with no
    // transfer and no second box.
    QTest::addRow("confirmation declined")
        << QJsonObject() << machine + QStringList {QStringLiteral("--answer"), QStringLiteral("no")} << 0
        << QStringList {confirm} << QString();
    // Refusing the package differs from failing it: no transfer to the cards is recorded at all,
    // so only the main controller's appears.
    QTest::addRow("package refused") << onCards(QStringLiteral("refusePackage"), true) << machine << 3
                                     << failed << QStringLiteral("2101@0=ok");
    // Here the data goes through and the device itself reports the failure, so the transfer is
    // listed with a failed result.
    QTest::addRow("result false") << onCards(QStringLiteral("resultFalse"), true) << machine << 3 << failed
                                  << cardFails;
    QTest::addRow("component fails, by label")
        << failing(QStringLiteral("label"), QStringLiteral("FPGA")) << machine << 3 << failed << cardFails;
    QTest::addRow("component fails, by program type")
        << failing(QStringLiteral("programType"), 0) << machine << 3 << failed << cardFails;
    // The two rows at 50 percent differ in how the device falls silent, and both must end as a
    // failed transfer and not hang the session.
    QTest::addRow("link lost") << onCards(QStringLiteral("linkLostAtPercent"), 50) << machine << 3 << failed
                               << cardFails;
    QTest::addRow("device stops answering")
        << onCards(QStringLiteral("stallAtPercent"), 50) << machine << 3 << failed << cardFails;
    // Both transfers succeed and the completion box appears, yet the check afterwards finds a card
    // missing. That alone raises the code to 3.
    QTest::addRow("card offline after the upgrade")
        << QJsonObject {{QStringLiteral("offlineAfterUpgrade"), true}} << machine << 3
        << complete + QStringList {QStringLiteral("Upgrade exception!")} << both;
    // The session's code says whether every confirmed upgrade upgraded its device, not only the last.
    QTest::addRow("two upgrades, the first failing")
        << onCards(QStringLiteral("resultFalse"), true)
        << machine
            + QStringList {QStringLiteral("--advanced"), QStringLiteral("--click"),
                QStringLiteral("HDMI 4K Input"), QStringLiteral("--upgrade"), QStringLiteral("checked")}
        << 3 << failed + complete << cardFails + QStringLiteral(" 2101@0=ok");
    // What failed goes again, and only that: the main controller is not written a second time.
    QTest::addRow("retry failed") << onCards(QStringLiteral("resultFalse"),
        true) << machine + QStringList {QStringLiteral("--advanced"), QStringLiteral("--retry-failed")}
                                  << 3 << failed + failed << cardFails + QStringLiteral(" 1a@255=fail");
    // The check after the upgrade could not be made: the report says so, and the device was upgraded.
    QTest::addRow("slot list refused after the upgrade")
        << QJsonObject {{QStringLiteral("refuseRead"), true}} << machine << 0
        << complete
            + QStringList {QStringLiteral(
                "Upgrade verification failed: the device refused to send its slot list.")}
        << both;
    // The question is still asked, but the run stops before its first transfer.
    QTest::addRow("device offline") << QJsonObject {{QStringLiteral("online"),
        false}} << machine << 3 << QStringList {confirm, QStringLiteral("The current device is not online!")}
                                    << QString();
    // The root starts checked, so one click on "Component" unchecks the whole tree. The upgrade is
    // then confirmed with nothing to write, which counts as not upgraded.
    QTest::addRow("nothing checked") << QJsonObject()
                                     << QStringList {QStringLiteral("--advanced"), QStringLiteral("--click"),
                                            QStringLiteral("Component"), QStringLiteral("--upgrade"),
                                            QStringLiteral("checked")}
                                     << 3
                                     << QStringList {confirm, QStringLiteral("There is no upgrade option!")}
                                     << QString();
}

// Each of the simulated device's faults ends the run once, with the page released (the session
// waits for that), the boxes that say what happened, and exit code 3 when nothing was upgraded.
void tst_ScriptedSession::loaderRuns()
{
    QFETCH(QJsonObject, fault);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, boxes);
    QFETCH(QString, transfers);

    SiteBuilder site;
    // The slow rate leaves room for a fault at a given percentage, while the loader's short
    // time-out and the reply delay keep the failing rows from taking long.
    site.addCard(QStringLiteral("input"), 0x1A, QStringLiteral("HDMI 4K Input"))
        .timing(QStringLiteral("bytesPerSecond"), 256 * 1024)
        .timing(QStringLiteral("loaderTimeOutMs"), 300)
        .timing(QStringLiteral("replyDelayMs"), 20)
        .timing(QStringLiteral("loaderPausePercent"), 5);
    // Kept as a reference so that the fault can be added after the device is complete. It has to
    // be used before site.write() below, as the session sees only what the file contains.
    SiteBuilder::DeviceEntry &device
        = site.addDevice(
                  QStringLiteral("Processor A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN1"), 0x2101)
              .set(QStringLiteral("active"), true)
              .config(QStringLiteral("inputSlotCount"), 4)
              .addSlot(2, 0, 0x1A)
              .addSlot(2, 2, 0x1A, true, fault.value(QStringLiteral("offlineAfterUpgrade")).toBool());
    // One kind of fault per row, so the branches exclude each other. "offlineAfterUpgrade" is not
    // among them: it went into the second card's slot above, where a missing key reads as false.
    if (fault.contains(QStringLiteral("online")))
        device.set(QStringLiteral("online"), fault.value(QStringLiteral("online")));
    else if (fault.contains(QStringLiteral("refuseRead")))
        device.faults(QStringLiteral("refuseRead"), true);
    else if (fault.contains(QStringLiteral("modelId")))
        device.addLoadFault(fault);
    // A folder of its own for each row, named after the row, so that no row reads files another
    // has written.
    PackageBuilder package(
        dir.filePath(QStringLiteral("package-") + QString::fromLatin1(QTest::currentDataTag())));
    package.addModule(QStringLiteral("MainControl"), 0x2101, QStringLiteral("V2.1.0"),
        {{"MCU", "mcu.bin", 8192, "2.1.0"}, {"FontLib", "font.bin", 8192}, {"ImageLib", "image.bin", 8192},
            {"FPGA", "fpga.bin", 8192}, {"Back_MCU", "back.bin", 8192}},
        {{"SoftWareHandshake", 100}}, {{"EndSpecialPack"}});
    package.addModule(QStringLiteral("HDMI4KInput"), 0x1A, QStringLiteral("V1.8.0"),
        {{"MCU", "mcu.bin", 16384}, {"FPGA", "fpga.bin", 16384}});
    // A package that was not written would let the session fail for a reason that has nothing to
    // do with the row.
    QVERIFY(package.write());

    const Session session = runSession(dir,
        QStringList {QStringLiteral("--site"), site.write(), QStringLiteral("--package"), package.path()}
            + arguments);
    // Checked with the error output at hand. The report must then give the same code, so the
    // process and its report cannot disagree.
    QVERIFY2(session.process.nExitCode == exitCode, qPrintable(describe(session)));
    QCOMPARE(session.report.value(QStringLiteral("exitCode")).toInt(-1), exitCode);
    QCOMPARE(boxTexts(session.report), boxes);
    QCOMPARE(transfersOf(session.report), transfers);
}

// The card groups take the site's names in the language the host shows.
void tst_ScriptedSession::cardGroupsInTheHostsLanguage()
{
    // Report paths use the labels as shown, so the language changes the key under which a card is
    // found. The English path must be gone as well, otherwise both names could be in the tree at
    // once.
    const Session session = runSession(dir, {QStringLiteral("--lang"), QStringLiteral("zh_CN")});
    QVERIFY2(session.process.nExitCode == 0, qPrintable(describe(session)));
    QVERIFY(!treeEntry(session.report, QStringLiteral("HDMI 4K 输入卡/In1")).isEmpty());
    QVERIFY(treeEntry(session.report, QStringLiteral("HDMI 4K Input/In1")).isEmpty());
}

// A copy of the signed demo package, damaged as each row says, chosen and run on the whole
// device: a refused package writes nothing and the report says why.
void tst_ScriptedSession::damagedPackageIsRefused_data()
{
    // A verb, optionally followed by an argument, which damagedPackageIsRefused carries out on its
    // copy: "flip MainControl/mcu.bin" changes that file.
    QTest::addColumn<QString>("damage");
    // The outcome of comparing the files with the list. It is separate from the signature: a
    // package can be "whole" and still be refused because nobody trusted vouches for its list.
    QTest::addColumn<QString>("integrity");
    QTest::addColumn<QStringList>("damaged");
    QTest::addColumn<QString>("signedBy");
    // Empty for the rows in which the package is taken; the test branches on that.
    QTest::addColumn<QString>("boxText");

    const QString refused = QStringLiteral("The upgrade package cannot be used:\n");
    // No verb, so the copy stays as it is. It shows that copying alone does not spoil a package
    // and that the refusals below come from the damage.
    QTest::addRow("whole") << QString() << "whole"_qs << QStringList() << "demo-signing-key"_qs << QString();
    QTest::addRow("changed byte") << "flip MainControl/mcu.bin"_qs
                                  << "damaged"_qs << QStringList {"MainControl/mcu.bin"_qs}
                                  << "demo-signing-key"_qs << refused + "MainControl/mcu.bin: changed"_qs;
    QTest::addRow("missing file") << "remove MainControl/fpga.rbf"_qs
                                  << "damaged"_qs << QStringList {"MainControl/fpga.rbf"_qs}
                                  << "demo-signing-key"_qs << refused + "MainControl/fpga.rbf: missing"_qs;
    // The added line changes the list itself, so the signature no longer fits and the signer is
    // empty, unlike in the two rows before, where only a listed file was touched.
    QTest::addRow("entry climbing out") << "list ../x"_qs
                                        << "damaged"_qs << QStringList {"../x"_qs} << QString()
                                        << refused + "../x: names a path outside the package; not opened"_qs;
    // Cut off before the trust folder's path, which differs between machines.
    const QString required = refused + "vx800-package is not signed; the trust folder "_qs;
    QTest::addRow("unsigned") << "unsign"_qs
                              << "whole"_qs << QStringList() << QString() << required;
    // The option stands in the damage text but is not given to the program from there: the test
    // looks for it at the end of the text and passes it on through runSession.
    QTest::addRow("unsigned, accepted for the session")
        << "unsign --allow-unsigned"_qs
        << "whole"_qs << QStringList() << QString() << QString();
    // File and list agree again after this change, so the integrity is "whole" and the missing
    // signature is all that still speaks against the package.
    QTest::addRow("changed, list rewritten and signature removed")
        << "restrip MainControl/mcu.bin"_qs
        << "whole"_qs << QStringList() << QString() << required;
    // Without a list there is nothing to compare the files with, hence "unchecked" and not
    // "damaged".
    QTest::addRow("no list") << "unlist"_qs
                             << "unchecked"_qs << QStringList() << QString() << required;
    // The package itself is untouched here; what changes is the trust folder the session is given.
    QTest::addRow("untrusted key") << "distrust"_qs
                                   << "whole"_qs << QStringList() << QString()
                                   << refused + "signed by a key that is not trusted"_qs;
    QTest::addRow("bad signature") << "forge"_qs
                                   << "whole"_qs << QStringList() << QString()
                                   << refused + "the signature by demo-signing-key does not verify"_qs;
}

void tst_ScriptedSession::damagedPackageIsRefused()
{
    QFETCH(QString, damage);
    QFETCH(QString, integrity);
    QFETCH(QStringList, damaged);
    QFETCH(QString, signedBy);
    QFETCH(QString, boxText);

    // Removed at the end of the row, so the next one starts from a new copy and the demo package
    // is never altered.
    QTemporaryDir copy;
    const QString package = copy.filePath(QStringLiteral("vx800-package"));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), demoPackage, package}), 0);
    // "restrip MainControl/mcu.bin" gives the verb "restrip" and the argument
    // "MainControl/mcu.bin"; an empty text gives two empty ones, and none of the branches is
    // taken.
    const QString verb = damage.section(QLatin1Char(' '), 0, 0);
    const QString argument = damage.section(QLatin1Char(' '), 1);
    // Only named here. The verbs that work on a file of the package open or remove it; for the
    // others the path may lead to the folder or to nothing and is left alone.
    QFile file(package + QLatin1Char('/') + argument);
    if (verb == QLatin1String("flip")) {
        QVERIFY(file.open(QIODevice::ReadWrite));
        // peek does not move the position, so the byte written next replaces the first one.
        // Flipping a single bit always gives a different byte and leaves the size unchanged, so
        // only the content can give the change away.
        const char first = file.peek(1).at(0);
        file.putChar(char(first ^ 0x01));
    } else if (verb == QLatin1String("remove")) {
        QVERIFY(file.remove());
    } else if (verb == QLatin1String("list")) {
        QFile list(package + QStringLiteral("/SHA256SUMS"));
        QVERIFY(list.open(QIODevice::Append));
        // 64 characters are the length of a SHA-256 in hexadecimal, so the line has the right form
        // and the path is the reason it is refused.
        list.write(QByteArray(64, '0') + "  " + argument.toUtf8() + '\n');
    } else if (verb == QLatin1String("unsign")) {
        QVERIFY(QFile::remove(package + QStringLiteral("/SHA256SUMS.sig")));
    } else if (verb == QLatin1String("restrip")) {
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Overwrites the first 14 bytes and leaves the rest, so the file keeps its size as long as
        // it is at least that long.
        file.write("other firmware");
        // Back to the start, because the digest must cover the whole file and not only what
        // follows the new text.
        QVERIFY(file.seek(0));
        const QByteArray digest
            = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        QFile list(package + QStringLiteral("/SHA256SUMS"));
        QVERIFY(list.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = list.readAll().split('\n');
        list.close();
        // Replaces the digest of this one file and keeps the other lines as they were. The two
        // blanks before the name are part of the match, so a longer path that merely ends in the
        // same name is not hit.
        for (QByteArray &line : lines) {
            if (line.endsWith("  " + argument.toUtf8()))
                line = digest + "  " + argument.toUtf8();
        }
        // Opened anew with truncation, so that nothing of the old list remains behind the new one.
        QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        list.write(lines.join('\n'));
        list.close();
        QVERIFY(QFile::remove(package + QStringLiteral("/SHA256SUMS.sig")));
    } else if (verb == QLatin1String("unlist")) {
        QVERIFY(QFile::remove(package + QStringLiteral("/SHA256SUMS")));
    } else if (verb == QLatin1String("forge")) {
        QFile signature(package + QStringLiteral("/SHA256SUMS.sig"));
        QVERIFY(signature.open(QIODevice::ReadWrite));
        QByteArray text = signature.readAll();
        // Chooses a letter that differs from the present one in any case: "A" becomes "B",
        // anything else becomes "A". The length stays the same, so the file changes in one
        // character only.
        text[text.size() - 8] = text.at(text.size() - 8) == 'A' ? 'B' : 'A';
        QVERIFY(signature.seek(0));
        signature.write(text);
    }
    // Writes out what is still buffered. The session is another process and would otherwise read
    // the file as it was before the change.
    file.close();
    // The last --trust counts: a folder without the demo's key.
    const QStringList trust = verb == QLatin1String("distrust")
        ? QStringList {QStringLiteral("--trust"), copy.filePath(QStringLiteral("no-keys"))}
        : QStringList();

    // The answer is given in full, so that a row whose package is taken runs on to its end. For a
    // refused one the absence of transfers then means that the package was stopped, not that a
    // question was declined.
    const Session session = runSession(dir,
        QStringList {QStringLiteral("--package"), package, QStringLiteral("--upgrade"),
            QStringLiteral("machine"), QStringLiteral("--answer"), QStringLiteral("yes")}
            + trust,
        damage.endsWith(QLatin1String("--allow-unsigned")));
    const QJsonObject report = session.report.value(QStringLiteral("package")).toObject();
    QCOMPARE(report.value(QStringLiteral("integrity")).toString(), integrity);
    QCOMPARE(report.value(QStringLiteral("damaged")).toVariant().toStringList(), damaged);
    QCOMPARE(report.value(QStringLiteral("signedBy")).toString(), signedBy);
    // An empty box text marks a package that is taken, and the row then expects a run like that of
    // the unchanged demo package.
    if (boxText.isEmpty()) {
        // The package is taken; the demo's Out3 is offline, so the run does not upgrade it all.
        QVERIFY2(session.process.nExitCode == 3, qPrintable(describe(session)));
        QVERIFY(!transfersOf(session.report).isEmpty());
        // Accepted unsigned where the trust folder holds keys: said in yellow.
        const QJsonObject status = session.report.value(QStringLiteral("status")).toArray().at(1).toObject();
        // Index 1, because the first status message is the empty one with which the page clears
        // the bar.
        QCOMPARE(status.value(QStringLiteral("text")).toString(),
            signedBy.isEmpty() ? "The upgrade package is whole; not signed."_qs
                               : "The upgrade package is whole; signed by demo-signing-key."_qs);
        // name() gives the form the report uses, "#ffff00" for yellow and "#00ff00" for green.
        QCOMPARE(status.value(QStringLiteral("color")).toString(),
            QColor(signedBy.isEmpty() ? Qt::yellow : Qt::green).name());
        return;
    }
    // A list that gained an entry no longer matches its signature either; the box names both.
    const QString texts = boxTexts(session.report).join(QLatin1Char('|'));
    // A containment check over the joined texts, since a box may name more than one finding.
    QVERIFY2(texts.contains(boxText), qPrintable(texts));
    // A refused package is neither kept as the chosen one nor written in part, although the
    // upgrade was requested and answered in advance.
    QCOMPARE(report.value(QStringLiteral("path")).toString(), QString());
    QCOMPARE(transfersOf(session.report), QString());
}

void tst_ScriptedSession::packageVersionsBesideTheDevices_data()
{
    // The values belong to addComparedDevice and writeComparedPackage; the version columns give
    // the package's side only.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("package");
    QTest::addColumn<QString>("compare");
    // What "Select outdated" leaves: newer and not comparable checked, the same and older not.
    QTest::addColumn<QString>("check");

    // A controller's row carries the module's version, and its check box follows its parts: here
    // some are outdated and others are not.
    QTest::newRow("controller") << "Main Controller"
                                << "V2.1.0"
                                << "newer"
                                << "partial";
    QTest::newRow("newer") << "Main Controller/MCU"
                           << "2.1.0"
                           << "newer"
                           << "checked";
    // "V1.4" against 1.4.0: the leading V is ignored and the missing third number counts as 0.
    QTest::newRow("same, missing part") << "Main Controller/FontLib"
                                        << "V1.4"
                                        << "same"
                                        << "unchecked";
    // Not comparable is treated like outdated and stays checked, so a part without a version is
    // not quietly left out.
    QTest::newRow("no version in the package") << "Main Controller/ImageLib"
                                               << ""
                                               << "unknown"
                                               << "checked";
    // 3.0.1 against the device's 3.1.7. The part is left unchecked, so "Select outdated" does not
    // lead to a downgrade.
    QTest::newRow("older") << "Main Controller/FPGA"
                           << "3.0.1"
                           << "older"
                           << "unchecked";
    QTest::newRow("no version text") << "Main Controller/Back-MCU"
                                     << "beta"
                                     << "unknown"
                                     << "checked";
    // The card's MCU goes from 3.0.1 to 3.10.0 and stays checked, its FPGA is at 3.0.4 on both
    // sides and does not, which makes the card partial.
    QTest::newRow("card") << "HDMI 4K Input/In1"
                          << "V3.1.0"
                          << "newer"
                          << "partial";
    QTest::newRow("3.10 after 3.0") << "HDMI 4K Input/In3/MCU"
                                    << "3.10.0"
                                    << "newer"
                                    << "checked";
    QTest::newRow("same on a card") << "HDMI 4K Input/In3/FPGA"
                                    << "3.0.4"
                                    << "same"
                                    << "unchecked";
    // Both cards on the same components: the group still writes as one.
    QTest::newRow("group") << "HDMI 4K Input"
                           << ""
                           << "unknown"
                           << "checked";
}

// The marks as the package is chosen, and what "Select outdated" checks of them.
void tst_ScriptedSession::packageVersionsBesideTheDevices()
{
    QFETCH(QString, path);
    QFETCH(QString, package);
    QFETCH(QString, compare);
    QFETCH(QString, check);
    // Two sessions serve every row: one that chose the package, one that then pressed the button.
    if (comparedReports.isEmpty()) {
        // Starting two sessions for every row would repeat the same work, as the rows only read
        // different entries of the same two reports.
        SiteBuilder site;
        addComparedDevice(site);
        const QString packagePath = writeComparedPackage(dir);
        QVERIFY(!packagePath.isEmpty());
        const QStringList arguments = {QStringLiteral("--site"), site.write(), QStringLiteral("--package"),
            packagePath, QStringLiteral("--advanced")};
        // The order decides the index: first the plain choice of the package, then the same with
        // the button pressed. The checks below read them as 0 and 1.
        for (const QStringList &more : {QStringList(), QStringList {QStringLiteral("--select-outdated")}}) {
            const Session session = runSession(dir, arguments + more);
            QVERIFY2(session.process.nExitCode == 0, qPrintable(describe(session)));
            comparedReports.append(session.report);
        }
    }
    // Package version and comparison are read from the first session, where nothing has been
    // selected yet; the check state comes from the second.
    const QJsonObject chosen = treeEntry(comparedReports.at(0), path);
    QCOMPARE(chosen.value(QStringLiteral("package")).toString(), package);
    QCOMPARE(chosen.value(QStringLiteral("compare")).toString(), compare);
    QCOMPARE(treeEntry(comparedReports.at(1), path).value(QStringLiteral("check")).toString(), check);
}

void tst_ScriptedSession::planAndDowngradeGuard_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("transfers");

    const QString confirm = QStringLiteral("Are you sure to upgrade?");
    const QString downgrade
        = QStringLiteral("The package holds older firmware than the device runs. Write it all the same?");
    // The whole device, and therefore also the FPGA whose package version is older than the one
    // running.
    const QStringList whole = {QStringLiteral("--upgrade"), QStringLiteral("all")};
    // The answers are used up in the order of the boxes: "yes" to the confirmation, "no" to the
    // downgrade question. Nothing may be written then, not even the parts that are newer.
    QTest::newRow("downgrade declined")
        << whole + QStringList {QStringLiteral("--answer"), QStringLiteral("yes,no")}
        << QStringList {confirm, downgrade} << QString();
    // Without --answer both questions are accepted, and the run goes through as usual.
    QTest::newRow("downgrade accepted")
        << whole << QStringList {confirm, downgrade, QStringLiteral("This update is complete!")}
        << QStringLiteral("2101@0=ok 1a@255=ok");
    // "Select outdated" unchecks the older FPGA before the upgrade, so the second question does
    // not come up. The transfers look the same as in the row above, because the modules are the
    // same and only their parts differ.
    QTest::newRow("outdated parts hold no downgrade") << QStringList {QStringLiteral("--select-outdated"),
        QStringLiteral("--upgrade"),
        QStringLiteral("checked")} << QStringList {confirm, QStringLiteral("This update is complete!")}
                                                      << QStringLiteral("2101@0=ok 1a@255=ok");
}

// The confirmation names every part with its versions; an older one asks again, Cancel first.
void tst_ScriptedSession::planAndDowngradeGuard()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, boxes);
    QFETCH(QString, transfers);
    SiteBuilder site;
    addComparedDevice(site);
    const QString packagePath = writeComparedPackage(dir);
    QVERIFY(!packagePath.isEmpty());

    const Session session = runSession(dir,
        QStringList {QStringLiteral("--site"), site.write(), QStringLiteral("--package"), packagePath,
            QStringLiteral("--advanced")}
            + arguments);
    // Code 0 for the declined row too: a run the operator stops is not a failed one.
    QVERIFY2(session.process.nExitCode == 0, qPrintable(describe(session)));
    QCOMPARE(boxTexts(session.report), boxes);
    QCOMPARE(transfersOf(session.report), transfers);

    const QJsonArray records = session.report.value(QStringLiteral("messageBoxes")).toArray();
    const QString plan = records.at(0).toObject().value(QStringLiteral("informative")).toString();
    // Tells the two kinds of row apart by their argument; the sizes, the roll-call and the guard
    // below depend on it.
    const bool bWhole = arguments.contains(QStringLiteral("all"));
    // The whole device is five controller parts of 8 KiB and two parts of 16 KiB on each of two
    // cards: 5 + 4 = 9 parts and 40 + 64 = 104 KiB. After "Select outdated" there remain MCU,
    // ImageLib and Back-MCU with 24 KiB and the two card MCUs with 32 KiB: 5 parts and 56 KiB.
    QVERIFY2(plan.contains(bWhole ? QStringLiteral("To be written (9 parts, 104.00 KiB in all):")
                                  : QStringLiteral("To be written (5 parts, 56.00 KiB in all):")),
        qPrintable(plan));
    // The arrow goes from the device's version to the package's. A part without a version in the
    // package is still listed, with words in its place.
    QVERIFY2(plan.contains(QStringLiteral("HDMI 4K Input In3 MCU: V3.0.1 → 3.10.0")), qPrintable(plan));
    QVERIFY2(
        plan.contains(QStringLiteral("Main Controller ImageLib: V1.2.0 → no version")), qPrintable(plan));
    // The downgrade appears in the plan exactly when the whole device is written, so both
    // directions are checked in one line.
    QCOMPARE(plan.contains(QStringLiteral("Main Controller FPGA: V3.1.7 → 3.0.1")), bWhole);
    // The roll-call after the run: what was written reads back as the package's version, a part
    // whose version did not change is named; a declined run leaves none.
    const QJsonArray rollCall = session.report.value(QStringLiteral("rollCall")).toArray();
    // One record for each part in the plan, or none after a declined run; the numbers are those of
    // the plan.
    QCOMPARE(rollCall.size(), transfers.isEmpty() ? 0 : bWhole ? 9 : 5);
    QStringList unchanged;
    for (const QJsonValue &value : rollCall) {
        const QJsonObject part = value.toObject();
        QVariantList path = part.value(QStringLiteral("path")).toArray().toVariantList();
        // Collects the parts that report no change, to be compared as one text. FontLib is not
        // expected among them even though it compares as the same: the package writes "V1.4" where
        // the device had 1.4.0.
        if (!part.value(QStringLiteral("changed")).toBool())
            unchanged.append(QVariant(path).toStringList().join(QLatin1Char('/')));
        // One part is compared in full to fix the form of a record. Its own path is put into the
        // expected object, since the condition has already checked it.
        if (path == QVariantList {QStringLiteral("Main Controller"), QStringLiteral("MCU")})
            QCOMPARE(part,
                (QJsonObject {{QStringLiteral("path"), part.value(QStringLiteral("path"))},
                    {QStringLiteral("before"), QStringLiteral("V2.0.3")},
                    {QStringLiteral("after"), QStringLiteral("V2.1.0")},
                    {QStringLiteral("package"), QStringLiteral("2.1.0")}, {QStringLiteral("changed"), true},
                    {QStringLiteral("state"), QStringLiteral("upgraded")}}));
    }
    // The cards' FPGA held what the device ran already; "Select outdated" left it out of the run.
    QCOMPARE(unchanged.join(QLatin1Char(' ')),
        bWhole && !transfers.isEmpty() ? QStringLiteral("HDMI 4K Input/In1/FPGA HDMI 4K Input/In3/FPGA")
                                       : QString());
    // Only these rows have a second box, so the index 1 must not be read in the other one as if it
    // were the guard.
    if (bWhole) {
        const QJsonObject guard = records.at(1).toObject();
        QCOMPARE(guard.value(QStringLiteral("title")).toString(), QStringLiteral("Downgrade"));
        // The guard names the older part alone, not the plan over again.
        QCOMPARE(guard.value(QStringLiteral("informative")).toString(),
            QStringLiteral("Main Controller FPGA: V3.1.7 → 3.0.1"));
        // No transfers are expected in the declined row, so the empty text also tells which button
        // was recorded.
        QCOMPARE(guard.value(QStringLiteral("answer")).toString(),
            transfers.isEmpty() ? QStringLiteral("Cancel") : QStringLiteral("Downgrade"));
    }
}

// A copy of a signed demo package or image, chosen and run while a file of it is swapped at the
// moment the row names, on the page's own close of it: each ends with the device holding only
// checked bytes, or with the file named in red and nothing of it committed.
void tst_ScriptedSession::whatIsWrittenIsWhatWasChecked_data()
{
    QTest::addColumn<QString>("file");
    // Which close of the watched file sets off the swap. Counting closes places it between two
    // definite steps of the program without any waiting by time.
    QTest::addColumn<int>("nthClose");
    QTest::addColumn<QString>("swap");
    // The file the status message has to name. It stays empty for the image, where the upload is
    // judged instead.
    QTest::addColumn<QString>("refusedFile");

    // The check reads the file first, the hand-over to the loader again, the loader last.
    QTest::addRow("network image renamed over right after the check")
        << "nx200.img"_qs << 1 << "rename"_qs << QString();
    // The second close ends the hand-over's own reading, so the loader is the next to open the
    // file and finds other bytes.
    QTest::addRow("loader file replaced after the hand-over re-check")
        << "vx800-package/MainControl/mcu.bin"_qs << 2 << "rename"_qs
        << "mcu.bin"_qs;
    // The watched file belongs to the first module, but the addition goes into the next one, which
    // the loader has not reached yet.
    QTest::addRow("loader: a description sorting first added to the next module during the run")
        << "vx800-package/MainControl/mcu.bin"_qs << 3 << "describe"_qs
        << "A.xml"_qs;
}

void tst_ScriptedSession::whatIsWrittenIsWhatWasChecked()
{
    QFETCH(QString, file);
    QFETCH(int, nthClose);
    QFETCH(QString, swap);
    QFETCH(QString, refusedFile);

    QTemporaryDir copy;
    const bool bImage = file.endsWith(QLatin1String(".img"));
    // An image brings its list and signature as two files beside it, while a package folder
    // contains them, so one copy is enough there.
    for (const QString &name : bImage
            ? QStringList {"nx200.img"_qs, "nx200.img.sha256"_qs, "nx200.img.sha256.sig"_qs}
            : QStringList {"vx800-package"_qs})
        QCOMPARE(
            QProcess::execute(QStringLiteral("cp"),
                {QStringLiteral("-r"), demoDir + QStringLiteral("/packages/") + name, copy.filePath(name)}),
            0);
    const QString path = copy.filePath(file);
    // Taken before the swapper exists, since this reading and the copy below also close the file
    // and must not be counted.
    const QByteArray checked = SimulatorFixture::sha256(path);
    const QString other = copy.filePath(QStringLiteral("other"));
    QVERIFY(QFile::copy(path, other));
    QFile otherFile(other);
    // The substitute has the same size and differs at its end, so neither the size nor the first
    // bytes can give it away.
    QVERIFY(otherFile.open(QIODevice::ReadWrite) && otherFile.seek(otherFile.size() - 1));
    otherFile.write("!");
    otherFile.close();
    // Used by the "describe" action alone; in a row with an image the folder does not exist. It is
    // declared before the swapper, whose action refers to it, and therefore outlives it.
    const QString nextModule = copy.filePath(QStringLiteral("vx800-package/HDMI4KInput"));
    // The lambda is wrapped explicitly because both branches of the conditional need one common
    // type. The copied description is valid in itself; its name puts it in front of
    // DataPackage.xml.
    const std::function<void()> action
        = swap == QLatin1String("rename") ? SwapOnClose::renameOver(other, path) : std::function<void()>([&] {
              QFile::copy(nextModule + "/DataPackage.xml"_qs, nextModule + "/A.xml"_qs);
          });

    // Has to be in place before the session starts, or the first close would be missed and the
    // count would be off by one.
    SwapOnClose swapper(path, nthClose, action);
    const QStringList device = bImage ? QStringList {"--device"_qs, "NX200-0001"_qs} : QStringList();
    // Unsigned packages are not accepted in this run, so the copy must pass by its signature.
    const Session session = runSession(dir,
        device
            + QStringList {"--package"_qs, bImage ? path : copy.filePath("vx800-package"_qs), "--upgrade"_qs,
                "machine"_qs, "--answer"_qs, "yes"_qs},
        false);
    // Without this, a session that never reached the chosen close would pass the checks below on
    // an unchanged file.
    QVERIFY(swapper.hasSwapped());
    // The swap came after the check, so the report still names the signer. The later refusal
    // therefore comes from a second look at the bytes and not from the first check.
    QCOMPARE(session.report.value(QStringLiteral("package"))
                 .toObject()
                 .value(QStringLiteral("signedBy"))
                 .toString(),
        QStringLiteral("demo-signing-key"));

    const QJsonArray devices = session.report.value(QStringLiteral("devices")).toArray();
    if (bImage) {
        // The device took no image but the checked one: the upload of the other never ended.
        for (const QJsonValue &request :
            devices.at(1).toObject().value(QStringLiteral("requests")).toArray()) {
            // A request that ended with status 200 must carry the hash taken before the swap; one
            // that broke off may carry anything, as it was not accepted.
            QVERIFY(request.toObject().value(QStringLiteral("status")).toInt() != 200
                || request.toObject().value(QStringLiteral("imageSha256")).toString().toLatin1() == checked);
        }
        QVERIFY(session.process.nExitCode != 0);
        return;
    }
    // Built in a lambda called on the spot, so that the list can be constant and serve both the
    // check and its failure text.
    const QStringList statusTexts = [&] {
        QStringList texts;
        for (const QJsonValue &status : session.report.value(QStringLiteral("status")).toArray())
            texts.append(status.toObject().value(QStringLiteral("text")).toString());
        return texts;
    }();
    // filter looks for the text anywhere in a message, so the path or words around the file name
    // do not matter.
    QVERIFY2(!statusTexts.filter(refusedFile + " is not what the package check found; it was not written."_qs)
                  .isEmpty(),
        qPrintable(statusTexts.join(QLatin1Char('\n'))));
    // The transfer of the swapped file's module, if it began, failed, and the device never
    // completed the other file.
    const QString modelId = swap == QLatin1String("rename") ? "0x2101"_qs : "0x1A"_qs;
    // There may be no such transfer at all, if the swap was noticed before it began, so the loop
    // does not insist on finding one.
    for (const QJsonValue &value : devices.at(0).toObject().value(QStringLiteral("transfers")).toArray()) {
        const QJsonObject transfer = value.toObject();
        if (transfer.value(QStringLiteral("modelId")).toString() != modelId)
            continue;
        // The default true makes a missing or null result fail the test: a failure has to be
        // stated.
        QCOMPARE(transfer.value(QStringLiteral("result")).toBool(true), false);
        // The hash is taken again here and so describes the file as it stands after the run; in
        // the "rename" row that is the substitute.
        QVERIFY(transfer.value(QStringLiteral("receivedSha256"))
                    .toObject()
                    .value(QStringLiteral("MCU"))
                    .toString()
                    .toLatin1()
            != SimulatorFixture::sha256(path));
    }
}

// A core application is enough, because the pages run in the child process and QImage and QColor
// work without a GUI. The class is defined in a source file, so the moc output has to be included
// below it.
QTEST_GUILESS_MAIN(tst_ScriptedSession)
#include "tst_scriptedsession.moc"
