/*
 * Mirrors one mode as a checkable tool button. Changes of the mode renew text, tool tip and icon,
 * while hovering and checking renew only the icon, which is chosen anew from the current state
 * each time.
 */
#include "navigationbutton.h"

#include <core/inavigationbarmode.h>

#include <QVariant>

namespace Zephon {
namespace Host {

NavigationButton::NavigationButton(NavigationBar::INavigationBarMode *pMode, QWidget *parent)
    : QToolButton(parent)
    , pMode(pMode)
{
    setCheckable(true);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(36, 36));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    setProperty("NavigationEntry", true);
    connect(pMode, &Core::IMode::changed, this, &NavigationButton::updateFromMode);
    connect(this, &QToolButton::toggled, this, &NavigationButton::updateIcon);
    updateFromMode();
}

NavigationButton::State NavigationButton::state() const
{
    // Checked comes first, so a selected entry keeps its icon under the mouse.
    if (isChecked())
        return Selected;
    return bHovered ? Hovered : Normal;
}

void NavigationButton::enterEvent(QEvent *event)
{
    // Set before updateIcon(), which reads it through state().
    bHovered = true;
    updateIcon();
    QToolButton::enterEvent(event);
}

void NavigationButton::leaveEvent(QEvent *event)
{
    bHovered = false;
    updateIcon();
    QToolButton::leaveEvent(event);
}

void NavigationButton::updateFromMode()
{
    // The QPointer turns null when the mode is destroyed; the button then keeps what it last
    // showed.
    if (!pMode)
        return;
    setText(pMode->displayName());
    setToolTip(pMode->toolTip());
    updateIcon();
}

void NavigationButton::updateIcon()
{
    if (!pMode)
        return;
    // The mode's plain icon is the fallback. In state 2 the first entry numbered 2 replaces it;
    // without such an entry it stays.
    QIcon icon = pMode->icon();
    for (const auto &stateIcon : pMode->stateIcons()) {
        if (stateIcon.first == state()) {
            icon = stateIcon.second;
            break;
        }
    }
    setIcon(icon);
}

} // namespace Host
} // namespace Zephon
