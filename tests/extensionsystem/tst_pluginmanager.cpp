#include <extensionsystem/iplugin.h>
#include <extensionsystem/plugininfo.h>
#include <extensionsystem/pluginmanager.h>
#include <utils/id.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

using KQ::ExtensionSystem::IPlugin;
using KQ::ExtensionSystem::PluginDependency;
using KQ::ExtensionSystem::PluginInfo;
using KQ::ExtensionSystem::PluginManager;
using KQ::Utils::Id;

namespace {

// A type of its own lets the pool be searched by class. Q_OBJECT gives it a separate meta-object,
// without which qobject_cast could not tell it from a plain QObject.
class Widgetish : public QObject
{
    Q_OBJECT
};

QStringList takeCalls()
{
    const QStringList calls = QCoreApplication::instance()->property("pluginCalls").toStringList();
    QCoreApplication::instance()->setProperty("pluginCalls", QStringList());
    return calls;
}

// Returns null when no plug-in has that name, which the tests also use to prove absence. The infos
// belong to the manager, so the result must not be used after it is gone.
PluginInfo *findPlugin(const PluginManager &manager, const QString &name)
{
    const QVector<PluginInfo *> infos = manager.plugins();
    for (PluginInfo *pInfo : infos) {
        if (pInfo->name() == name)
            return pInfo;
    }
    return nullptr;
}

} // namespace

class tst_PluginManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void readsMetadata();
    void refusesPlugins_data();
    void refusesPlugins();
    void loadsAndShutsDownInOrder();
    void versions_data();
    void versions();
    void objectPool();
    void forgetsDestroyedObjects();
    void poolReadFromHelperThread();

private:
    void loadTestPlugins(PluginManager &manager);
};

void tst_PluginManager::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_PluginManager::init()
{
    // Not every test empties the record, so calls left by an earlier one would otherwise show up
    // in the next comparison.
    takeCalls();
}

void tst_PluginManager::loadTestPlugins(PluginManager &manager)
{
    manager.setPluginPaths({QStringLiteral(TEST_PLUGIN_DIR)});
    // Every refused plug-in says why in the log, once.
    const int nRefused = 9;
    // Each ignoreMessage call covers one warning, and a test fails if an expected warning never
    // comes. The number must therefore match the refused modules, which are the nine rows of
    // refusesPlugins_data; a new refused module needs both changed.
    for (int i = 0; i < nRefused; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Plugin .* refused: ")));
    manager.loadPlugins();
}

void tst_PluginManager::readsMetadata()
{
    PluginManager manager;
    loadTestPlugins(manager);

    const PluginInfo *pProvider = findPlugin(manager, QStringLiteral("provider"));
    QVERIFY(pProvider);
    QCOMPARE(pProvider->version(), QStringLiteral("1.2.0"));
    QCOMPARE(pProvider->compatVersion(), QStringLiteral("1.0.0"));
    QCOMPARE(pProvider->category(), QStringLiteral("Tests"));
    QCOMPARE(pProvider->description(), QStringLiteral("Provides what the consumer needs."));
    QCOMPARE(pProvider->vendor(), QStringLiteral("Velmorra"));
    QCOMPARE(
        pProvider->license(), QStringList({QStringLiteral("First line"), QStringLiteral("Second line")}));
    QVERIFY(pProvider->required());
    // Dependency versions are kept as written: "2.0" is not filled up to "2.0.0".
    const QVector<PluginDependency> expected {{QStringLiteral("core"), QStringLiteral("2.0.0")},
        {QStringLiteral("navigationbar"), QStringLiteral("2.0")}};
    QCOMPARE(pProvider->dependencies(), expected);
    QVERIFY(pProvider->filePath().startsWith(QStringLiteral(TEST_PLUGIN_DIR)));
    // Running is reached as soon as loading returns, although the delayed initialization still
    // waits for the event loop.
    QCOMPARE(pProvider->state(), PluginInfo::Running);
    QVERIFY(!pProvider->hasError());

    // A compat version that is not given is the version itself.
    const PluginInfo *pConsumer = findPlugin(manager, QStringLiteral("consumer"));
    QVERIFY(pConsumer);
    QCOMPARE(pConsumer->compatVersion(), QStringLiteral("1.0.0"));
    QVERIFY(!pConsumer->required());

    // A module with another interface id is not a plug-in of this host; the host's own
    // plug-ins are no modules.
    QVERIFY(!findPlugin(manager, QStringLiteral("foreign")));
    QVERIFY(!findPlugin(manager, QStringLiteral("core")));
    // Eleven is the nine refused plug-ins plus provider and consumer. Refused ones stay listed so
    // that their errors can be read.
    QCOMPARE(manager.plugins().size(), 11);
}

void tst_PluginManager::refusesPlugins_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    // Tells whether a plug-in object exists despite the error. It is true where the refusal comes
    // at initialization, after the module was loaded.
    QTest::addColumn<bool>("loaded");

    QTest::newRow("missing dependency")
        << QStringLiteral("orphan") << QStringLiteral("dependency missing(1.0.0) is not present") << false;
    // The provider is version 1.2.0 with compat version 1.0.0. A request for 2.0.0 lies above that
    // range, and the 0.9.0 of the next row lies below it.
    QTest::newRow("dependency too old")
        << QStringLiteral("newer")
        << QStringLiteral("dependency provider(2.0.0) is not compatible: version 1.2.0 is present") << false;
    QTest::newRow("dependency too new")
        << QStringLiteral("older") << QStringLiteral("provider(0.9.0) is not compatible") << false;
    // The error of the refused dependency is carried along as the reason, so the root cause can be
    // read from the dependent plug-in.
    QTest::newRow("dependency refused")
        << QStringLiteral("needsorphan")
        << QStringLiteral("dependency failed to load: orphan(1.0.0)\nReason: Cannot load plugin because "
                          "dependency missing(1.0.0)")
        << false;
    QTest::newRow("cycle, first")
        << QStringLiteral("cyclea")
        << QStringLiteral("Circular dependency detected: cyclea(1.0.0) -> cycleb(1.0.0) -> cyclea(1.0.0)")
        << false;
    QTest::newRow("cycle, second") << QStringLiteral("cycleb")
                                   << QStringLiteral("Circular dependency detected") << false;
    QTest::newRow("invalid version") << QStringLiteral("badversion")
                                     << QStringLiteral("invalid \"Version\" \"two\"") << false;
    QTest::newRow("initialize fails")
        << QStringLiteral("failing") << QStringLiteral("Plugin initialization failed: no device link")
        << true;
    // The module is loaded, but its own initialize is never called because the plug-in it depends
    // on has already failed.
    QTest::newRow("dependency failed to initialize")
        << QStringLiteral("afterfailing") << QStringLiteral("dependency failed to load: failing(1.0.0)")
        << true;
}

