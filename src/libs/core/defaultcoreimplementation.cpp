/*
 * Answers the host services without a user interface of its own: the calls that would show or lock
 * something write a debug line to lcCore and change nothing. The getters return a fixed language,
 * a folder derived from the program's location and the active window. No call keeps state, so the
 * calls need no order.
 */
#include "defaultcoreimplementation.h"
#include "corelogging.h"

#include <QApplication>
#include <QColor>
#include <QDebug>
#include <QDir>

namespace Core {
namespace Internal {

QString DefaultCoreImplementation::overrideLanguage() const
{
    return QStringLiteral("en");
}

// cleanPath() folds the "..", so /opt/app/bin gives /opt/app/share/zephon/translations; it works
// on the text alone and does not check that the folder exists.
QString DefaultCoreImplementation::trPath() const
{
    // Installed and build trees alike keep the catalogues beside bin/ under share/.
    return QDir::cleanPath(
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zephon/translations"));
}

void DefaultCoreImplementation::showStatusBarMsg(const QString &text, const QColor &color, int nTimeoutMs)
{
    qCDebug(lcCore).noquote() << "Status bar:" << text << color.name() << nTimeoutMs;
}

void DefaultCoreImplementation::showNormalStatusBarMsg(const QString &text, int nTimeoutMs)
{
    qCDebug(lcCore).noquote() << "Status bar:" << text << nTimeoutMs;
}

void DefaultCoreImplementation::showWaitingDialog(const QString &text, QWidget *parent)
{
    qCDebug(lcCore).noquote() << "Waiting dialog shown:" << text << parent;
}

void DefaultCoreImplementation::hideWaitingDialog()
{
    qCDebug(lcCore) << "Waiting dialog hidden";
}

// Null while no window of the application is active.
QWidget *DefaultCoreImplementation::dialogParent() const
{
    return QApplication::activeWindow();
}

void DefaultCoreImplementation::setMainToolBarEanble(bool bEnable)
{
    qCDebug(lcCore) << "Main tool bar enabled:" << bEnable;
}

void DefaultCoreImplementation::setNavigationFrameEnabled(bool bEnable)
{
    qCDebug(lcCore) << "Navigation frame enabled:" << bEnable;
}

} // namespace Internal
} // namespace Core
