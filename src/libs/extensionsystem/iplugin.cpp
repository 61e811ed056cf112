/*
 * Gives plug-ins their default behaviour: no remote command object, no test objects, and pool
 * calls passed on to PluginManager's static methods. The one longer piece swaps translation
 * catalogues.
 */
#include "iplugin.h"
#include "extensionsystemlogging.h"

#include "pluginmanager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTranslator>

namespace KQ {
namespace ExtensionSystem {

IPlugin::IPlugin() = default;

IPlugin::~IPlugin() = default;

QObject *IPlugin::remoteCommand(
    const QStringList &options, const QString &workingDirectory, const QStringList &arguments)
{
    Q_UNUSED(options)
    Q_UNUSED(workingDirectory)
    Q_UNUSED(arguments)
    return nullptr;
}

QVector<QObject *> IPlugin::createTestObjects() const
{
    return {};
}

bool IPlugin::installTranslator(const QString &path, const QString &catalogue, const QString &language)
{
    if (!QCoreApplication::instance() || catalogue.isEmpty() || language.isEmpty())
        return false;
    // Owned by the plug-in, so the catalogue leaves the application together with the plug-in.
    auto *pTranslator = new QTranslator(this);
    // The object name is what the search below uses to find an earlier translator of the same
    // catalogue.
    pTranslator->setObjectName(catalogue);
    const QString fileName = catalogue + QLatin1Char('_') + language;
    if (!pTranslator->load(fileName, path) || !QCoreApplication::installTranslator(pTranslator)) {
        qCDebug(lcExtensionSystem).noquote() << "No catalogue" << fileName << "in" << path;
        // Only the new translator is dropped here, so a failed load leaves the earlier catalogue
        // installed.
        delete pTranslator;
        return false;
    }
    // The new translator is a child with this name too, hence the comparison in the loop. Deleting
    // a QTranslator also removes it from the application.
    const auto installed = findChildren<QTranslator *>(catalogue, Qt::FindDirectChildrenOnly);
    for (QTranslator *pOld : installed) {
        if (pOld != pTranslator)
            delete pOld;
    }
    return true;
}

void IPlugin::addObject(QObject *object)
{
    PluginManager::addObject(object);
}

void IPlugin::removeObject(QObject *object)
{
    PluginManager::removeObject(object);
}

} // namespace ExtensionSystem
} // namespace KQ
