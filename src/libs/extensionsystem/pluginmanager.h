#pragma once

#include "extensionsystem_global.h"

#include <utils/id.h>

#include <QList>
#include <QObject>
#include <QReadWriteLock>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

namespace KQ {
namespace ExtensionSystem {

class PluginInfo;

/**
 * Finds the plug-ins in the plug-in folders, checks their dependencies, loads them in
 * dependency order and shuts them down in reverse. Also keeps the object pool through which
 * plug-ins and the host find each other's objects; the pool may be read from any thread.
 *
 * The host's own "core", "navigationbar" and "settingcfg" 2.0.0 are always present.
 */
class EXTENSIONSYSTEM_EXPORT PluginManager : public QObject
{
    Q_OBJECT

public:
    explicit PluginManager(QObject *parent = nullptr);
    ~PluginManager() override;

    // The first manager constructed, or one made on first use as a child of the application.
    static PluginManager *instance();

    static void addObject(QObject *object);
    static void removeObject(QObject *object);
    static QList<QObject *> allObjects();
    template<class T> static T *getObject()
    {
        QReadLocker locker(listLock());
        for (QObject *pObject : poolObjects()) {
            if (T *pResult = qobject_cast<T *>(pObject))
                return pResult;
        }
        return nullptr;
    }
    template<class T> static QList<T *> getObjects()
    {
        QReadLocker locker(listLock());
        QList<T *> result;
        for (QObject *pObject : poolObjects()) {
            if (T *pResult = qobject_cast<T *>(pObject))
                result.append(pResult);
        }
        return result;
    }
    // The pooled object whose property "id" holds this id.
    static QObject *getObjectById(const KQ::Utils::Id &id);

    void setPluginPaths(const QStringList &paths);
    QStringList pluginPaths() const { return m_pluginPaths; }
    void loadPlugins();
    // Every plug-in module found, refused ones included, in load order as far as they got.
    QVector<PluginInfo *> plugins() const;
    void shutdown();

signals:
    void objectAdded(QObject *object);
    void aboutToRemoveObject(QObject *object);
    // After the last delayedInitialize().
    void initializationDone();

private:
    static QReadWriteLock *listLock();
    static const QList<QObject *> &poolObjects();
    static void forgetDestroyedObject(QObject *object);

    void readPluginInfos();
    void resolveDependencies();
    void computeLoadQueue();
    bool enqueue(PluginInfo *info, QVector<PluginInfo *> &path);
    void startDelayedInitialize();
    void stopPlugins();

    QStringList m_pluginPaths;
    std::vector<std::unique_ptr<PluginInfo>> m_builtIns;
    std::vector<std::unique_ptr<PluginInfo>> m_infos;
    QVector<PluginInfo *> m_loadQueue;
    bool m_bLoaded = false;
    bool m_bShutDown = false;
};

} // namespace ExtensionSystem
} // namespace KQ
