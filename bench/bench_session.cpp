// A scripted session of the demo host on a device of 255 cards (the package chosen, "Advanced
// setting" checked, the versions detected, the outdated parts selected) beside the page's own
// time for the same steps, made in this process on the page with nothing waiting between them.
// The session's time for the steps is that of the whole session less that of one which only
// starts and settles (process start, plug-in, window, the page taking up the device); the goal
// is that the host adds nothing of its own to the page's time.

#include <support/resultrow.h>
#include <support/timedrun.h>

#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <firmwarecfg/firmwareupgrade.h>
#include <support/packagebuilder.h>
#include <support/sitebuilder.h>
#include <zephon/scripting/modalanswerer.h>

#include <device/sitefile.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

using namespace FirmwareCfg::Constants;

constexpr int nInputCards = 128;
constexpr int nOutputCards = 127;
constexpr int nRounds = 3;

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "bench_session: %s\n", qPrintable(what));
    std::exit(1);
}

void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) { }

// 128 input cards of one model and 127 output cards of another, and a package for both.
QString writeSite(SiteBuilder &site)
{
    site.addCard(QStringLiteral("input"), 0x1A, QStringLiteral("HDMI 4K Input"));
    site.addCard(QStringLiteral("output"), 0x3A, QStringLiteral("RJ45 Output"));
    SiteBuilder::DeviceEntry &device = site.addDevice(QStringLiteral("Bench processor"),
        QStringLiteral("127.0.0.203"), QStringLiteral("BENCH-255"), 0x2101);
    device.set(QStringLiteral("active"), true)
        .config(QStringLiteral("inputFirstSlot"), 0)
        .config(QStringLiteral("inputSlotCount"), nInputCards)
        .config(QStringLiteral("outputFirstSlot"), nInputCards)
        .config(QStringLiteral("outputSlotCount"), nOutputCards);
    for (int i = 0; i < nInputCards + nOutputCards; ++i)
        device.addSlot(i < nInputCards ? 2 : 3, i, i < nInputCards ? 0x1A : 0x3A);
    return site.write();
}

bool writePackage(const QString &path)
{
    PackageBuilder package(path);
    package.addModule(QStringLiteral("Input"), 0x1A, QStringLiteral("V1.0.0"),
        {{"MCU", "mcu.bin", 1024}, {"FPGA", "fpga.bin", 1024}});
    package.addModule(QStringLiteral("Output"), 0x3A, QStringLiteral("V1.0.0"),
        {{"MCU", "mcu.bin", 1024}, {"FPGA_A", "fpga_a.bin", 1024}, {"FPGA_B", "fpga_b.bin", 1024}});
    return package.write();
}

QPushButton *button(const QWidget &page, const char *text)
{
    const auto buttons = page.findChildren<QPushButton *>();
    const auto it = std::find_if(buttons.cbegin(), buttons.cend(),
        [&](const QPushButton *pButton) { return pButton->text() == QLatin1String(text); });
    if (it == buttons.cend())
        fail(QStringLiteral("the page has no button %1").arg(QLatin1String(text)));
    return *it;
}

void waitUntilIdle(const FirmwareCfg::Internal::FirmwareUpgrade &page)
{
    QElapsedTimer clock;
    clock.start();
    do {
        QApplication::processEvents();
        if (clock.elapsed() > 60000)
            fail(QStringLiteral("the page stayed busy"));
    } while (page.isBusy() || QApplication::activeModalWidget());
}

// The session's steps on a page of this process, each made as soon as the one before returned.
double pageSeconds(const QString &packagePath)
{
    FirmwareCfg::Internal::FirmwareUpgrade page;
    page.resize(1280, 900);
    page.show();
    page.activate();
    waitUntilIdle(page);
    ModalAnswerer answerer(60000);
    answerer.fillFileDialog(packagePath);
    QElapsedTimer clock;
    clock.start();
    button(page, "Browse")->click();
    page.findChild<QCheckBox *>(QLatin1String(ADVANCED_CHECK_BOX))->click();
    button(page, "Detect Version")->click();
    button(page, "Select outdated")->click();
    waitUntilIdle(page);
    const double dSeconds = clock.nsecsElapsed() / 1e9;
    if (!answerer.answered())
        fail(answerer.errorString());
    return dSeconds;
}

double sessionSeconds(const QString &zephon, const QString &site, const QStringList &actions)
{
    const QStringList arguments
        = QStringList {zephon, QStringLiteral("--site"), site, QStringLiteral("--mode"),
              QString::fromLatin1(FIRMWARE_MODE_ID), QStringLiteral("--timeout"), QStringLiteral("120")}
        + actions;
    const std::optional<Bench::TimedRun> run = Bench::timedRun(arguments, {}, Bench::ErrorOutput::Discarded);
    if (!run || !run->succeeded())
        fail(QStringLiteral("the scripted session failed: %1").arg(arguments.join(QLatin1Char(' '))));
    return run->dSeconds;
}

double best(const std::function<double()> &measure)
{
    double dBest = std::numeric_limits<double>::max();
    for (int i = 0; i < nRounds; ++i)
        dBest = std::min(dBest, measure());
    return dBest;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    qInstallMessageHandler(dropMessage);
    // Another host may be given to compare with, e.g. one built from an older tree.
    const QString zephon = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(ZEPHON_BINARY);

    QTemporaryDir dir;
    const QString packagePath = dir.filePath(QStringLiteral("package"));
    SiteBuilder site;
    const QString sitePath = writeSite(site);
    QString error;
    if (!dir.isValid() || !writePackage(packagePath) || !Model::SiteFile::load(sitePath, &error))
        fail(QStringLiteral("cannot write the package and the site %1").arg(error));

    const QStringList steps {QStringLiteral("--package"), packagePath, QStringLiteral("--advanced"),
        QStringLiteral("--detect-versions"), QStringLiteral("--select-outdated")};
    const QString report = dir.filePath(QStringLiteral("report.json"));
    const double dSession = best([&] { return sessionSeconds(zephon, sitePath, steps); });
    const double dStart = best([&] {
        return sessionSeconds(zephon, sitePath, {QStringLiteral("--report"), report});
    });
    const double dPage = best([&] { return pageSeconds(packagePath); });

    Bench::ResultRow {QStringLiteral("scripted session, 255 cards, 4 steps"), (dSession - dStart) * 1000,
        QStringLiteral("the page's own time, in-process"), dPage * 1000, QStringLiteral("ms")}
        .print();
    Bench::printNote(
        QStringLiteral("scripted session: the best of %1 rounds; the session's figure is the whole "
                       "session (%2 ms) less one that only starts and settles (%3 ms)")
            .arg(nRounds)
            .arg(dSession * 1000, 0, 'f', 0)
            .arg(dStart * 1000, 0, 'f', 0));
    Model::SiteFile::clear();
    return 0;
}
