/*
 * Runs the plug-in against a recording host and the real mode manager, and follows its page from
 * the first entry of the mode to shutdown. Each case gets an initialized plug-in from init;
 * cleanup shuts it down and deletes it unless the case has done so. A mode switch merely queues
 * the plug-in's reaction, which comes one turn of the event loop later, so the cases wait or
 * process events before they look. The page is found in the plug-in manager's object pool by its
 * id: none exists before the first entry, later entries reuse it, and shutdown takes it out.
 */
#include "serverstateprobe.h"

#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <firmwarecfg/firmwarecfgmode.h>
#include <firmwarecfg/firmwarecfgplugin.h>
#include <firmwarecfg/firmwareupgrade.h>
#include <support/recordingcore.h>
#include <support/sitebuilder.h>

#include <core/modemanager.h>
#include <core/settingcfgmodemanager.h>
#include <device/sitefile.h>
#include <extensionsystem/pluginmanager.h>

#include <QComboBox>
#include <QPointer>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QtTest>

using FirmwareCfg::FirmwareCfgPlugin;
using FirmwareCfg::Internal::FirmwareUpgrade;

namespace {
const KQ::Utils::Id firmwareMode(FirmwareCfg::Constants::FIRMWARE_MODE_ID);
const KQ::Utils::Id otherMode("Overview");
const KQ::Utils::Id centralId(FirmwareCfg::Constants::CENTRAL_WIDGET_ID);

// Another entry of the navigation bar to switch to.
class OtherMode : public SettingCfg::ISettingCfgMode
{
public:
    OtherMode() { setId(otherMode); }
};

// Counts the builds of the page's upgrade tree: each fills the emptied tree from its first row.
class TreeBuildCounter : public QObject
{
public:
    int nBuilds = 0;

    void watch(QObject *pObject)
    {
        // Called for each object added to the pool, so anything that is not the page is passed
        // over here.
        auto *pPage = qobject_cast<FirmwareUpgrade *>(pObject);
        QTreeWidget *pTree = pPage ? pPage->findChild<QTreeWidget *>() : nullptr;
        if (!pTree)
            return;
        // A build inserts many rows but counts once: the signal must have an invalid parent, which
        // means top level, and start at row 0. Top rows appended as 0, 1, 2 count 1, and rows
        // below an entry count nothing.
        connect(pTree->model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &parent, int nFirst) { nBuilds += !parent.isValid() && nFirst == 0; });
    }
};

// Asks the pool each time instead of keeping a pointer, so a case sees when the page appears and
// when it is gone. The result is nullptr if nothing is pooled under the id.
FirmwareUpgrade *pooledPage()
{
    return qobject_cast<FirmwareUpgrade *>(KQ::ExtensionSystem::PluginManager::getObjectById(centralId));
}

SettingCfg::SettingCfgModeManager *modes()
{
    return SettingCfg::SettingCfgModeManager::instance();
}
} // namespace

class tst_FirmwareCfgPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void initializeRegistersTheMode();
    void leavingBeforeTheFirstEntryDoesNothing();
    void firstEntryCreatesThePage();
    void leavingKeepsThePage();
    void shutdownWhileShown();
    void shutdownDropsAQueuedEntry_data();
    void shutdownDropsAQueuedEntry();
    void translatorFailureOnlyWarns();

private:
    void enter(const KQ::Utils::Id &mode);

    RecordingCore core;
    SiteBuilder site;
    OtherMode other;
    // Declared last and so destroyed first, while the other mode, the site and the host it works
    // with still exist.
    std::unique_ptr<FirmwareCfgPlugin> pPlugin;
};

void tst_FirmwareCfgPlugin::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    KQ::ExtensionSystem::PluginManager::instance();
    // Stays registered for the whole run, as each leaving of the firmware mode goes to it.
    modes()->addMode(&other);
    site.addDevice(QStringLiteral("Hall A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN-A"));
    // The active device is the second one on purpose: finding it selected cannot be mistaken for a
    // list that simply stands on its first row.
    site.addDevice(QStringLiteral("Stage B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN-B"))
        .set(QStringLiteral("active"), true)
        .addSlot(2, 0, 0x1A);
    site.addCard(QStringLiteral("input"), 0x1A, QStringLiteral("HDMI 4K Input"));
    QVERIFY(site.load());
}

