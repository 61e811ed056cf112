/*
 * Adds the upgrade history to the navigation: the constructor sets its identity, place and icons,
 * and createPage() passes the stored history location to a new page.
 */
#include "historymode.h"

#include "historypage.h"

namespace Zephon {
namespace Host {

HistoryMode::HistoryMode(const FirmwareCfg::Internal::HistoryLocation &location, QObject *parent)
    : HostPageMode(KQ::Utils::Id("History"), parent)
    , storeLocation(location)
{
    setObjectName(QStringLiteral("HistoryMode"));
    // After the firmware mode, whose runs it lists.
    setPriority(580);
    setIcons("history", "history_hover_normal");
    // Named with its class, as a constructor's virtual call goes no further down.
    HistoryMode::retranslateMode();
}

std::unique_ptr<Widgets::ICenterWidget> HistoryMode::createPage() const
{
    return std::make_unique<HistoryPage>(storeLocation);
}

void HistoryMode::retranslateMode()
{
    setDisplayName(tr("History"));
    setToolTip(tr("Switch to the history of firmware upgrades"));
}

} // namespace Host
} // namespace Zephon
