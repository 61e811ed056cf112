// One plug-in for the plug-in manager's tests, built once per folder with that folder's metadata.
// It writes every call it receives to the application property "pluginCalls", where the test
// reads the order back.

#include <extensionsystem/iplugin.h>
#include <utils/id.h>

#include <QCoreApplication>
#include <QTimer>
#include <QVariant>

namespace {

const QString PluginName = QStringLiteral(TESTPLUGIN_NAME);

void record(const QString &call)
{
    // The property is unset at the first call, and an invalid variant converts to an empty list,
    // so no setup is needed. The list read here is a copy and must be stored again after the
    // append.
    QStringList calls = qApp->property("pluginCalls").toStringList();
    calls << PluginName + QLatin1Char(':') + call;
    qApp->setProperty("pluginCalls", calls);
}

} // namespace

class TestPlugin : public KQ::ExtensionSystem::IPlugin
{
    Q_OBJECT
#ifdef TESTPLUGIN_FOREIGN_IID
    Q_PLUGIN_METADATA(IID "Velmorra.OtherPlugin" FILE "testplugin.json")
#else
    Q_PLUGIN_METADATA(IID "Velmorra.ZephonPlugin" FILE "testplugin.json")
#endif

public:
    TestPlugin()
    {
        setObjectName(PluginName);
        // The id is stored as an Id value, not as text, because the tests look the plug-in up in
        // the pool with an Id built from the same name.
        setProperty("id", QVariant::fromValue(KQ::Utils::Id(PluginName)));
    }
    ~TestPlugin() override
    {
        record(QStringLiteral("delete"));
    }

    bool initialize(const QStringList &arguments, QString *errorString) override
    {
        Q_UNUSED(arguments)
        record(QStringLiteral("initialize"));
        // This instance returns before addObject, so it never enters the object pool and has
        // nothing to take out of it.
        if (PluginName == QLatin1String("failing")) {
            *errorString = QStringLiteral("no device link");
            return false;
        }
        addObject(this);
        return true;
    }

    void extensionsInitialized() override
    {
        record(QStringLiteral("extensionsInitialized"));
    }

    bool delayedInitialize() override
    {
        record(QStringLiteral("delayedInitialize"));
        return true;
    }

    ShutdownFlag aboutToShutdown() override
    {
        record(QStringLiteral("aboutToShutdown"));
        removeObject(this);
        if (PluginName != QLatin1String("consumer"))
            return SynchronousShutdown;
        // The zero timer fires from the event loop, so the manager has already received
        // AsynchronousShutdown when the signal arrives. With this as context, the call is dropped
        // if the plug-in dies first.
        QTimer::singleShot(0, this, [this] {
            record(QStringLiteral("shutdownFinished"));
            emit asynchronousShutdownFinished();
        });
        return AsynchronousShutdown;
    }
};

#include "testplugin.moc"
