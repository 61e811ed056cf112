#pragma once

#include "core_global.h"

#include <QString>

QT_BEGIN_NAMESPACE
class QColor;
class QWidget;
QT_END_NAMESPACE

namespace Core {

/**
 * What the host application does for Core::ICore. The host installs one with
 * ICore::setImplementation(); until it does, a default one only logs.
 * All calls come from the GUI thread.
 */
class HOSTCORE_EXPORT ICoreImplementation
{
public:
    virtual ~ICoreImplementation();

    /// The language of the user interface, e.g. "en"; translation catalogues carry it in their names.
    virtual QString overrideLanguage() const = 0;
    /// The folder of the translation catalogues.
    virtual QString trPath() const = 0;
    /// Shows text in the main status bar in the given colour for nTimeoutMs milliseconds,
    /// 0 meaning until the next message; an empty text clears the bar.
    virtual void showStatusBarMsg(const QString &text, const QColor &color, int nTimeoutMs) = 0;
    /// As showStatusBarMsg(), in the bar's normal colour.
    virtual void showNormalStatusBarMsg(const QString &text, int nTimeoutMs) = 0;
    /// Shows the application-wide waiting indicator over parent (the main window when null)
    /// until hideWaitingDialog(); a second call only changes text and parent.
    virtual void showWaitingDialog(const QString &text, QWidget *parent) = 0;
    virtual void hideWaitingDialog() = 0;
    /// The widget to parent message boxes to.
    virtual QWidget *dialogParent() const = 0;
    /// Locks (false) or releases (true) the main tool bar.
    virtual void setMainToolBarEanble(bool bEnable) = 0;
    /// Locks (false) or releases (true) the navigation frame.
    virtual void setNavigationFrameEnabled(bool bEnable) = 0;
};

} // namespace Core
