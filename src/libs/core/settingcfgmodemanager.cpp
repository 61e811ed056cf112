#include "settingcfgmodemanager.h"

namespace SettingCfg {

SettingCfgModeManager *SettingCfgModeManager::instance()
{
    // Defined in this shared library, so the host and every plug-in share it.
    static SettingCfgModeManager manager;
    return &manager;
}

SettingCfgModeManager::SettingCfgModeManager() = default;

SettingCfgModeManager::~SettingCfgModeManager() = default;

} // namespace SettingCfg
