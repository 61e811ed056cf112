/*
 * Passes the core services the plug-ins call on to the main window. The window is held by a
 * guarded pointer and may be missing, before it is set or after it is destroyed: messages then go
 * to the log and the locks do nothing. One waiting panel is kept and reused as long as its parent
 * stays the same.
 */
#include "zephoncore.h"
#include "zephonlogging.h"

#include "mainwindow.h"

#include <widgets/waitingdialog.h>

#include <QColor>
#include <QDebug>

namespace Zephon {
namespace Host {

ZephonCore::ZephonCore(const QString &language, const QString &translationsDir)
    : strLanguage(language)
    , strTranslationsDir(translationsDir)
{ }

ZephonCore::~ZephonCore()
{
    // The pointer is null if the panel was already deleted with its parent, and deleting null does
    // nothing.
    delete pWaitingDialog;
}

void ZephonCore::setMainWindow(MainWindow *pWindow)
{
    pMainWindow = pWindow;
}

void ZephonCore::showStatusBarMsg(const QString &text, const QColor &color, int nTimeoutMs)
{
    // The log line carries neither the colour nor the time-out.
    if (!pMainWindow) {
        qCInfo(lcZephon).noquote() << text;
        return;
    }
    pMainWindow->showStatusMessage(text, color, nTimeoutMs);
}

void ZephonCore::showNormalStatusBarMsg(const QString &text, int nTimeoutMs)
{
    showStatusBarMsg(text, QColor(), nTimeoutMs);
}

void ZephonCore::showWaitingDialog(const QString &text, QWidget *parent)
{
    QWidget *pParent = parent ? parent : dialogParent();
    // The panel belongs to its parent; another parent gets a panel of its own.
    if (pWaitingDialog && pWaitingDialog->parentWidget() != pParent) {
        // The member is cleared first, so that nothing running during the deletion reaches the
        // dying panel through it.
        Widgets::WaitingDialog *pOther = pWaitingDialog;
        pWaitingDialog.clear();
        delete pOther;
    }
    if (!pWaitingDialog)
        pWaitingDialog = new Widgets::WaitingDialog(pParent);
    pWaitingDialog->showWaitingDialog(text);
}

void ZephonCore::hideWaitingDialog()
{
    if (pWaitingDialog)
        pWaitingDialog->hideWaitingDialog();
}

QWidget *ZephonCore::dialogParent() const
{
    return pMainWindow;
}

void ZephonCore::setMainToolBarEanble(bool bEnable)
{
    if (pMainWindow)
        pMainWindow->setMainToolBarEnabled(bEnable);
}

void ZephonCore::setNavigationFrameEnabled(bool bEnable)
{
    if (pMainWindow)
        pMainWindow->setNavigationEnabled(bEnable);
}

} // namespace Host
} // namespace Zephon
