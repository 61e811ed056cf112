#pragma once

#include <QPointer>
#include <QToolButton>

namespace NavigationBar {
class INavigationBarMode;
} // namespace NavigationBar

namespace Zephon {
namespace Host {

// One entry of the navigation bar: the mode's text, tool tip and the icon of its state
// (0 normal, 1 hovered, 2 selected), following the mode when it changes.
class NavigationButton : public QToolButton
{
    Q_OBJECT

public:
    enum State { Normal = 0, Hovered = 1, Selected = 2 };

    explicit NavigationButton(NavigationBar::INavigationBarMode *pMode, QWidget *parent = nullptr);

    NavigationBar::INavigationBarMode *mode() const { return pMode; }
    State state() const;

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void updateFromMode();
    void updateIcon();

    QPointer<NavigationBar::INavigationBarMode> pMode;
    bool bHovered = false;
};

} // namespace Host
} // namespace Zephon
