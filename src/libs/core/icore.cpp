/*
 * Passes each static service call on to the implementation installed at that moment. pInstalled
 * starts at the default implementation and setImplementation() puts that one in place of null, so
 * the forwarding methods call through the pointer without a check. Nothing is carried over from
 * one implementation to the next.
 */
#include "icore.h"

#include "defaultcoreimplementation.h"

namespace Core {

namespace {
// Lives in this shared library, so the host and every plug-in see the same one.
Internal::DefaultCoreImplementation defaultImplementation;
ICoreImplementation *pInstalled = &defaultImplementation;
} // namespace

// The pointer is only stored: an installed object must stay alive until another one, or null, is
// installed.
void ICore::setImplementation(ICoreImplementation *pImplementation)
{
    pInstalled = pImplementation ? pImplementation : &defaultImplementation;
}

ICoreImplementation *ICore::implementation()
{
    return pInstalled;
}

QString ICore::overrideLanguage()
{
    return pInstalled->overrideLanguage();
}

QString ICore::trPath()
{
    return pInstalled->trPath();
}

void ICore::showStatusBarMsg(const QString &text, const QColor &color, int nTimeoutMs)
{
    pInstalled->showStatusBarMsg(text, color, nTimeoutMs);
}

void ICore::showNormalStatusBarMsg(const QString &text, int nTimeoutMs)
{
    pInstalled->showNormalStatusBarMsg(text, nTimeoutMs);
}

void ICore::showWaitingDialog(const QString &text, QWidget *parent)
{
    pInstalled->showWaitingDialog(text, parent);
}

void ICore::hideWaitingDialog()
{
    pInstalled->hideWaitingDialog();
}

QWidget *ICore::dialogParent()
{
    return pInstalled->dialogParent();
}

void ICore::setMainToolBarEanble(bool bEnable)
{
    pInstalled->setMainToolBarEanble(bEnable);
}

void ICore::setNavigationFrameEnabled(bool bEnable)
{
    pInstalled->setNavigationFrameEnabled(bEnable);
}

} // namespace Core