void tst_PluginManager::refusesPlugins()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    QFETCH(bool, loaded);

    PluginManager manager;
    loadTestPlugins(manager);
    const PluginInfo *pInfo = findPlugin(manager, name);
    QVERIFY(pInfo);
    QVERIFY(pInfo->hasError());
    // The rows may give just a part of the message, so a substring is enough. On failure the full
    // text is printed.
    QVERIFY2(pInfo->errorString().contains(error), qPrintable(pInfo->errorString()));
    QCOMPARE(pInfo->plugin() != nullptr, loaded);
    // Relies on the order of the state values: whatever comes before Initialized counts as not
    // initialized.
    QVERIFY(pInfo->state() < PluginInfo::Initialized);
    QVERIFY(!PluginManager::getObjectById(Id(name)));

    const QStringList calls = takeCalls();
    QVERIFY(!calls.contains(name + QStringLiteral(":extensionsInitialized")));
    // Of the refused plug-ins, "failing" alone gets as far as initialize; the others are stopped
    // before that call.
    QCOMPARE(calls.contains(name + QStringLiteral(":initialize")), name == QLatin1String("failing"));
}

void tst_PluginManager::loadsAndShutsDownInOrder()
{
    PluginManager manager;
    // The spy must exist before loading, or a signal sent too early would go unnoticed and the
    // count of 0 below would prove nothing.
    QSignalSpy done(&manager, &PluginManager::initializationDone);
    loadTestPlugins(manager);

    // The consumer's file sorts first, but the plug-in it depends on starts first.
    QCOMPARE(takeCalls(),
        QStringList({QStringLiteral("failing:initialize"), QStringLiteral("provider:initialize"),
            QStringLiteral("consumer:initialize"), QStringLiteral("consumer:extensionsInitialized"),
            QStringLiteral("provider:extensionsInitialized")}));
    QCOMPARE(done.count(), 0);
    // The first check shows that loading does not finish the job itself. This one runs the event
    // loop until the signal arrives, and the delayed calls have been made by then.
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(takeCalls(),
        QStringList(
            {QStringLiteral("consumer:delayedInitialize"), QStringLiteral("provider:delayedInitialize")}));

    const PluginInfo *pProvider = findPlugin(manager, QStringLiteral("provider"));
    QVERIFY(pProvider && pProvider->plugin());
    QCOMPARE(PluginManager::getObjectById(Id("provider")), pProvider->plugin());
    // Two are left because "failing" never added itself and "afterfailing" was never initialized.
    QCOMPARE(PluginManager::getObjects<IPlugin>().size(), 2);

    // The consumer finishes its shutdown one event-loop turn later; nothing is deleted before.
    manager.shutdown();
    // Dependents are told first, so the consumer can still use the provider. Both get
    // aboutToShutdown before the wait for the consumer's signal, and deletion follows in reverse
    // order of dependency. The two failed plug-ins were loaded, so they are deleted too, but they
    // get no aboutToShutdown.
    QCOMPARE(takeCalls(),
        QStringList({QStringLiteral("consumer:aboutToShutdown"), QStringLiteral("provider:aboutToShutdown"),
            QStringLiteral("consumer:shutdownFinished"), QStringLiteral("consumer:delete"),
            QStringLiteral("provider:delete"), QStringLiteral("afterfailing:delete"),
            QStringLiteral("failing:delete")}));
    // The info outlives its plug-in object: the pointer becomes null and the state stays readable.
    QVERIFY(!pProvider->plugin());
    QCOMPARE(pProvider->state(), PluginInfo::Deleted);
    QVERIFY(PluginManager::getObjects<IPlugin>().isEmpty());

    // A repeated shutdown must do nothing, since the plug-ins are already deleted.
    manager.shutdown();
    QVERIFY(takeCalls().isEmpty());
}

