/*
 * Tests how ModeManager finds centre pages by id in the plugin manager's object pool, and how it
 * adds, activates and removes them. ModeManager is one shared instance for all tests, so each test
 * has to leave it without pages, which PooledPage does in its destructor. The signals are counted
 * with spies, and one test receives them through a queued connection.
 */
#include <core/modemanager.h>
#include <extensionsystem/pluginmanager.h>
#include <widgets/icenterwidget.h>

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using Core::ModeManager;
using KQ::ExtensionSystem::PluginManager;
using KQ::Utils::Id;
using Zephon::Widgets::ICenterWidget;

class tst_ModeManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void addActivateRemoveThroughThePool();
    void unknownIdIsRefused_data();
    void unknownIdIsRefused();
    void deletedPageDropsOut();
    void signalsTravelQueued();
};

namespace {
// The expected warnings below spell this id out, so changing it means changing them too.
const Id centralId("FirmwareCfg.Central");

// A page in the object pool for as long as the fixture lives.
struct PooledPage
{
    explicit PooledPage(const Id &id)
        : pPage(std::make_unique<ICenterWidget>(id))
    {
        PluginManager::addObject(pPage.get());
    }
    ~PooledPage()
    {
        // The page leaves ModeManager first, then the pool, and is deleted last, when the member
        // is destroyed. A page that was not added is no problem, as removeCenterWidget() then just
        // returns false.
        ModeManager::removeCenterWidget(pPage->id());
        PluginManager::removeObject(pPage.get());
    }
    std::unique_ptr<ICenterWidget> pPage;
};
} // namespace

void tst_ModeManager::addActivateRemoveThroughThePool()
{
    // A second page in the pool shows that the lookup goes by id and does not take whichever page
    // it meets first.
    PooledPage other(Id("DeviceOverview.Central"));
    PooledPage firmware(centralId);
    ModeManager *pManager = ModeManager::instance();
    QSignalSpy added(pManager, &ModeManager::centerWidgetAdded);
    QSignalSpy activated(pManager, &ModeManager::centerWidgetActivated);
    QSignalSpy removed(pManager, &ModeManager::centerWidgetRemoved);

    QVERIFY(!ModeManager::existCenterWidget(centralId));
    QVERIFY(ModeManager::addCenterWidget(centralId));
    // Adding or activating a page again succeeds but emits nothing, which is why the spies count
    // one signal each for two calls.
    QVERIFY(ModeManager::addCenterWidget(centralId));
    QVERIFY(ModeManager::existCenterWidget(centralId));
    QCOMPARE(ModeManager::centerWidget(centralId), firmware.pPage.get());
    QVERIFY(ModeManager::setActivateCenterWidget(centralId));
    QVERIFY(ModeManager::setActivateCenterWidget(centralId));
    QCOMPARE(ModeManager::activeCenterWidget(), firmware.pPage.get());
    QVERIFY(ModeManager::removeCenterWidget(centralId));

    QCOMPARE(added.count(), 1);
    QCOMPARE(added.at(0).at(0).value<ICenterWidget *>(), firmware.pPage.get());
    QCOMPARE(activated.count(), 1);
    QCOMPARE(removed.count(), 1);
    QVERIFY(!ModeManager::existCenterWidget(centralId));
    // Removing the active page also clears the active one, without a separate call.
    QVERIFY(!ModeManager::activeCenterWidget());
    QVERIFY(!ModeManager::removeCenterWidget(centralId));
    // Leaving and entering the mode again adds the same page again.
    QVERIFY(ModeManager::addCenterWidget(centralId));
    QCOMPARE(added.count(), 2);
}

void tst_ModeManager::unknownIdIsRefused_data()
{
    QTest::addColumn<bool>("bPageExists");
    QTest::addColumn<bool>("bPooled");

    QTest::newRow("no page at all") << false << false;
    QTest::newRow("page not in the pool") << true << false;
    QTest::newRow("pooled page with another id") << true << true;
}

void tst_ModeManager::unknownIdIsRefused()
{
    QFETCH(bool, bPageExists);
    QFETCH(bool, bPooled);

    // The pooled page gets another id, because with centralId it would be found and the row would
    // test nothing.
    const Id pageId = bPooled ? Id("Other.Central") : centralId;
    std::unique_ptr<ICenterWidget> pPage(bPageExists ? new ICenterWidget(pageId) : nullptr);
    if (bPooled) {
        PluginManager::addObject(pPage.get());
    }
    QSignalSpy added(ModeManager::instance(), &ModeManager::centerWidgetAdded);

    // Each warning is announced before the call that causes it, and the test fails if it does not
    // come.
    QTest::ignoreMessage(
        QtWarningMsg, "No centre widget with the id Id(\"FirmwareCfg.Central\") in the object pool");
    QVERIFY(!ModeManager::addCenterWidget(centralId));
    QTest::ignoreMessage(
        QtWarningMsg, "No centre widget to activate with the id Id(\"FirmwareCfg.Central\")");
    QVERIFY(!ModeManager::setActivateCenterWidget(centralId));

    QCOMPARE(added.count(), 0);
    QVERIFY(!ModeManager::existCenterWidget(centralId));
    if (bPooled) {
        // The pool is given a plain pointer, so the page is taken out before pPage deletes it.
        PluginManager::removeObject(pPage.get());
    }
}

void tst_ModeManager::deletedPageDropsOut()
{
    auto pPage = std::make_unique<ICenterWidget>(centralId);
    PluginManager::addObject(pPage.get());
    QVERIFY(ModeManager::addCenterWidget(centralId));
    QVERIFY(ModeManager::setActivateCenterWidget(centralId));

    // The page is deleted without being removed from ModeManager, which must notice this and
    // return null, not a pointer to a deleted page.
    pPage.reset();

    QVERIFY(!ModeManager::existCenterWidget(centralId));
    QVERIFY(!ModeManager::centerWidget(centralId));
    QVERIFY(!ModeManager::activeCenterWidget());
}

void tst_ModeManager::signalsTravelQueued()
{
    PooledPage firmware(centralId);
    QList<ICenterWidget *> received;
    // A queued connection copies the argument into an event, so this works only if the meta-object
    // system knows the pointer type.
    connect(
        ModeManager::instance(), &ModeManager::centerWidgetActivated, this,
        [&received](ICenterWidget *pWidget) { received.append(pWidget); }, Qt::QueuedConnection);

    ModeManager::addCenterWidget(centralId);
    ModeManager::setActivateCenterWidget(centralId);

    // The lambda runs once events are processed, which QTRY_COMPARE does while it waits; a plain
    // QCOMPARE would still see an empty list.
    QTRY_COMPARE(received, QList<ICenterWidget *>({firmware.pPage.get()}));
    // The lambda refers to the local list, while its context object, the test, outlives this
    // function. Without the disconnect a later activation would write to a list that is gone.
    disconnect(ModeManager::instance(), nullptr, this, nullptr);
}

QTEST_MAIN(tst_ModeManager)
#include "tst_modemanager.moc"
