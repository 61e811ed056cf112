#include "deviceoverviewmode.h"

#include "deviceoverviewpage.h"

namespace Zephon {
namespace Host {

DeviceOverviewMode::DeviceOverviewMode(QObject *parent)
    : HostPageMode(KQ::Utils::Id("DeviceOverview"), parent)
{
    setObjectName(QStringLiteral("DeviceOverviewMode"));
    setPriority(600);
    setIcons("device_overview", "device_overview_hover_normal");
    DeviceOverviewMode::retranslateMode();
}

std::unique_ptr<Widgets::ICenterWidget> DeviceOverviewMode::createPage() const
{
    return std::make_unique<DeviceOverviewPage>();
}

void DeviceOverviewMode::retranslateMode()
{
    setDisplayName(tr("Devices"));
    setToolTip(tr("Switch to the device overview"));
}

} // namespace Host
} // namespace Zephon