void tst_PluginManager::versions_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("compatVersion");
    QTest::addColumn<QString>("required");
    QTest::addColumn<bool>("provides");

    QTest::newRow("same") << QStringLiteral("2.0.0") << QStringLiteral("2.0.0") << QStringLiteral("2.0.0")
                          << true;
    // Missing parts count as zero, so "2" equals "2.0.0".
    QTest::newRow("trailing zeros") << QStringLiteral("2.0.0") << QStringLiteral("2.0.0")
                                    << QStringLiteral("2") << true;
    QTest::newRow("between compat and version")
        << QStringLiteral("1.4.2") << QStringLiteral("1.0.0") << QStringLiteral("1.3.9") << true;
    // As text, "1.10.0" would sort before "1.9.0"; as numbers, 10 is above 9 and the request is
    // met.
    QTest::newRow("parts compare as numbers")
        << QStringLiteral("1.10.0") << QStringLiteral("1.2.0") << QStringLiteral("1.9.0") << true;
    QTest::newRow("required newer") << QStringLiteral("1.10.0") << QStringLiteral("1.2.0")
                                    << QStringLiteral("1.10.1") << false;
    // 1.1.99 is below 1.2.0 because the second part decides before the third is looked at.
    QTest::newRow("required below compat")
        << QStringLiteral("1.10.0") << QStringLiteral("1.2.0") << QStringLiteral("1.1.99") << false;
}

void tst_PluginManager::versions()
{
    QFETCH(QString, version);
    QFETCH(QString, compatVersion);
    QFETCH(QString, required);
    QFETCH(bool, provides);

    // A version provides what is required when compatVersion <= required <= version, both ends
    // included. For 1.4.2 with compat 1.0.0, a required 1.3.9 passes both comparisons; for 1.10.0,
    // a required 1.10.1 fails the first.
    const bool bProvides = PluginInfo::versionCompare(version, required) >= 0
        && PluginInfo::versionCompare(required, compatVersion) >= 0;
    QCOMPARE(bProvides, provides);
    QVERIFY(PluginInfo::isValidVersion(version));
    QVERIFY(!PluginInfo::isValidVersion(version + QStringLiteral("-beta")));
    QVERIFY(!PluginInfo::isValidVersion(QLatin1Char(' ') + version));
}