void tst_FirmwareCfgPlugin::cleanupTestCase()
{
    Model::SiteFile::clear();
}

void tst_FirmwareCfgPlugin::init()
{
    // Path and language must be set before initialize, which loads the catalogue they name.
    core.setTrPath(QStringLiteral(FWCFG_TRANSLATIONS_DIR));
    core.setLanguage(QStringLiteral("de"));
    // The instance pointer follows construction and destruction, not initialize: it is null here,
    // set as soon as the object exists, and checked again in cleanup, so a plug-in left over from
    // one case cannot slip into the next.
    QCOMPARE(FirmwareCfgPlugin::instance(), nullptr);
    pPlugin = std::make_unique<FirmwareCfgPlugin>();
    QCOMPARE(FirmwareCfgPlugin::instance(), pPlugin.get());
    QVERIFY(pPlugin->initialize({}, nullptr));
}

void tst_FirmwareCfgPlugin::cleanup()
{
    // A case that has taken its plug-in down itself leaves the pointer null, and shutdown is not
    // run a second time.
    if (pPlugin) {
        QCOMPARE(int(pPlugin->aboutToShutdown()), 0);
        pPlugin.reset();
    }
    QCOMPARE(FirmwareCfgPlugin::instance(), nullptr);
    // Lets events that are still queued run out here and not in the next case.
    QCoreApplication::processEvents();
}

// Checks that the manager itself changes at once; the plug-in reacts later, so callers still have
// to wait for the page. A failing QVERIFY returns from this helper alone, and the calling case
// runs on.
void tst_FirmwareCfgPlugin::enter(const KQ::Utils::Id &mode)
{
    QVERIFY(modes()->activateMode(mode));
    QCOMPARE(modes()->currentMode(), mode);
}

void tst_FirmwareCfgPlugin::initializeRegistersTheMode()
{
    QCOMPARE(pPlugin->objectName(), QStringLiteral("FirmwareCfgPlugin"));
    QVERIFY(KQ::ExtensionSystem::PluginManager::allObjects().contains(pPlugin.get()));
    auto *pMode = qobject_cast<FirmwareCfg::Internal::FirmwareCfgMode *>(modes()->mode(firmwareMode));
    QVERIFY(pMode);
    // The catalogue of the host's language is installed before the mode is made.
    QCOMPARE(pMode->displayName(), QStringLiteral("Firmware"));
    QCOMPARE(pMode->toolTip(), QStringLiteral("Zum Firmware-Modul wechseln"));
    QVERIFY(pPlugin->delayedInitialize());
    // Neither stage of initialization makes the page; that is left to the first entry.
    QCOMPARE(pooledPage(), nullptr);
}

void tst_FirmwareCfgPlugin::leavingBeforeTheFirstEntryDoesNothing()
{
    QSignalSpy added(Core::ModeManager::instance(), &Core::ModeManager::centerWidgetAdded);
    // Both switches are made in one turn, before the plug-in has reacted to either. The first
    // still creates the page and adds it, the second takes it out of the centre again, so one
    // added signal is expected.
    enter(firmwareMode);
    enter(otherMode);
    // Both changes are handled one turn later, in order; make sure the first one ran.
    QTRY_VERIFY(pooledPage());
    QTRY_VERIFY(!Core::ModeManager::existCenterWidget(centralId));
    QCOMPARE(added.count(), 1);
}

