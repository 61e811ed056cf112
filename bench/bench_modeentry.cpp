// The first entry into the Firmware mode on a processor with 255 cards, as a host makes it: the
// plug-in initialized, the navigation bar switched to its mode, until the page shows the device's
// upgrade tree and the event loop has nothing left to do. The baseline is one build of the same
// tree: the shown page, its tree emptied, activated again, which reads the host's devices and
// builds the tree anew.
// Each round makes a new plug-in, so that every entry is a first one, and measures both in turn.

#include <support/benchsite.h>
#include <support/resultrow.h>

#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <firmwarecfg/firmwarecfgplugin.h>

#include <core/isettingcfgmode.h>
#include <core/modemanager.h>
#include <core/settingcfgmodemanager.h>
#include <device/sitefile.h>
#include <extensionsystem/pluginmanager.h>
#include <widgets/icenterwidget.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int nInputCards = 128;
constexpr int nOutputCards = 127;
constexpr int nRounds = 7;

const KQ::Utils::Id firmwareMode(FirmwareCfg::Constants::FIRMWARE_MODE_ID);
const KQ::Utils::Id otherMode("Overview");
const KQ::Utils::Id centralId(FirmwareCfg::Constants::CENTRAL_WIDGET_ID);

void fail(const char *what)
{
    std::fprintf(stderr, "bench_modeentry: %s\n", what);
    std::exit(1);
}

// The page's log is formatted as in a host and then dropped, so that the terminal does not set
// the pace.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) { }

// Another entry of the navigation bar, current between the rounds.
class OtherMode : public SettingCfg::ISettingCfgMode
{
public:
    OtherMode() { setId(otherMode); }
};

SettingCfg::SettingCfgModeManager *modes()
{
    return SettingCfg::SettingCfgModeManager::instance();
}

// Lets the event loop handle what is queued, and what that queues in turn.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

QTreeWidget *pageTree()
{
    Zephon::Widgets::ICenterWidget *pPage = Core::ModeManager::activeCenterWidget();
    return pPage && pPage->isVisible() ? pPage->findChild<QTreeWidget *>() : nullptr;
}

// The page is shown, its tree holding an entry for every card (the tree itself shows once a
// package is chosen).
bool treeShown()
{
    const QTreeWidget *pTree = pageTree();
    int nCards = 0;
    for (int i = 0; pTree && i < pTree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *pEntry = pTree->topLevelItem(i);
        if (pEntry->data(0, Qt::UserRole).toString() == QLatin1String(FirmwareCfg::Constants::KIND_GROUP))
            nCards += pEntry->childCount();
    }
    return nCards == nInputCards + nOutputCards;
}

double elapsedMs(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    settle();
    return clock.nsecsElapsed() / 1e6;
}

struct Round
{
    double dEntryMs = 0;
    double dBuildMs = 0;
};

Round measureRound()
{
    FirmwareCfg::FirmwareCfgPlugin plugin;
    if (!plugin.initialize({}, nullptr))
        fail("the plug-in did not initialize");
    Round round;
    round.dEntryMs = elapsedMs([] {
        if (!modes()->activateMode(firmwareMode))
            fail("the Firmware mode is missing");
        Bench::waitFor(treeShown, "the page did not show the tree");
    });
    // Emptied beforehand, as the first entry found it.
    pageTree()->clear();
    settle();
    round.dBuildMs = elapsedMs([] {
        Core::ModeManager::activeCenterWidget()->activate();
        Bench::waitFor(treeShown, "the page did not show the tree");
    });
    modes()->activateMode(otherMode);
    Bench::waitFor([] { return !Core::ModeManager::existCenterWidget(centralId); }, "the page stayed");
    plugin.aboutToShutdown();
    settle();
    return round;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler(dropMessage);

    QString error;
    if (!Model::SiteFile::loadData(
            Bench::processorSite(nInputCards, nOutputCards), QStringLiteral("bench site"), &error))
        fail(qPrintable(error));
    KQ::ExtensionSystem::PluginManager::instance();
    OtherMode other;
    modes()->addMode(&other);
    modes()->activateMode(otherMode);

    Round best {1e12, 1e12};
    for (int i = 0; i < nRounds; ++i) {
        const Round round = measureRound();
        best.dEntryMs = std::min(best.dEntryMs, round.dEntryMs);
        best.dBuildMs = std::min(best.dBuildMs, round.dBuildMs);
    }

    Bench::ResultRow {QStringLiteral("first entry into the Firmware mode, 255 cards"), best.dEntryMs,
        QStringLiteral("one tree build, 255 cards"), best.dBuildMs, QStringLiteral("ms")}
        .print();
    Bench::printNote(QStringLiteral("mode entry: the best of %1 rounds, each with a new plug-in; an entry "
                                    "spans the plug-in's mode change, the page's creation and "
                                    "activation until the event loop is idle; the goal is a ratio "
                                    "near 1 (the tree built once)")
                         .arg(nRounds));
    modes()->removeMode(&other);
    Model::SiteFile::clear();
    return 0;
}