void tst_PluginManager::objectPool()
{
    PluginManager *pManager = PluginManager::instance();
    QSignalSpy added(pManager, &PluginManager::objectAdded);
    QSignalSpy removing(pManager, &PluginManager::aboutToRemoveObject);

    QObject plain;
    Widgetish first;
    Widgetish second;
    QObject named;
    named.setProperty("id", QVariant::fromValue(Id("FirmwareCfg.Central")));
    QObject textual;
    // Same text as the id of "named", but stored as a string. It is added earlier, so a lookup
    // that also accepted strings would find this object first.
    textual.setProperty("id", QStringLiteral("FirmwareCfg.Central"));

    // The casts give the list one element type. The order matters for the checks below: "first"
    // precedes "second", and "textual" precedes "named".
    for (QObject *pObject :
        {static_cast<QObject *>(&plain), static_cast<QObject *>(&first), static_cast<QObject *>(&textual),
            static_cast<QObject *>(&named), static_cast<QObject *>(&second)})
        PluginManager::addObject(pObject);
    QCOMPARE(added.count(), 5);
    QCOMPARE(added.at(1).at(0).value<QObject *>(), &first);

    // The expectation has to be set before the call that logs. Adding twice or adding null warns
    // and changes neither the pool nor the signal count.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("already in the pool")));
    PluginManager::addObject(&first);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no object")));
    PluginManager::addObject(nullptr);
    QCOMPARE(PluginManager::allObjects().size(), 5);
    QCOMPARE(added.count(), 5);

    QCOMPARE(PluginManager::getObject<Widgetish>(), &first);
    // Objects come back in the order they were added, and getObject returns the earliest match.
    QCOMPARE(PluginManager::getObjects<Widgetish>(), QList<Widgetish *>({&first, &second}));
    QCOMPARE(PluginManager::getObjectById(Id("FirmwareCfg.Central")), &named);
    QVERIFY(!PluginManager::getObjectById(Id("Firmwarecfg")));

    PluginManager::removeObject(&first);
    QCOMPARE(removing.count(), 1);
    QCOMPARE(removing.at(0).at(0).value<QObject *>(), &first);
    QCOMPARE(PluginManager::getObject<Widgetish>(), &second);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not in the pool")));
    PluginManager::removeObject(&first);
    // Removing an object that is not in the pool sends no second signal.
    QCOMPARE(removing.count(), 1);

    // These objects live on the stack, so they must leave the pool before the function ends and
    // destroys them.
    for (QObject *pObject : {static_cast<QObject *>(&plain), static_cast<QObject *>(&textual),
             static_cast<QObject *>(&named), static_cast<QObject *>(&second)})
        PluginManager::removeObject(pObject);
    QVERIFY(PluginManager::allObjects().isEmpty());
}

void tst_PluginManager::forgetsDestroyedObjects()
{
    auto *pObject = new Widgetish;
    pObject->setObjectName(QStringLiteral("page"));
    PluginManager::addObject(pObject);
    // A plain string has to match the whole message, so this also checks that the object's name is
    // given.
    QTest::ignoreMessage(QtWarningMsg, "An object was destroyed while still in the object pool: page");
    delete pObject;
    QVERIFY(PluginManager::allObjects().isEmpty());
    QVERIFY(!PluginManager::getObject<Widgetish>());

    // A removed object is no longer watched.
    Widgetish kept;
    PluginManager::addObject(&kept);
    PluginManager::removeObject(&kept);
}

// The lookups' results are ignored, because the pool's content changes all the time. What counts
// is that reading and writing at once neither crashes nor hangs.
void tst_PluginManager::poolReadFromHelperThread()
{
    // Both values are shared between the two threads and therefore atomic. They are declared
    // before the thread object, so they outlive it.
    std::atomic<bool> bStop {false};
    std::atomic<int> nReads {0};
    QScopedPointer<QThread> pReader(QThread::create([&] {
        while (!bStop) {
            PluginManager::getObjectById(Id("FirmwareCfg.Central"));
            PluginManager::getObjects<Widgetish>();
            ++nReads;
        }
    }));
    pReader->start();
    // Waits until the reader has finished at least one pass, so the changes below really overlap
    // with reading.
    QTRY_VERIFY(nReads > 0);

    // Enough growing and shrinking that the pool's storage moves while the reader walks it.
    std::vector<std::unique_ptr<Widgetish>> objects;
    for (int i = 0; i < 200; ++i) {
        // The pool is given plain pointers. Holding each object through a unique_ptr keeps its
        // address fixed while the vector grows.
        objects.push_back(std::make_unique<Widgetish>());
        objects.back()->setProperty("id", QVariant::fromValue(Id("FirmwareCfg.Central")));
    }
    // The pool goes from 0 to 200 objects and back in each round, which makes 10,000 additions and
    // as many removals. The objects themselves stay alive until the reader has stopped.
    for (int nRound = 0; nRound < 50; ++nRound) {
        for (const auto &object : objects)
            PluginManager::addObject(object.get());
        for (const auto &object : objects)
            PluginManager::removeObject(object.get());
    }
    bStop = true;
    // wait returns false after five seconds, so a reader stuck on a lock fails the test instead of
    // blocking it forever.
    QVERIFY(pReader->wait(5000));
    QVERIFY(PluginManager::allObjects().isEmpty());
}

// Creates a QCoreApplication without a GUI. The tests need it for the property that holds the
// recorded calls and for the event loop behind the delayed steps.
QTEST_GUILESS_MAIN(tst_PluginManager)
#include "tst_pluginmanager.moc"
