/*
 * Gives setting modes their default answer: a mode counts as one of its own unless its class
 * overrides isSettingMode().
 */
#include "isettingcfgmode.h"

namespace SettingCfg {

ISettingCfgMode::ISettingCfgMode(QObject *parent)
    : NavigationBar::INavigationBarMode(parent)
{ }

ISettingCfgMode::~ISettingCfgMode() = default;

bool ISettingCfgMode::isSettingMode() const
{
    return false;
}

} // namespace SettingCfg
