#pragma once

#include "hostpagemode.h"

#include <firmwarecfg/history/historylocation.h>

namespace Zephon {
namespace Host {

// The host's own "History" mode: the upgrade runs the history holds.
class HistoryMode : public HostPageMode
{
    Q_OBJECT

public:
    explicit HistoryMode(const FirmwareCfg::Internal::HistoryLocation &location, QObject *parent = nullptr);

protected:
    std::unique_ptr<Widgets::ICenterWidget> createPage() const override;
    void retranslateMode() override;

private:
    FirmwareCfg::Internal::HistoryLocation storeLocation;
};

} // namespace Host
} // namespace Zephon
