/*
 * Offers the device overview as an entry of the navigation bar and shows its page while that entry
 * is current. The constructor sets the entry up and listens to the mode manager; each change is
 * queued and ends in showPage() or hidePage(). The page is created the first time it is shown and
 * then kept: hiding only takes it out of the centre.
 */
#include "deviceoverviewmode.h"

#include "deviceoverviewpage.h"

#include <core/modemanager.h>
#include <core/settingcfgmodemanager.h>
#include <extensionsystem/pluginmanager.h>
#include <widgets/icon.h>

#include <QTimer>

namespace Zephon {
namespace Host {

namespace {
const KQ::Utils::Id overviewModeId("DeviceOverview");

QIcon themedIcon(const char *name)
{
    return Zephon::Utils::Icon::fromTheme(QLatin1String(name));
}
} // namespace

DeviceOverviewMode::DeviceOverviewMode(QObject *parent)
    : SettingCfg::ISettingCfgMode(parent)
{
    setObjectName(QStringLiteral("DeviceOverviewMode"));
    setPriority(600);
    setId(overviewModeId);
    setIcon(themedIcon("device_overview"));
    addStateIcon(0, themedIcon("device_overview"));
    addStateIcon(2, themedIcon("device_overview_hover_normal"));
    addStateIcon(1, themedIcon("device_overview_hover_normal"));
    // Named with its class because a virtual call in a constructor goes no further down than this
    // class. No page exists yet, so only the labels are set.
    DeviceOverviewMode::retranslate();
    connect(SettingCfg::SettingCfgModeManager::instance(),
        &NavigationBar::NavigationBarModeManager::currentModeChanged, this,
        [this](const KQ::Utils::Id &newMode) {
            // Handled one turn later, like the plug-ins do, so that changes apply in order.
            QTimer::singleShot(0, this, [this, newMode] { modeChanged(newMode); });
        });
}

DeviceOverviewMode::~DeviceOverviewMode()
{
    // The plug-in manager was handed a plain pointer, so the page is withdrawn before pPage
    // deletes it.
    if (pPage)
        KQ::ExtensionSystem::PluginManager::removeObject(pPage.get());
}

void DeviceOverviewMode::retranslate()
{
    setDisplayName(tr("Devices"));
    setToolTip(tr("Switch to the device overview"));
    if (pPage)
        pPage->retranslate();
}

void DeviceOverviewMode::modeChanged(const KQ::Utils::Id &newMode)
{
    if (newMode == overviewModeId)
        showPage();
    else
        hidePage();
}

void DeviceOverviewMode::showPage()
{
    if (!pPage) {
        pPage = std::make_unique<DeviceOverviewPage>();
        KQ::ExtensionSystem::PluginManager::addObject(pPage.get());
    }
    Core::ModeManager::addCenterWidget(pPage->id());
    Core::ModeManager::setActivateCenterWidget(pPage->id());
    pPage->raiseWindow();
    // Reads the devices afresh on every showing, also when the page is an old one.
    pPage->activate();
}

void DeviceOverviewMode::hidePage()
{
    if (pPage)
        Core::ModeManager::removeCenterWidget(pPage->id());
}

} // namespace Host
} // namespace Zephon
