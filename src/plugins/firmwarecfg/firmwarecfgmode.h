#pragma once

#include <core/isettingcfgmode.h>

namespace FirmwareCfg {
namespace Internal {

// The "Firmware" entry of the navigation bar. Selecting it makes the host signal a change to
// the mode "Firmwarecfg", on which the plug-in shows its page; the mode itself holds no page.
class FirmwareCfgMode : public SettingCfg::ISettingCfgMode
{
    Q_OBJECT

public:
    explicit FirmwareCfgMode(QObject *parent = nullptr);

    void retranslate() override;
    QObject *toolBarExtension() const override;
    bool isSettingMode() const override;
};

} // namespace Internal
} // namespace FirmwareCfg
