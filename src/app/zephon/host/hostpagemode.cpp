/*
 * Ties a mode of the host to a page in the centre area. The mode manager's change signal leads,
 * one event loop turn later, to showing the page if the new mode is this one and to taking it out
 * otherwise. The page is created on the first visit, kept and owned here, and published in the
 * plug-in manager's object pool until the mode is destroyed.
 */
#include "hostpagemode.h"

#include <core/modemanager.h>
#include <core/settingcfgmodemanager.h>
#include <extensionsystem/pluginmanager.h>
#include <widgets/icenterwidget.h>
#include <widgets/icon.h>

#include <QTimer>

namespace Zephon {
namespace Host {

HostPageMode::HostPageMode(const KQ::Utils::Id &id, QObject *parent)
    : SettingCfg::ISettingCfgMode(parent)
{
    setId(id);
    connect(SettingCfg::SettingCfgModeManager::instance(),
        &NavigationBar::NavigationBarModeManager::currentModeChanged, this,
        [this](const KQ::Utils::Id &newMode) {
            // Handled one turn later, like the plug-ins do, so that changes apply in order.
            QTimer::singleShot(0, this, [this, newMode] { modeChanged(newMode); });
        });
}

HostPageMode::~HostPageMode()
{
    // The pool holds a plain pointer, so the page is withdrawn before the unique_ptr member
    // deletes it after this body.
    if (pPage)
        KQ::ExtensionSystem::PluginManager::removeObject(pPage.get());
}

void HostPageMode::setIcons(const char *name, const char *hoverName)
{
    const QIcon icon = Zephon::Utils::Icon::fromTheme(QLatin1String(name));
    const QIcon hoverIcon = Zephon::Utils::Icon::fromTheme(QLatin1String(hoverName));
    setIcon(icon);
    addStateIcon(0, icon);
    // States are 0 normal, 1 hovered, 2 selected; the last two share one icon.
    addStateIcon(2, hoverIcon);
    addStateIcon(1, hoverIcon);
}

void HostPageMode::retranslate()
{
    retranslateMode();
    if (pPage)
        pPage->retranslate();
}

void HostPageMode::modeChanged(const KQ::Utils::Id &newMode)
{
    if (newMode == id())
        showPage();
    else
        hidePage();
}

void HostPageMode::showPage()
{
    // Later visits reuse the same page, so it enters the pool once.
    if (!pPage) {
        pPage = createPage();
        KQ::ExtensionSystem::PluginManager::addObject(pPage.get());
    }
    Core::ModeManager::addCenterWidget(pPage->id());
    Core::ModeManager::setActivateCenterWidget(pPage->id());
    pPage->raiseWindow();
    // Called on each visit, not just the first, so that the page can refresh what it shows.
    pPage->activate();
}

void HostPageMode::hidePage()
{
    if (pPage)
        Core::ModeManager::removeCenterWidget(pPage->id());
}

} // namespace Host
} // namespace Zephon
