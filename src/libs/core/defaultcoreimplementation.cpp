#include "defaultcoreimplementation.h"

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

QString DefaultCoreImplementation::trPath() const
{
    // Installed and build trees alike keep the catalogues beside bin/ under share/.
    return QDir::cleanPath(
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zephon/translations"));
}

void DefaultCoreImplementation::showStatusBarMsg(const QString &text, const QColor &color, int nTimeoutMs)
{
    qDebug().noquote() << "Status bar:" << text << color.name() << nTimeoutMs;
}

void DefaultCoreImplementation::showNormalStatusBarMsg(const QString &text, int nTimeoutMs)
{
    qDebug().noquote() << "Status bar:" << text << nTimeoutMs;
}

void DefaultCoreImplementation::showWaitingDialog(const QString &text, QWidget *parent)
{
    qDebug().noquote() << "Waiting dialog shown:" << text << parent;
}

void DefaultCoreImplementation::hideWaitingDialog()
{
    qDebug() << "Waiting dialog hidden";
}

QWidget *DefaultCoreImplementation::dialogParent() const
{
    return QApplication::activeWindow();
}

void DefaultCoreImplementation::setMainToolBarEanble(bool bEnable)
{
    qDebug() << "Main tool bar enabled:" << bEnable;
}

void DefaultCoreImplementation::setNavigationFrameEnabled(bool bEnable)
{
    qDebug() << "Navigation frame enabled:" << bEnable;
}

} // namespace Internal
} // namespace Core
