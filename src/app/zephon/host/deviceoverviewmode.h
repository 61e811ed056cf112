#pragma once

#include "hostpagemode.h"

namespace Zephon {
namespace Host {

// The host's own "Devices" mode: the overview of the site's devices.
class DeviceOverviewMode : public HostPageMode
{
    Q_OBJECT

public:
    explicit DeviceOverviewMode(QObject *parent = nullptr);

protected:
    std::unique_ptr<Widgets::ICenterWidget> createPage() const override;
    void retranslateMode() override;
};

} // namespace Host
} // namespace Zephon
