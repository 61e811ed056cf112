#pragma once

#include "inavigationbarmode.h"

namespace SettingCfg {

/**
 * A mode handed to the setting-mode manager. isSettingMode() tells the host whether the
 * mode belongs to the device settings (true) or is a mode of its own (false, the default).
 */
class HOSTCORE_EXPORT ISettingCfgMode : public NavigationBar::INavigationBarMode
{
    Q_OBJECT

public:
    explicit ISettingCfgMode(QObject *parent = nullptr);
    ~ISettingCfgMode() override;

    virtual bool isSettingMode() const;
};

} // namespace SettingCfg
