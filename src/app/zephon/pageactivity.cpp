/*
 * Finds out whether the application is at rest by asking several independent sources in turn: the
 * widgets, an application property and the device layer. The first one that is busy supplies the
 * text, so later ones are not asked, and an empty text means that none is.
 */
#include "pageactivity.h"

#include <device/instanceserverproxy.h>
#include <device/operationadapter.h>
#include <widgets/waitingdialog.h>

#include <QApplication>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace Zephon {
namespace Host {

namespace {
// Visibility is tested because a waiting dialog may stay alive while hidden, as the one of
// ZephonCore does.
bool anyWaitingDialogShown()
{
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
    if (InstanceServerProxy::getInstance()->hasOutstandingRequests())
        return tr("a read request to a device is outstanding");
    if (OperationAdapter::instance()->deviceUpgradeStatus())
        return tr("a device upgrade is in progress");
    return QString();
}

} // namespace Host
} // namespace Zephon
