/*
 * Reads and checks the metadata of one plug-in module and carries the plug-in through its life
 * cycle. The steps build on each other: read(), resolveDependencies(), loadLibrary(),
 * initializePlugin(), initializeExtensions(), then stop() and kill(). m_state records the last
 * step that succeeded, while a non-empty m_errorString marks a failure and blocks further loading
 * and initialisation. PluginManager drives the steps and must load dependencies before their
 * dependents, because a failure is passed on by looking at the error of the direct dependencies.
 */
#include "plugininfo.h"
#include "extensionsystemlogging.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QVersionNumber>

namespace KQ {
namespace ExtensionSystem {

namespace {

const QString PluginIid = QStringLiteral("Velmorra.ZephonPlugin");

QString dependencyText(const PluginDependency &dependency)
{
    return QStringLiteral("%1(%2)").arg(dependency.name, dependency.version);
}

// Accepts a single string or a list of strings. A missing value or one of another type gives an
// empty list.
QStringList textOrTexts(const QJsonValue &value)
{
    if (value.isString())
        return {value.toString()};
    QStringList texts;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &entry : array)
        texts << entry.toString();
    return texts;
}

} // namespace

PluginInfo::PluginInfo() = default;

PluginInfo::~PluginInfo()
{
    kill();
}

// The requested version must lie between m_compatVersion and m_version, both included. A plug-in
// at 2.3.0 that is compatible down to 2.0.0 satisfies a request for 2.1, but not for 1.9 or 2.4.
bool PluginInfo::provides(const QString &pluginName, const QString &version) const
{
    return pluginName == m_name && versionCompare(m_version, version) >= 0
        && versionCompare(version, m_compatVersion) >= 0;
}

bool PluginInfo::isValidVersion(const QString &version)
{
    // QVersionNumber's suffix index is not reliable in optimised builds of Qt 5.15, so the
    // form of the text is checked on its own: dotted decimal numbers and nothing else.
    static const QRegularExpression dottedNumbers(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+(\\.[0-9]+)*")));
    // The anchored pattern must cover the whole text: "2" and "2.0.1" pass, while an empty text,
    // "2." and "2.0-beta" do not.
    return dottedNumbers.match(version).hasMatch();
}

int PluginInfo::versionCompare(const QString &left, const QString &right)
{
    // QVersionNumber ranks "2.0" below "2.0.0" unless trailing zeros are removed, which is what
    // normalized() does.
    return QVersionNumber::compare(
        QVersionNumber::fromString(left).normalized(), QVersionNumber::fromString(right).normalized());
}

bool PluginInfo::isPluginModule(const QJsonObject &metaData)
{
    return metaData.value(QLatin1String("IID")).toString() == PluginIid;
}

// Returns null only for a module with a foreign IID. A plug-in of this host with bad metadata is
// still returned, in state Invalid and with its error set, so that it can be listed with the
// reason.
std::unique_ptr<PluginInfo> PluginInfo::read(const QString &filePath)
{
    std::unique_ptr<PluginInfo> info(new PluginInfo);
    info->m_filePath = QFileInfo(filePath).absoluteFilePath();
    info->m_pLoader = std::make_unique<QPluginLoader>(info->m_filePath);
    const QJsonObject metaData = info->m_pLoader->metaData();
    if (!isPluginModule(metaData))
        return nullptr;
    if (info->readMetaData(metaData.value(QLatin1String("MetaData")).toObject()))
        info->m_state = Read;
    return info;
}

// Makes an entry without a loader or plug-in object that can only satisfy dependencies. As both
// ends of its version range are the same, it matches a request for exactly that version.
std::unique_ptr<PluginInfo> PluginInfo::builtIn(const QString &name, const QString &version)
{
    std::unique_ptr<PluginInfo> info(new PluginInfo);
    info->m_name = name;
    info->m_version = version;
    info->m_compatVersion = version;
    info->m_bRequired = true;
    info->m_state = Running;
    return info;
}

bool PluginInfo::readMetaData(const QJsonObject &pluginMetaData)
{
    // The name is read first because the later error messages, and the log line in setError(),
    // identify the plug-in by it.
    m_name = pluginMetaData.value(QLatin1String("Name")).toString();
    if (m_name.isEmpty()) {
        setError(tr("The plugin metadata of %1 has no \"Name\".").arg(m_filePath));
        return false;
    }
    m_version = pluginMetaData.value(QLatin1String("Version")).toString();
    if (!isValidVersion(m_version)) {
        setError(tr("The plugin %1 has an invalid \"Version\" \"%2\".").arg(m_name, m_version));
        return false;
    }
    // Without a "CompatVersion" the plug-in counts as compatible with its own version only.
    m_compatVersion = pluginMetaData.value(QLatin1String("CompatVersion")).toString(m_version);
    if (!isValidVersion(m_compatVersion) || versionCompare(m_compatVersion, m_version) > 0) {
        setError(tr("The plugin %1 has an invalid \"CompatVersion\" \"%2\"; it must be a version up to %3.")
                     .arg(m_name, m_compatVersion, m_version));
        return false;
    }
    m_bRequired = pluginMetaData.value(QLatin1String("Required")).toBool();
    m_category = pluginMetaData.value(QLatin1String("Category")).toString();
    m_description = pluginMetaData.value(QLatin1String("Description")).toString();
    m_vendor = pluginMetaData.value(QLatin1String("Vendor")).toString();
    m_copyright = pluginMetaData.value(QLatin1String("Copyright")).toString();
    m_license = textOrTexts(pluginMetaData.value(QLatin1String("License")));
    m_url = pluginMetaData.value(QLatin1String("Url")).toString();
    return readDependencies(pluginMetaData);
}

bool PluginInfo::readDependencies(const QJsonObject &pluginMetaData)
{
    const QJsonValue value = pluginMetaData.value(QLatin1String("Dependencies"));
    // A missing entry means no dependencies, but a value of another type is refused rather than
    // read as an empty list.
    if (!value.isUndefined() && !value.isArray()) {
        setError(tr("The \"Dependencies\" of the plugin %1 are not a list.").arg(m_name));
        return false;
    }
    const QJsonArray entries = value.toArray();
    for (const QJsonValue &entry : entries) {
        const QJsonObject object = entry.toObject();
        const PluginDependency dependency {object.value(QLatin1String("Name")).toString(),
            object.value(QLatin1String("Version")).toString()};
        // An entry that is not a JSON object turns into an empty object and is refused here for
        // its missing name.
        if (dependency.name.isEmpty() || !isValidVersion(dependency.version)) {
            setError(tr("The plugin %1 lists a dependency without a name or a valid version.").arg(m_name));
            return false;
        }
        m_dependencies.append(dependency);
    }
    return true;
}

// Leaves m_state as it was; hasError() looks only at the text, so message must not be empty for
// the failure to count.
void PluginInfo::setError(const QString &message)
{
    m_errorString = message;
    qCWarning(lcExtensionSystem).noquote()
        << "Plugin" << (m_name.isEmpty() ? m_filePath : m_name) << "refused:" << message;
}

bool PluginInfo::resolveDependencies(const QVector<PluginInfo *> &available)
{
    if (hasError())
        return false;
    for (const PluginDependency &dependency : qAsConst(m_dependencies)) {
        PluginInfo *pProvider = nullptr;
        const PluginInfo *pSameName = nullptr;
        for (PluginInfo *pCandidate : available) {
            // A plug-in cannot satisfy its own dependency, even if its name and version would fit.
            if (pCandidate->name() != dependency.name || pCandidate == this)
                continue;
            pSameName = pCandidate;
            if (pCandidate->provides(dependency.name, dependency.version)) {
                pProvider = pCandidate;
                break;
            }
        }
        if (!pProvider) {
            // A candidate of the right name but the wrong version gets its own message, which
            // shows the versions that are present.
            setError(pSameName
                    ? tr("Cannot load plugin because dependency %1 is not compatible: version %2 "
                         "is present, compatible down to %3.")
                          .arg(dependencyText(dependency), pSameName->version(), pSameName->compatVersion())
                    : tr("Cannot load plugin because dependency %1 is not present.")
                          .arg(dependencyText(dependency)));
            return false;
        }
        // Appended in the order of m_dependencies; checkDependenciesLoaded() relies on equal
        // indexes in both lists to name the failed dependency.
        m_dependencyPlugins.append(pProvider);
    }
    m_state = Resolved;
    return true;
}

bool PluginInfo::checkDependenciesLoaded()
{
    if (hasError())
        return false;
    for (int i = 0; i < m_dependencyPlugins.size(); ++i) {
        const PluginInfo *pDependency = m_dependencyPlugins.at(i);
        if (pDependency->hasError()) {
            setError(tr("Cannot load plugin because dependency failed to load: %1\nReason: %2")
                         .arg(dependencyText(m_dependencies.at(i)), pDependency->errorString()));
            return false;
        }
    }
    return true;
}

bool PluginInfo::loadLibrary()
{
    if (!checkDependenciesLoaded())
        return false;
    QObject *pInstance = m_pLoader->instance();
    m_pPlugin = qobject_cast<IPlugin *>(pInstance);
    // A null instance means that the library could not be loaded; a non-null one that fails the
    // cast is an object of another type. Deleting it below is harmless in the null case.
    if (!m_pPlugin) {
        setError(pInstance ? tr("The plugin object of %1 is not a plugin of this host.").arg(m_filePath)
                           : tr("Cannot load %1: %2").arg(m_filePath, m_pLoader->errorString()));
        delete pInstance;
        return false;
    }
    m_state = Loaded;
    return true;
}

bool PluginInfo::initializePlugin()
{
    // The dependencies are checked again because one of them may have loaded well and then failed
    // in its own initialize().
    if (m_state != Loaded || !checkDependenciesLoaded())
        return false;
    QString error;
    if (!m_pPlugin->initialize({}, &error)) {
        setError(tr("Plugin initialization failed: %1").arg(error));
        return false;
    }
    // An error text counts as failure even when initialize() returned true.
    if (!error.isEmpty()) {
        setError(tr("Plugin initialization reported an error: %1").arg(error));
        return false;
    }
    m_state = Initialized;
    return true;
}

void PluginInfo::initializeExtensions()
{
    if (m_state != Initialized)
        return;
    m_pPlugin->extensionsInitialized();
    m_state = Running;
}

void PluginInfo::delayedInitialize()
{
    if (m_state == Running)
        m_pPlugin->delayedInitialize();
}

IPlugin::ShutdownFlag PluginInfo::stop()
{
    // A plug-in that was loaded but failed to initialise gets no aboutToShutdown() call, though
    // kill() still deletes its object.
    if (m_state != Initialized && m_state != Running)
        return IPlugin::SynchronousShutdown;
    // Set before the call, so a second stop() returns at once and aboutToShutdown() runs no more
    // than once.
    m_state = Stopped;
    return m_pPlugin->aboutToShutdown();
}

// Deletes the plug-in object but leaves the module mapped: objects, metatypes and catalogues it
// registered may outlive its plug-in object, and their code must stay where it was.
void PluginInfo::kill()
{
    // Built-in entries and plug-ins that never loaded have no object. The check also makes a
    // repeated call harmless, such as the destructor's after a shutdown.
    if (!m_pPlugin)
        return;
    delete m_pPlugin;
    m_pPlugin = nullptr;
    m_state = Deleted;
}

} // namespace ExtensionSystem
} // namespace KQ
