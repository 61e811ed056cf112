/*
 * Finds plug-in modules, loads them in dependency order and shuts them down again, and keeps a
 * shared pool of objects that plug-ins publish. loadPlugins() scans the folders into m_infos,
 * matches dependencies, and sorts the usable plug-ins into m_loadQueue, which the later phases
 * walk forwards or backwards. m_infos owns the entries; the queue holds plain pointers to them.
 * The pool is separate from any manager object and guarded by its own lock, while its change
 * signals come from the manager that instance() returns. Set the plug-in paths before
 * loadPlugins(), which works once per manager.
 */
#include "pluginmanager.h"
#include "extensionsystemlogging.h"

#include "iplugin.h"
#include "plugininfo.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QHash>
#include <QLibrary>
#include <QSet>
#include <QTimer>

namespace KQ {
namespace ExtensionSystem {

namespace {

// The lock guards both containers. Each pooled object has a connection in destroyedWatches, which
// is cut when the object is removed in the regular way.
struct ObjectPool
{
    QReadWriteLock lock;
    QList<QObject *> objects;
    QHash<QObject *, QMetaObject::Connection> destroyedWatches;
};
Q_GLOBAL_STATIC(ObjectPool, objectPool)

PluginManager *s_pInstance = nullptr;

// How long shutdown waits for plug-ins that finish their shutdown asynchronously.
constexpr int AsynchronousShutdownTimeoutMs = 10000;

} // namespace

PluginManager::PluginManager(QObject *parent)
    : QObject(parent)
{
    // The first manager becomes the shared instance; one created while it exists leaves it in
    // place.
    if (!s_pInstance)
        s_pInstance = this;
    // These names satisfy dependencies without a module on disk. Their version range is a single
    // point, so a plug-in must ask for exactly 2.0.0.
    for (const char *name : {"core", "navigationbar", "settingcfg"})
        m_builtIns.push_back(PluginInfo::builtIn(QString::fromLatin1(name), QStringLiteral("2.0.0")));
}

PluginManager::~PluginManager()
{
    shutdown();
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

PluginManager *PluginManager::instance()
{
    // The constructor stores the pointer in s_pInstance. The application object, if there is one,
    // becomes the parent and deletes the manager.
    if (!s_pInstance)
        new PluginManager(QCoreApplication::instance());
    return s_pInstance;
}

void PluginManager::addObject(QObject *object)
{
    if (!object) {
        qCWarning(lcExtensionSystem) << "PluginManager::addObject: no object";
        return;
    }
    {
        // The inner block releases the write lock before the signal is emitted. The lock is not
        // recursive, so a slot that reads the pool would otherwise deadlock.
        ObjectPool *pPool = objectPool();
        QWriteLocker locker(&pPool->lock);
        if (pPool->objects.contains(object)) {
            qCWarning(lcExtensionSystem) << "PluginManager::addObject: already in the pool:" << object;
            return;
        }
        pPool->objects.append(object);
        // An object deleted without removeObject() must not stay behind as a dangling pointer.
        pPool->destroyedWatches.insert(
            object, connect(object, &QObject::destroyed, [object] { forgetDestroyedObject(object); }));
    }
    emit instance()->objectAdded(object);
}

void PluginManager::removeObject(QObject *object)
{
    ObjectPool *pPool = objectPool();
    {
        QReadLocker locker(&pPool->lock);
        if (!object || !pPool->objects.contains(object)) {
            qCWarning(lcExtensionSystem) << "PluginManager::removeObject: not in the pool:" << object;
            return;
        }
    }
    // Emitted without the lock and before the removal, so that slots can still find the object in
    // the pool.
    emit instance()->aboutToRemoveObject(object);
    QWriteLocker locker(&pPool->lock);
    pPool->objects.removeAll(object);
    // Without this, the object's later destruction would still call forgetDestroyedObject().
    disconnect(pPool->destroyedWatches.take(object));
}

void PluginManager::forgetDestroyedObject(QObject *object)
{
    // Objects that outlive the pool at process exit have nothing left to leave.
    if (objectPool.isDestroyed())
        return;
    ObjectPool *pPool = objectPool();
    QWriteLocker locker(&pPool->lock);
    pPool->destroyedWatches.remove(object);
    if (pPool->objects.removeAll(object) > 0)
        qCWarning(lcExtensionSystem).noquote()
            << "An object was destroyed while still in the object pool:" << object->objectName();
}

// Returns a copy taken under the lock, so callers can go through it while the pool changes.
QList<QObject *> PluginManager::allObjects()
{
    QReadLocker locker(listLock());
    return poolObjects();
}

QObject *PluginManager::getObjectById(const KQ::Utils::Id &id)
{
    QReadLocker locker(listLock());
    for (QObject *pObject : poolObjects()) {
        // The property must hold exactly the Id type; a string with the same text does not match.
        // If several objects share an id, the one added first is found.
        const QVariant value = pObject->property("id");
        if (value.userType() == qMetaTypeId<KQ::Utils::Id>() && value.value<KQ::Utils::Id>() == id)
            return pObject;
    }
    return nullptr;
}

QReadWriteLock *PluginManager::listLock()
{
    return &objectPool()->lock;
}

// Hands out the list itself, so the caller must hold listLock() for as long as the reference is in
// use.
const QList<QObject *> &PluginManager::poolObjects()
{
    return objectPool()->objects;
}

void PluginManager::setPluginPaths(const QStringList &paths)
{
    m_pluginPaths = paths;
}

void PluginManager::loadPlugins()
{
    if (m_bLoaded) {
        qCWarning(lcExtensionSystem) << "PluginManager::loadPlugins: the plugins are loaded already";
        return;
    }
    // Set before the work starts, so a nested call from a plug-in's initialize() is turned away as
    // well.
    m_bLoaded = true;
    readPluginInfos();
    resolveDependencies();
    computeLoadQueue();
    // All libraries are loaded before the first initialize() runs. Plug-ins that fail stay in the
    // queue, and the later steps skip them by state.
    for (PluginInfo *pInfo : qAsConst(m_loadQueue))
        pInfo->loadLibrary();
    for (PluginInfo *pInfo : qAsConst(m_loadQueue))
        pInfo->initializePlugin();
    // Backwards, so a plug-in has set up its extensions before the plug-ins it depends on get
    // their turn.
    for (auto it = m_loadQueue.crbegin(); it != m_loadQueue.crend(); ++it)
        (*it)->initializeExtensions();
    startDelayedInitialize();
}

// Lists the queue in load order and then the rest in the order found: with A, B and C found and B,
// A queued, the result is B, A, C.
QVector<PluginInfo *> PluginManager::plugins() const
{
    QVector<PluginInfo *> result = m_loadQueue;
    for (const auto &info : m_infos) {
        if (!result.contains(info.get()))
            result.append(info.get());
    }
    return result;
}

void PluginManager::shutdown()
{
    // Does nothing if no plug-ins were loaded or after a first call, so the destructor can call it
    // regardless.
    if (m_bShutDown || !m_bLoaded)
        return;
    m_bShutDown = true;
    stopPlugins();
    // Deletes dependents before the plug-ins they depend on.
    for (auto it = m_loadQueue.crbegin(); it != m_loadQueue.crend(); ++it)
        (*it)->kill();
}

void PluginManager::readPluginInfos()
{
    for (const QString &path : qAsConst(m_pluginPaths)) {
        const QDir dir(path);
        if (!dir.exists())
            qCWarning(lcExtensionSystem).noquote() << "The plugin folder" << path << "does not exist";
        // Sorting by name gives a fixed order within a folder, which matters because the first of
        // two plug-ins with the same name wins. A missing folder gives an empty list.
        const QFileInfoList entries = dir.entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo &entry : entries) {
            if (!QLibrary::isLibrary(entry.fileName()))
                continue;
            std::unique_ptr<PluginInfo> info = PluginInfo::read(entry.absoluteFilePath());
            if (!info) {
                qCDebug(lcExtensionSystem).noquote()
                    << "Not a plugin of this host:" << entry.absoluteFilePath();
                continue;
            }
            m_infos.push_back(std::move(info));
        }
    }
}

void PluginManager::resolveDependencies()
{
    QVector<PluginInfo *> available;
    // The built-in entries go in first, so a module that uses one of their names is refused.
    for (const auto &info : m_builtIns)
        available.append(info.get());
    for (const auto &info : m_infos) {
        if (info->hasError())
            continue;
        const auto sameName = std::find_if(available.cbegin(), available.cend(),
            [&info](const PluginInfo *pOther) { return pOther->name() == info->name(); });
        if (sameName != available.cend()) {
            info->setError(PluginInfo::tr("Another plugin named %1 is present already: %2")
                               .arg(info->name(),
                                   (*sameName)->isBuiltIn() ? PluginInfo::tr("the host's own")
                                                            : (*sameName)->filePath()));
            continue;
        }
        available.append(info.get());
    }
    // Runs only when the list of available plug-ins is complete, so a dependency may come from a
    // file found later.
    for (const auto &info : m_infos)
        info->resolveDependencies(available);
}

void PluginManager::computeLoadQueue()
{
    for (const auto &info : m_infos) {
        QVector<PluginInfo *> path;
        enqueue(info.get(), path);
    }
}

// Depth first: every plug-in enters the queue after the plug-ins it depends on. path holds
// the chain that led here, so that a plug-in met on its own chain shows a cycle.
bool PluginManager::enqueue(PluginInfo *info, QVector<PluginInfo *> &path)
{
    if (info->hasError() || info->state() != PluginInfo::Resolved)
        return false;
    if (m_loadQueue.contains(info))
        return true;
    // With A needing B, B needing C and C needing B, path is A, B, C when B comes up again.
    // cycleStart is 1, the message reads B -> C -> B, and only B and C receive it.
    const int cycleStart = path.indexOf(info);
    if (cycleStart >= 0) {
        QStringList chain;
        for (int i = cycleStart; i < path.size(); ++i)
            chain << QStringLiteral("%1(%2)").arg(path.at(i)->name(), path.at(i)->version());
        chain << QStringLiteral("%1(%2)").arg(info->name(), info->version());
        const QString message
            = PluginInfo::tr("Circular dependency detected: %1").arg(chain.join(QLatin1String(" -> ")));
        for (int i = cycleStart; i < path.size(); ++i)
            path.at(i)->setError(message);
        return false;
    }
    path.append(info);
    bool bOk = true;
    for (PluginInfo *pDependency : qAsConst(info->m_dependencyPlugins)) {
        if (!pDependency->isBuiltIn() && !enqueue(pDependency, path)) {
            // Gives this plug-in the reason of its failed dependency. If it already has an error,
            // such as the cycle message, that one is kept.
            info->checkDependenciesLoaded();
            bOk = false;
            break;
        }
    }
    // Taken off on failure too, so that path holds only the open chain when the caller goes on.
    path.removeLast();
    if (bOk)
        m_loadQueue.append(info);
    return bOk;
}

void PluginManager::startDelayedInitialize()
{
    // Runs when control is back in the event loop. With this as context the call is dropped if the
    // manager is deleted first, and the flag covers a shutdown in between.
    QTimer::singleShot(0, this, [this] {
        if (m_bShutDown)
            return;
        for (auto it = m_loadQueue.crbegin(); it != m_loadQueue.crend(); ++it)
            (*it)->delayedInitialize();
        emit initializationDone();
    });
}

// aboutToShutdown() in reverse load order; then waits, within bounds, for the plug-ins that
// finish asynchronously. A plug-in may also report being done before aboutToShutdown() returns.
void PluginManager::stopPlugins()
{
    // Stays null until waiting starts, so a plug-in that reports early is only recorded and no
    // loop is told to quit.
    QEventLoop *pLoop = nullptr;
    QSet<IPlugin *> pending;
    QSet<IPlugin *> finished;
    QVector<QMetaObject::Connection> connections;
    for (PluginInfo *pInfo : qAsConst(m_loadQueue)) {
        IPlugin *pPlugin = pInfo->plugin();
        if (!pPlugin)
            continue;
        connections << connect(pPlugin, &IPlugin::asynchronousShutdownFinished, this, [&, pPlugin] {
            finished.insert(pPlugin);
            if (pending.remove(pPlugin) && pending.isEmpty() && pLoop)
                pLoop->quit();
        });
    }
    for (auto it = m_loadQueue.crbegin(); it != m_loadQueue.crend(); ++it) {
        // A plug-in that reported before its stop() returned is already in finished; waiting for
        // it would last until the timeout.
        if ((*it)->stop() == IPlugin::AsynchronousShutdown && !finished.contains((*it)->plugin()))
            pending.insert((*it)->plugin());
    }
    if (!pending.isEmpty()) {
        QEventLoop loop;
        pLoop = &loop;
        // Ends the wait after 10 seconds at the latest. The loop is the timer's context, so
        // nothing fires once it is gone.
        QTimer::singleShot(AsynchronousShutdownTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        pLoop = nullptr;
        if (!pending.isEmpty())
            qCWarning(lcExtensionSystem)
                << "PluginManager::shutdown: gave up waiting for" << pending.size() << "plugins to shut down";
    }
    // The handlers refer to local variables of this method, so they must be disconnected before it
    // returns; a late signal would reach variables that no longer exist.
    for (const QMetaObject::Connection &connection : qAsConst(connections))
        disconnect(connection);
}

} // namespace ExtensionSystem
} // namespace KQ
