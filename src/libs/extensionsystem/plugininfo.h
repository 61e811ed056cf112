#pragma once

#include "extensionsystem_global.h"
#include "iplugin.h"
#include "plugindependency.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

QT_BEGIN_NAMESPACE
class QJsonObject;
class QPluginLoader;
QT_END_NAMESPACE

namespace KQ {
namespace ExtensionSystem {

class PluginManager;

/**
 * What the plug-in manager knows about one plug-in module: its metadata, read without
 * loading the module's code, where it stands in its life cycle, and why it failed if it did.
 */
class EXTENSIONSYSTEM_EXPORT PluginInfo
{
    Q_DECLARE_TR_FUNCTIONS(KQ::ExtensionSystem::PluginInfo)

public:
    enum State { Invalid, Read, Resolved, Loaded, Initialized, Running, Stopped, Deleted };

    ~PluginInfo();
    PluginInfo(const PluginInfo &) = delete;
    PluginInfo &operator=(const PluginInfo &) = delete;

    QString name() const { return m_name; }
    QString version() const { return m_version; }
    QString compatVersion() const { return m_compatVersion; }
    QString category() const { return m_category; }
    QString description() const { return m_description; }
    QString vendor() const { return m_vendor; }
    QString copyright() const { return m_copyright; }
    QStringList license() const { return m_license; }
    QString url() const { return m_url; }
    bool required() const { return m_bRequired; }
    QVector<PluginDependency> dependencies() const { return m_dependencies; }
    QString filePath() const { return m_filePath; }

    State state() const { return m_state; }
    bool hasError() const { return !m_errorString.isEmpty(); }
    QString errorString() const { return m_errorString; }
    // The plug-in object while the module is loaded, otherwise null.
    IPlugin *plugin() const { return m_pPlugin; }

    // Whether this plug-in satisfies a dependency on pluginName at version.
    bool provides(const QString &pluginName, const QString &version) const;

    static bool isValidVersion(const QString &version);
    // Compares dotted version numbers part by part as numbers; "2.0" equals "2.0.0".
    static int versionCompare(const QString &left, const QString &right);

private:
    friend class PluginManager;

    PluginInfo();
    // The IID every plug-in of this host declares; modules with another one are not ours.
    static bool isPluginModule(const QJsonObject &metaData);
    static std::unique_ptr<PluginInfo> read(const QString &filePath);
    static std::unique_ptr<PluginInfo> builtIn(const QString &name, const QString &version);
    bool isBuiltIn() const { return !m_pLoader; }

    bool readMetaData(const QJsonObject &metaData);
    bool readDependencies(const QJsonObject &pluginMetaData);
    void setError(const QString &message);

    bool resolveDependencies(const QVector<PluginInfo *> &available);
    bool checkDependenciesLoaded();
    bool loadLibrary();
    bool initializePlugin();
    void initializeExtensions();
    void delayedInitialize();
    IPlugin::ShutdownFlag stop();
    void kill();

    QString m_name;
    QString m_version;
    QString m_compatVersion;
    QString m_category;
    QString m_description;
    QString m_vendor;
    QString m_copyright;
    QStringList m_license;
    QString m_url;
    bool m_bRequired = false;
    QVector<PluginDependency> m_dependencies;
    QString m_filePath;

    State m_state = Invalid;
    QString m_errorString;
    QVector<PluginInfo *> m_dependencyPlugins;
    std::unique_ptr<QPluginLoader> m_pLoader;
    IPlugin *m_pPlugin = nullptr;
};

} // namespace ExtensionSystem
} // namespace KQ
