#include "firmwarecfgmode.h"

#include <firmwarecfg/contract/firmwarepagecontract.h>

#include <widgets/icon.h>

namespace FirmwareCfg {
namespace Internal {

namespace {
QIcon themedIcon(const char *name)
{
    // The empty theme name selects the "default" theme.
    return Zephon::Utils::Icon::fromTheme(QLatin1String(name), QString());
}
} // namespace

FirmwareCfgMode::FirmwareCfgMode(QObject *parent)
    : SettingCfg::ISettingCfgMode(parent)
{
    setObjectName(QStringLiteral("FirmwareCfgMode"));
    setPriority(592);
    // Must be the id that FirmwareCfgPlugin::applyModeChange() compares with, or selecting the
    // entry would not open the page.
    setId(KQ::Utils::Id(Constants::FIRMWARE_MODE_ID));
    setIcon(themedIcon("firmwareupgrade"));
    setFlags(1);
    addStateIcon(0, themedIcon("firmwareupgrade"));
    addStateIcon(2, themedIcon("firmwareupgrade_hover_normal"));
    addStateIcon(1, themedIcon("firmwareupgrade_hover_normal"));
    retranslate();
}

void FirmwareCfgMode::retranslate()
{
    setDisplayName(tr("Firmware"));
    setToolTip(tr("Switch to Firmware module"));
}

QObject *FirmwareCfgMode::toolBarExtension() const
{
    return nullptr;
}

bool FirmwareCfgMode::isSettingMode() const
{
    return true;
}

} // namespace Internal
} // namespace FirmwareCfg