void tst_FirmwareCfgPlugin::firstEntryCreatesThePage()
{
    TreeBuildCounter counter;
    // Connected before the entry, because the counter has to reach the tree when the page is
    // pooled; later it would miss the first build.
    QObject::connect(KQ::ExtensionSystem::PluginManager::instance(),
        &KQ::ExtensionSystem::PluginManager::objectAdded, &counter, &TreeBuildCounter::watch);
    // A second refresh queued beside the first would have run by then.
    const auto settle = [] { QTest::qWait(20); };
    QSignalSpy added(Core::ModeManager::instance(), &Core::ModeManager::centerWidgetAdded);
    QSignalSpy activated(Core::ModeManager::instance(), &Core::ModeManager::centerWidgetActivated);

    enter(firmwareMode);
    // Still within the turn of the switch, so the entry is queued and no page can exist yet.
    QVERIFY(!pooledPage());
    QTRY_VERIFY(Core::ModeManager::existCenterWidget(centralId));
    FirmwareUpgrade *pPage = pooledPage();
    QVERIFY(pPage);
    QCOMPARE(Core::ModeManager::activeCenterWidget(), pPage);
    QCOMPARE(added.count(), 1);
    QCOMPARE(activated.count(), 1);
    QVERIFY(pPage->isVisible());
    // The page shows the host's active device, the second of the site, and built its tree once.
    QTRY_COMPARE(counter.nBuilds, 1);
    // The wait above ends the moment the count reaches 1 and would not notice a second build
    // shortly after. Hence the pause and the same comparison again.
    settle();
    QCOMPARE(counter.nBuilds, 1);
    QCOMPARE(pPage->findChild<QComboBox *>()->currentText(), QStringLiteral("Stage B"));
    QVERIFY(pPage->findChild<QTreeWidget *>()->topLevelItemCount() > 1);

    // A change to the mode while its centre widget is still there does not add it again.
    emit modes()->currentModeChanged(firmwareMode, firmwareMode);
    // The tree is refreshed, so the builds go from 1 to 2, while the centre widget was never taken
    // out and the added count stays at 1.
    QTRY_COMPARE(counter.nBuilds, 2);
    QCOMPARE(added.count(), 1);

    // A later entry adds the centre widget again (leaving removed it), reuses the page and
    // reads the host's devices anew.
    enter(otherMode);
    // Leaving and entering are queued together and handled in order: the first removes the widget,
    // the second adds it again. Added goes from 1 to 2, and the builds from 2 to 3, as the entry
    // alone rebuilds the tree.
    enter(firmwareMode);
    QTRY_COMPARE(counter.nBuilds, 3);
    settle();
    QCOMPARE(counter.nBuilds, 3);
    QCOMPARE(pooledPage(), pPage);
    QCOMPARE(added.count(), 2);
}

void tst_FirmwareCfgPlugin::leavingKeepsThePage()
{
    QSignalSpy removed(Core::ModeManager::instance(), &Core::ModeManager::centerWidgetRemoved);
    enter(firmwareMode);
    QTRY_VERIFY(Core::ModeManager::existCenterWidget(centralId));
    // A QPointer turns null when its object is deleted, so the check after leaving really tells
    // whether the page survived.
    QPointer<FirmwareUpgrade> pPage = pooledPage();
    // Checked while the page is shown, so that the opposite result after leaving cannot come from
    // a page that never listened.
    QVERIFY(listensToServerState(pPage));

    enter(otherMode);
    QTRY_COMPARE(removed.count(), 1);
    QVERIFY(!Core::ModeManager::existCenterWidget(centralId));
    QVERIFY(pPage);
    QCOMPARE(pooledPage(), pPage.data());
    // Deactivated: the page no longer follows the loader.
    QVERIFY(!listensToServerState(pPage));
}

