/*
 * Tracks the added centre pages and the active one in a single object that the static methods
 * reach through instance(). A page goes from the object pool into m_widgets and can be activated
 * only after that. Each change is stored before its signal is emitted, so slots see the new state.
 * The manager holds QPointers, so a deleted page turns null by itself, without a signal.
 */
#include "modemanager.h"
#include "corelogging.h"

#include <extensionsystem/pluginmanager.h>
#include <widgets/icenterwidget.h>

#include <QDebug>

namespace Core {

using Zephon::Widgets::ICenterWidget;

ModeManager *ModeManager::instance()
{
    // Defined in this shared library, so the host and every plug-in share it.
    static ModeManager manager;
    return &manager;
}

ModeManager::ModeManager()
{
    // The signals travel through queued connections too.
    qRegisterMetaType<Zephon::Widgets::ICenterWidget *>();
}

ModeManager::~ModeManager() = default;

bool ModeManager::existCenterWidget(const KQ::Utils::Id &id)
{
    return centerWidget(id) != nullptr;
}

bool ModeManager::addCenterWidget(const KQ::Utils::Id &id)
{
    if (existCenterWidget(id)) {
        return true;
    }
    ICenterWidget *pWidget = findInPool(id);
    if (!pWidget) {
        qCWarning(lcCore) << "No centre widget with the id" << id << "in the object pool";
        return false;
    }
    ModeManager *pManager = instance();
    // Pages deleted since they were added have left null entries; clearing them here keeps the
    // list from filling up with them.
    pManager->m_widgets.removeAll(nullptr);
    pManager->m_widgets.append(pWidget);
    Q_EMIT pManager->centerWidgetAdded(pWidget);
    return true;
}

bool ModeManager::setActivateCenterWidget(const KQ::Utils::Id &id)
{
    ICenterWidget *pWidget = centerWidget(id);
    if (!pWidget) {
        qCWarning(lcCore) << "No centre widget to activate with the id" << id;
        return false;
    }
    ModeManager *pManager = instance();
    // Activating the active page again succeeds but emits nothing.
    if (pManager->m_pActive != pWidget) {
        pManager->m_pActive = pWidget;
        Q_EMIT pManager->centerWidgetActivated(pWidget);
    }
    return true;
}

bool ModeManager::removeCenterWidget(const KQ::Utils::Id &id)
{
    ICenterWidget *pWidget = centerWidget(id);
    if (!pWidget) {
        return false;
    }
    ModeManager *pManager = instance();
    pManager->m_widgets.removeAll(pWidget);
    // Cleared before the signal, so activeCenterWidget() already returns null in the connected
    // slots; no other page takes its place.
    if (pManager->m_pActive == pWidget) {
        pManager->m_pActive = nullptr;
    }
    Q_EMIT pManager->centerWidgetRemoved(pWidget);
    return true;
}

ICenterWidget *ModeManager::centerWidget(const KQ::Utils::Id &id)
{
    for (const QPointer<ICenterWidget> &pWidget : qAsConst(instance()->m_widgets)) {
        // The null test must come first: a deleted page leaves a null entry until the next page is
        // added.
        if (pWidget && pWidget->id() == id) {
            return pWidget;
        }
    }
    return nullptr;
}

ICenterWidget *ModeManager::activeCenterWidget()
{
    return instance()->m_pActive;
}

ICenterWidget *ModeManager::findInPool(const KQ::Utils::Id &id)
{
    // The pool is read afresh on each call, so a page must be in it before addCenterWidget() runs;
    // of two pages with the same id the first one listed is taken.
    const QList<ICenterWidget *> pooled = KQ::ExtensionSystem::PluginManager::getObjects<ICenterWidget>();
    for (ICenterWidget *pWidget : pooled) {
        if (pWidget->id() == id) {
            return pWidget;
        }
    }
    return nullptr;
}

} // namespace Core
