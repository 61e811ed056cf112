/*
 * Pins down how the mode manager registers, orders, activates and drops modes, and which signals
 * go with each step. The tests own the modes through unique_ptr and lend raw pointers to the
 * manager. Since the manager is declared first, the modes are destroyed before it, so a test
 * removes its modes at the end to avoid the early deletion warning that deletedModeDropsOut()
 * provokes on purpose.
 */
#include <core/isettingcfgmode.h>
#include <core/settingcfgmodemanager.h>

#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using KQ::Utils::Id;
using NavigationBar::INavigationBarMode;
using NavigationBar::NavigationBarModeManager;

class tst_NavigationBarModeManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void activateSignalsNewAndPrevious();
    void activateUnknownOrSameModeSignalsNothing();
    void removingCurrentModeClearsIt();
    void addRefusesNullDuplicatesAndTakenIds();
    void modesAreOrderedByPriority();
    void deletedModeDropsOut();
    void settingManagerIsOneSharedManager();
    void currentModeChangedTravelsQueued();
};

namespace {
// The caller owns the result and has to keep it alive for as long as a manager holds its pointer.
std::unique_ptr<SettingCfg::ISettingCfgMode> makeMode(const char *id, int nPriority = 0)
{
    auto pMode = std::make_unique<SettingCfg::ISettingCfgMode>();
    pMode->setId(Id(id));
    pMode->setPriority(nPriority);
    return pMode;
}

// Unpacks one recorded currentModeChanged emission as the new id, then the previous one.
// QVariant::value() yields a default Id if the stored type does not convert, so a wrong type would
// look like an empty id.
QPair<Id, Id> idsOf(const QList<QVariant> &arguments)
{
    return {arguments.at(0).value<Id>(), arguments.at(1).value<Id>()};
}
} // namespace

void tst_NavigationBarModeManager::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_NavigationBarModeManager::activateSignalsNewAndPrevious()
{
    NavigationBarModeManager manager;
    auto pDevice = makeMode("DeviceOverview");
    auto pFirmware = makeMode("Firmwarecfg");
    QSignalSpy added(&manager, &NavigationBarModeManager::modeAdded);
    manager.addMode(pDevice.get());
    manager.addMode(pFirmware.get());
    QSignalSpy changed(&manager, &NavigationBarModeManager::currentModeChanged);

    QVERIFY(manager.activateMode(Id("DeviceOverview")));
    QVERIFY(manager.activateMode(Id("Firmwarecfg")));

    QCOMPARE(added.count(), 2);
    QCOMPARE(added.at(1).at(0).value<INavigationBarMode *>(), pFirmware.get());
    QCOMPARE(changed.count(), 2);
    // Nothing was current before the first activation, so the previous id is the empty one.
    QCOMPARE(idsOf(changed.at(0)), qMakePair(Id("DeviceOverview"), Id()));
    QCOMPARE(idsOf(changed.at(1)), qMakePair(Id("Firmwarecfg"), Id("DeviceOverview")));
    QCOMPARE(manager.currentMode(), Id("Firmwarecfg"));
    manager.removeMode(pDevice.get());
    manager.removeMode(pFirmware.get());
}

void tst_NavigationBarModeManager::activateUnknownOrSameModeSignalsNothing()
{
    NavigationBarModeManager manager;
    auto pFirmware = makeMode("Firmwarecfg");
    manager.addMode(pFirmware.get());
    QVERIFY(manager.activateMode(Id("Firmwarecfg")));
    // Attached after the first activation, so that its signal is not counted.
    QSignalSpy changed(&manager, &NavigationBarModeManager::currentModeChanged);

    // Activating the mode that is already current still counts as success; it just sends no
    // signal.
    QVERIFY(manager.activateMode(Id("Firmwarecfg")));
    // An expected message has to be announced before the call that prints it, and the test fails
    // if it never appears.
    QTest::ignoreMessage(QtWarningMsg, "No mode to activate with the id Id(\"Nowhere\")");
    QVERIFY(!manager.activateMode(Id("Nowhere")));

    QCOMPARE(changed.count(), 0);
    QCOMPARE(manager.currentMode(), Id("Firmwarecfg"));
    manager.removeMode(pFirmware.get());
}

void tst_NavigationBarModeManager::removingCurrentModeClearsIt()
{
    NavigationBarModeManager manager;
    auto pFirmware = makeMode("Firmwarecfg");
    manager.addMode(pFirmware.get());
    manager.activateMode(Id("Firmwarecfg"));
    QSignalSpy removed(&manager, &NavigationBarModeManager::modeRemoved);
    QSignalSpy changed(&manager, &NavigationBarModeManager::currentModeChanged);

    manager.removeMode(pFirmware.get());

    QCOMPARE(removed.count(), 1);
    QCOMPARE(changed.count(), 1);
    // Removing the current mode is reported as a change to the empty id, with the removed mode as
    // the previous one.
    QCOMPARE(idsOf(changed.at(0)), qMakePair(Id(), Id("Firmwarecfg")));
    QVERIFY(!manager.currentMode().isValid());
    QVERIFY(manager.modes().isEmpty());
    QVERIFY(!manager.mode(Id("Firmwarecfg")));
}

