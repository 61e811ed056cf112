#pragma once

#include <core/izephonplugin.h>
#include <utils/id.h>

#include <QMetaObject>

namespace FirmwareCfg {

namespace Internal {
class FirmwareCfgMode;
class FirmwareUpgrade;
} // namespace Internal

// The plug-in object: registers the "Firmware" mode and shows the firmware page while that
// mode is current. The page, once made, lives until shutdown.
class FirmwareCfgPlugin : public Core::IZephonPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Velmorra.ZephonPlugin" FILE "firmwarecfg.json")

public:
    FirmwareCfgPlugin();
    ~FirmwareCfgPlugin() override;

    bool initialize(const QStringList &arguments, QString *errorString) override;
    void extensionsInitialized() override;
    bool delayedInitialize() override;
    ShutdownFlag aboutToShutdown() override;

    static FirmwareCfgPlugin *instance();

protected:
    using IPlugin::installTranslator;
    // Installs the plug-in's catalogue for language from the host's translation folder.
    virtual bool installTranslator(const QString &language);

private:
    void createConnects();
    void destoryConnects();
    void createModeWidgets();
    void destoryModeWidgets();
    void currentModeChanged(const KQ::Utils::Id &newMode, const KQ::Utils::Id &previous);
    void applyModeChange(const KQ::Utils::Id &newMode);

    Internal::FirmwareCfgMode *pFirmwareCfgMode = nullptr;
    Internal::FirmwareUpgrade *pFirmwareUpgrade = nullptr;
    QMetaObject::Connection modeChangedConnection;
};

} // namespace FirmwareCfg
