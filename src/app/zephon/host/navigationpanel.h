#pragma once

#include <utils/id.h>

#include <QFrame>

class QVBoxLayout;

namespace NavigationBar {
class INavigationBarMode;
class NavigationBarModeManager;
} // namespace NavigationBar

namespace Zephon {
namespace Host {

class NavigationButton;

// The navigation bar: one entry per visible mode of a mode manager, in the manager's order,
// with the current mode selected. Clicking an entry makes its mode current.
class NavigationPanel : public QFrame
{
    Q_OBJECT

public:
    explicit NavigationPanel(NavigationBar::NavigationBarModeManager *pManager, QWidget *parent = nullptr);

    QList<NavigationButton *> buttons() const;

private:
    void rebuild();
    void selectCurrentMode();

    NavigationBar::NavigationBarModeManager *pManager;
    QVBoxLayout *pEntryLayout = nullptr;
};

} // namespace Host
} // namespace Zephon