void tst_NavigationBarModeManager::addRefusesNullDuplicatesAndTakenIds()
{
    NavigationBarModeManager manager;
    auto pFirmware = makeMode("Firmwarecfg");
    // A different object with the same id, to tell a taken id from a pointer added twice.
    auto pImpostor = makeMode("Firmwarecfg");
    auto pNameless = makeMode("");
    manager.addMode(pFirmware.get());
    QSignalSpy added(&manager, &NavigationBarModeManager::modeAdded);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Mode not added: null")));
    manager.addMode(nullptr);
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^Mode not added: null or already")));
    manager.addMode(pFirmware.get());
    QTest::ignoreMessage(QtWarningMsg, "Mode not added: its id is empty or taken Id(\"Firmwarecfg\")");
    manager.addMode(pImpostor.get());
    QTest::ignoreMessage(QtWarningMsg, "Mode not added: its id is empty or taken Id(\"\")");
    manager.addMode(pNameless.get());
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^Mode not removed: it was not added")));
    // The impostor carries a registered id but was itself refused. Removal therefore has to go by
    // pointer: going by id would drop pFirmware, which the checks below still expect to find.
    manager.removeMode(pImpostor.get());

    QCOMPARE(added.count(), 0);
    QCOMPARE(manager.modes(), QList<INavigationBarMode *>({pFirmware.get()}));
    QCOMPARE(manager.mode(Id("Firmwarecfg")), pFirmware.get());
    manager.removeMode(pFirmware.get());
}

void tst_NavigationBarModeManager::modesAreOrderedByPriority()
{
    NavigationBarModeManager manager;
    auto pLow = makeMode("Low", 10);
    auto pFirstHigh = makeMode("FirstHigh", 592);
    auto pSecondHigh = makeMode("SecondHigh", 592);
    manager.addMode(pLow.get());
    manager.addMode(pFirstHigh.get());
    manager.addMode(pSecondHigh.get());

    // Higher priorities come first and equal ones keep the order in which they were added: 10,
    // 592, 592 gives FirstHigh, SecondHigh, Low.
    QCOMPARE(manager.modes(), QList<INavigationBarMode *>({pFirstHigh.get(), pSecondHigh.get(), pLow.get()}));
    // A priority changed after registration has to count too: going from 10 to 1000 moves Low from
    // last place to first.
    pLow->setPriority(1000);
    QCOMPARE(manager.modes().first(), pLow.get());
    // The loop relies on modes() giving a list that removeMode() does not alter; walking the
    // manager's live list while removing from it would invalidate the iteration.
    for (INavigationBarMode *pMode : manager.modes()) {
        manager.removeMode(pMode);
    }
}

void tst_NavigationBarModeManager::deletedModeDropsOut()
{
    NavigationBarModeManager manager;
    auto pFirmware = makeMode("Firmwarecfg");
    auto pOther = makeMode("Other");
    manager.addMode(pFirmware.get());
    manager.addMode(pOther.get());
    manager.activateMode(Id("Firmwarecfg"));

    QTest::ignoreMessage(QtWarningMsg, "A mode was deleted before it was removed from its manager");
    // Deletes a mode that is both registered and current. The manager has to forget the pointer
    // and clear the current id by itself, and still be able to activate the remaining mode.
    pFirmware.reset();

    QCOMPARE(manager.modes(), QList<INavigationBarMode *>({pOther.get()}));
    QVERIFY(!manager.currentMode().isValid());
    QVERIFY(manager.activateMode(Id("Other")));
    manager.removeMode(pOther.get());
}

void tst_NavigationBarModeManager::settingManagerIsOneSharedManager()
{
    SettingCfg::SettingCfgModeManager *pManager = SettingCfg::SettingCfgModeManager::instance();
    QVERIFY(pManager);
    QCOMPARE(SettingCfg::SettingCfgModeManager::instance(), pManager);
    // The shared manager is also a NavigationBarModeManager, so the behaviour tested above is
    // available through it.
    QVERIFY(qobject_cast<NavigationBarModeManager *>(pManager));
}

void tst_NavigationBarModeManager::currentModeChangedTravelsQueued()
{
    NavigationBarModeManager manager;
    auto pFirmware = makeMode("Firmwarecfg");
    manager.addMode(pFirmware.get());
    QList<QPair<Id, Id>> received;
    // A queued connection stores copies of the arguments in an event, so this also checks that Id
    // can travel through Qt's meta-type system.
    connect(
        &manager, &NavigationBarModeManager::currentModeChanged, this,
        [&received](const Id &newMode, const Id &previous) {
            received.append({newMode, previous});
        },
        Qt::QueuedConnection);

    manager.activateMode(Id("Firmwarecfg"));

    // Nothing arrives before the event loop runs, which QTRY_COMPARE makes happen while it waits.
    QVERIFY(received.isEmpty());
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.first(), qMakePair(Id("Firmwarecfg"), Id()));
    manager.removeMode(pFirmware.get());
}

QTEST_MAIN(tst_NavigationBarModeManager)
#include "tst_navigationbarmodemanager.moc"
