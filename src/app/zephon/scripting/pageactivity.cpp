/*
 * Finds the first thing that keeps the host or its page from being idle and returns it as a
 * translated phrase for a message. The checks run in a fixed order and stop at the first hit, so
 * an empty text means that none of them applied.
 */
#include "pageactivity.h"

#include "firmwarepage.h"

#include <core/settingcfgmodemanager.h>
#include <device/instanceserverproxy.h>
#include <device/operationadapter.h>
#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <widgets/waitingdialog.h>

#include <QApplication>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace Zephon {
namespace Host {

namespace {
bool anyWaitingDialogShown()
{
    // The list holds hidden windows too, so a waiting dialog that exists but is not visible must
    // not count.
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *pWindow) {
        return qobject_cast<const Widgets::WaitingDialog *>(pWindow) && pWindow->isVisible();
    });
}
} // namespace

QString PageActivity::busyWith()
{
    if (QWidget *pModal = QApplication::activeModalWidget())
        return tr("the dialog \"%1\" is open").arg(pModal->windowTitle());
    if (anyWaitingDialogShown())
        return tr("a waiting indicator is shown");
    if (qApp->property("Corvale").toBool())
        return tr("an upgrade run holds the page");
    const FirmwarePage page = FirmwarePage::active();
    if (page.isBusy())
        return tr("the firmware page is at work");
    if (InstanceServerProxy::getInstance()->hasOutstandingRequests())
        return tr("a read request to a device is outstanding");
    if (OperationAdapter::instance()->deviceUpgradeStatus())
        return tr("a device upgrade is in progress");
    // Covers the gap after the mode has changed and before its page is active, when there is no
    // page to ask yet.
    if (!page.isShown()
        && SettingCfg::SettingCfgModeManager::instance()->currentMode()
            == KQ::Utils::Id(FirmwareCfg::Constants::FIRMWARE_MODE_ID))
        return tr("the firmware page is not shown yet");
    return QString();
}

} // namespace Host
} // namespace Zephon
