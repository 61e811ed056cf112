#pragma once

#include "core_global.h"

#include <QString>

QT_BEGIN_NAMESPACE
class QColor;
class QWidget;
QT_END_NAMESPACE

namespace Core {

class ICoreImplementation;

/**
 * The host application's services for plug-ins: status bar, waiting indicator, dialog
 * parent, tool-bar and navigation locks, language and translation folder. Each call is
 * passed to the installed ICoreImplementation; see there for what it does.
 */
class HOSTCORE_EXPORT ICore
{
public:
    ICore() = delete;

    /// Installs pImplementation (not owned) for all later calls; null installs the default
    /// one, which only logs. The host calls this before it loads plug-ins.
    static void setImplementation(ICoreImplementation *pImplementation);
    static ICoreImplementation *implementation();

    static QString overrideLanguage();
    static QString trPath();
    static void showStatusBarMsg(const QString &text, const QColor &color, int nTimeoutMs);
    static void showNormalStatusBarMsg(const QString &text, int nTimeoutMs);
    static void showWaitingDialog(const QString &text, QWidget *parent);
    static void hideWaitingDialog();
    static QWidget *dialogParent();
    static void setMainToolBarEanble(bool bEnable);
    static void setNavigationFrameEnabled(bool bEnable);
};

} // namespace Core
