#pragma once

#include "navigationbarmodemanager.h"

namespace SettingCfg {

/**
 * The host's manager of setting and plug-in modes; one for the whole application.
 */
class HOSTCORE_EXPORT SettingCfgModeManager : public NavigationBar::NavigationBarModeManager
{
    Q_OBJECT

public:
    static SettingCfgModeManager *instance();

private:
    SettingCfgModeManager();
    ~SettingCfgModeManager() override;
};

} // namespace SettingCfg
