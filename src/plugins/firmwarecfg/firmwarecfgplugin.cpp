#include "firmwarecfgplugin.h"
#include <firmwarecfg/logic/firmwarecfglogging.h>

#include "firmwarecfgmode.h"
#include "firmwareupgrade.h"
#include <firmwarecfg/contract/firmwarepagecontract.h>

#include <core/icore.h>
#include <core/modemanager.h>
#include <core/settingcfgmodemanager.h>

#include <QDebug>
#include <QTimer>

namespace FirmwareCfg {

namespace {
// Set by the constructor and cleared by the destructor, so instance() returns null outside the
// plug-in object's life.
FirmwareCfgPlugin *pInstance = nullptr;
const char catalogueName[] = "firmwarecfg";
const KQ::Utils::Id firmwareModeId(Constants::FIRMWARE_MODE_ID);
const KQ::Utils::Id centralWidgetId(Constants::CENTRAL_WIDGET_ID);
} // namespace

FirmwareCfgPlugin::FirmwareCfgPlugin()
{
    setObjectName(QStringLiteral("FirmwareCfgPlugin"));
    pInstance = this;
}

FirmwareCfgPlugin::~FirmwareCfgPlugin()
{
    pInstance = nullptr;
}

FirmwareCfgPlugin *FirmwareCfgPlugin::instance()
{
    return pInstance;
}

bool FirmwareCfgPlugin::initialize(const QStringList &arguments, QString *errorString)
{
    // A missing catalogue is only logged: the plug-in goes on with its source texts, and
    // initialize() still returns true.
    Q_UNUSED(arguments)
    Q_UNUSED(errorString)
    if (!installTranslator(Core::ICore::overrideLanguage()))
        qCWarning(lcFirmwareCfg).noquote()
            << QStringLiteral("Load %1 Language failed!").arg(QLatin1String(catalogueName));
    addObject(this);
    pFirmwareCfgMode = new Internal::FirmwareCfgMode;
    SettingCfg::SettingCfgModeManager::instance()->addMode(pFirmwareCfgMode);
    createConnects();
    return true;
}

void FirmwareCfgPlugin::extensionsInitialized() { }

bool FirmwareCfgPlugin::delayedInitialize()
{
    return true;
}

KQ::ExtensionSystem::IPlugin::ShutdownFlag FirmwareCfgPlugin::aboutToShutdown()
{
    // Removing the current mode makes the manager signal a change; nothing may rebuild the page now.
    destoryConnects();
    destoryModeWidgets();
    if (pFirmwareCfgMode) {
        // Taken out of the manager before it is deleted; the null pointer afterwards is what makes
        // a queued applyModeChange() return early.
        SettingCfg::SettingCfgModeManager::instance()->removeMode(pFirmwareCfgMode);
        delete pFirmwareCfgMode;
        pFirmwareCfgMode = nullptr;
    }
    removeObject(this);
    return SynchronousShutdown;
}

bool FirmwareCfgPlugin::installTranslator(const QString &language)
{
    return IPlugin::installTranslator(Core::ICore::trPath(), QLatin1String(catalogueName), language);
}

void FirmwareCfgPlugin::createConnects()
{
    // The kept handle lets destoryConnects() cut exactly this connection.
    modeChangedConnection = connect(SettingCfg::SettingCfgModeManager::instance(),
        &NavigationBar::NavigationBarModeManager::currentModeChanged, this,
        &FirmwareCfgPlugin::currentModeChanged);
}

void FirmwareCfgPlugin::destoryConnects()
{
    disconnect(modeChangedConnection);
}

// The lambda copies newMode because the reference may be gone when it runs; with this as the
// timer's context, destroying the plug-in drops the call.
void FirmwareCfgPlugin::currentModeChanged(const KQ::Utils::Id &newMode, const KQ::Utils::Id &previous)
{
    Q_UNUSED(previous)
    // The navigation bar finishes its own switch first.
    QTimer::singleShot(0, this, [this, newMode] { applyModeChange(newMode); });
}

void FirmwareCfgPlugin::applyModeChange(const KQ::Utils::Id &newMode)
{
    // A change signalled just before aboutToShutdown still arrives here; the plug-in has no
    // mode any more then and must not make a page that nobody would delete.
    if (!pFirmwareCfgMode)
        return;
    if (newMode == firmwareModeId) {
        // Must come before addCenterWidget(): createModeWidgets() puts the page in the object
        // pool, where the mode manager looks it up by id.
        createModeWidgets();
        if (!Core::ModeManager::existCenterWidget(centralWidgetId))
            Core::ModeManager::addCenterWidget(centralWidgetId);
        Core::ModeManager::setActivateCenterWidget(centralWidgetId);
        // Each entry activates the page once, the first included: an activation rebuilds its tree.
        if (pFirmwareUpgrade) {
            pFirmwareUpgrade->raiseWindow();
            pFirmwareUpgrade->activate();
        }
        return;
    }
    // Leaving is recognised by the page still being in the centre area; a change between two other
    // modes finds none and ends here.
    if (!Core::ModeManager::existCenterWidget(centralWidgetId))
        return;
    Core::ModeManager::removeCenterWidget(centralWidgetId);
    if (pFirmwareUpgrade)
        pFirmwareUpgrade->deactivate();
}

void FirmwareCfgPlugin::createModeWidgets()
{
    if (pFirmwareUpgrade)
        return;
    pFirmwareUpgrade = new Internal::FirmwareUpgrade;
    addObject(pFirmwareUpgrade);
}

void FirmwareCfgPlugin::destoryModeWidgets()
{
    if (!pFirmwareUpgrade)
        return;
    pFirmwareUpgrade->deactivate();
    // Out of the pool before deletion, so that a lookup cannot return a dead page.
    removeObject(pFirmwareUpgrade);
    delete pFirmwareUpgrade;
    pFirmwareUpgrade = nullptr;
}

} // namespace FirmwareCfg