// Collects what happens during aboutToShutdown as one list of names and compares it whole, so an
// event that is missing, doubled or out of order fails the case. The page goes before the mode,
// and the plug-in leaves the pool last.
void tst_FirmwareCfgPlugin::shutdownWhileShown()
{
    enter(firmwareMode);
    QTRY_VERIFY(Core::ModeManager::existCenterWidget(centralId));
    FirmwareUpgrade *pPage = pooledPage();
    // Fetched while the mode is registered, since the lookup gives nullptr after shutdown.
    NavigationBar::INavigationBarMode *pMode = modes()->mode(firmwareMode);

    QStringList events;
    // Declared after events and therefore destroyed before it, so no connection can write to a
    // list that is gone.
    QObject listener; // ends the connections with this function
    // Returns a slot that holds its own copy of the name but refers to the shared list; the name
    // passed in is a temporary and would not last.
    const auto record
        = [&events](const QString &event) { return [&events, event] { events.append(event); }; };
    connect(pPage, &QObject::destroyed, &listener, record(QStringLiteral("page deleted")));
    connect(pMode, &QObject::destroyed, &listener, record(QStringLiteral("mode deleted")));
    connect(modes(), &NavigationBar::NavigationBarModeManager::modeRemoved, &listener,
        record(QStringLiteral("mode removed")));
    // The signal is sent for pooled objects in general, so the two of interest are picked out by
    // their address.
    connect(KQ::ExtensionSystem::PluginManager::instance(),
        &KQ::ExtensionSystem::PluginManager::aboutToRemoveObject, &listener,
        [&events, pPage, this](QObject *pObject) {
            if (pObject == pPage)
                events.append(QStringLiteral("page unpooled"));
            else if (pObject == pPlugin.get())
                events.append(QStringLiteral("plug-in unpooled"));
        });

    // The list is compared right after this call with no turn of the event loop between, so each
    // step has to be done when it returns.
    QCOMPARE(int(pPlugin->aboutToShutdown()), 0);
    const QStringList expected {QStringLiteral("page unpooled"), QStringLiteral("page deleted"),
        QStringLiteral("mode removed"), QStringLiteral("mode deleted"), QStringLiteral("plug-in unpooled")};
    QCOMPARE(events, expected);
    QCOMPARE(modes()->mode(firmwareMode), nullptr);
    QVERIFY(!KQ::ExtensionSystem::PluginManager::allObjects().contains(pPlugin.get()));
    // Nothing makes the page again after shutdown.
    enter(otherMode);
    // Gives a reaction still queued its turn, so that the missing page is not merely one that has
    // yet to come.
    QCoreApplication::processEvents();
    QCOMPARE(pooledPage(), nullptr);

    // Reset here, so cleanup finds no plug-in and does not shut it down again.
    pPlugin.reset();
    QCOMPARE(FirmwareCfgPlugin::instance(), nullptr);
}

void tst_FirmwareCfgPlugin::shutdownDropsAQueuedEntry_data()
{
    QTest::addColumn<bool>("bShownBefore");
    QTest::newRow("first entry") << false;
    QTest::newRow("entry after leaving") << true;
}

void tst_FirmwareCfgPlugin::shutdownDropsAQueuedEntry()
{
    QFETCH(bool, bShownBefore);
    // The second row goes in and out once, waiting for each, so that the page already exists and
    // the queued entry would merely have to add it again.
    if (bShownBefore) {
        enter(firmwareMode);
        QTRY_VERIFY(Core::ModeManager::existCenterWidget(centralId));
        enter(otherMode);
        QTRY_VERIFY(!Core::ModeManager::existCenterWidget(centralId));
    }
    // The spies start after the earlier visit, whose signals are thereby not counted, and 0 is
    // right for both rows.
    QSignalSpy added(Core::ModeManager::instance(), &Core::ModeManager::centerWidgetAdded);
    QSignalSpy activated(Core::ModeManager::instance(), &Core::ModeManager::centerWidgetActivated);

    // The entry is signalled now and handled one turn later, after the host has shut the plug-in down.
    enter(firmwareMode);
    QCOMPARE(int(pPlugin->aboutToShutdown()), 0);
    // This is the turn in which the queued entry would have been handled.
    QCoreApplication::processEvents();

    QCOMPARE(pooledPage(), nullptr);
    QCOMPARE(added.count(), 0);
    QCOMPARE(activated.count(), 0);
    pPlugin.reset();
}

void tst_FirmwareCfgPlugin::translatorFailureOnlyWarns()
{
    // The plug-in from init has already loaded its catalogue, so it is taken down and a new one is
    // initialized after the language has changed.
    pPlugin->aboutToShutdown();
    pPlugin.reset();
    core.setLanguage(QStringLiteral("xx"));
    pPlugin = std::make_unique<FirmwareCfgPlugin>();
    // Must stand before the call that warns. It also makes the case fail if the warning does not
    // come.
    QTest::ignoreMessage(QtWarningMsg, "Load firmwarecfg Language failed!");
    // A language without a catalogue does not fail initialize: the mode is still registered and
    // shows its source texts.
    QVERIFY(pPlugin->initialize({}, nullptr));
    QCOMPARE(modes()->mode(firmwareMode)->toolTip(), QStringLiteral("Switch to Firmware module"));
}

QTEST_MAIN(tst_FirmwareCfgPlugin)
#include "tst_firmwarecfgplugin.moc"
