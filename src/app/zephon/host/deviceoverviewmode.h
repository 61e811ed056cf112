#pragma once

#include <core/isettingcfgmode.h>

#include <memory>

namespace Zephon {
namespace Host {

class DeviceOverviewPage;

// The host's own "Devices" mode. Unlike a plug-in's mode it also shows its page: it follows
// the mode manager and puts the overview into the centre area while it is the current mode.
class DeviceOverviewMode : public SettingCfg::ISettingCfgMode
{
    Q_OBJECT

public:
    explicit DeviceOverviewMode(QObject *parent = nullptr);
    ~DeviceOverviewMode() override;

    void retranslate() override;

private:
    void modeChanged(const KQ::Utils::Id &newMode);
    void showPage();
    void hidePage();

    std::unique_ptr<DeviceOverviewPage> pPage;
};

} // namespace Host
} // namespace Zephon
