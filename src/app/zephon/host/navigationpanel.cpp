/*
 * Keeps a column of buttons in step with the mode manager. A mode added or removed makes the panel
 * throw its buttons away and build new ones, while a change of the current mode just moves the
 * check mark. A click is passed to the manager, and the check marks are then set from what the
 * manager reports, so the buttons hold no selection of their own.
 */
#include "navigationpanel.h"

#include "navigationbutton.h"

#include <core/inavigationbarmode.h>
#include <core/navigationbarmodemanager.h>

#include <QVBoxLayout>

namespace Zephon {
namespace Host {

NavigationPanel::NavigationPanel(NavigationBar::NavigationBarModeManager *pManager, QWidget *parent)
    : QFrame(parent)
    , pManager(pManager)
{
    setObjectName(QStringLiteral("NavigationFrame"));
    setFixedWidth(112);
    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 12, 4, 12);
    pEntryLayout = new QVBoxLayout;
    pEntryLayout->setSpacing(6);
    pLayout->addLayout(pEntryLayout);
    pLayout->addStretch(1);

    using NavigationBar::NavigationBarModeManager;
    connect(pManager, &NavigationBarModeManager::modeAdded, this, &NavigationPanel::rebuild);
    connect(pManager, &NavigationBarModeManager::modeRemoved, this, &NavigationPanel::rebuild);
    connect(
        pManager, &NavigationBarModeManager::currentModeChanged, this, &NavigationPanel::selectCurrentMode);
    rebuild();
}

QList<NavigationButton *> NavigationPanel::buttons() const
{
    return findChildren<NavigationButton *>();
}

void NavigationPanel::rebuild()
{
    // Deleting a button also takes it out of the layout and the panel's children, so buttons()
    // finds just the new ones below.
    qDeleteAll(buttons());
    for (NavigationBar::INavigationBarMode *pMode : pManager->modes()) {
        if (!pMode->isVisible())
            continue;
        auto *pButton = new NavigationButton(pMode, this);
        pEntryLayout->addWidget(pButton);
        // The click handler keeps the id by value, not the mode's pointer.
        const KQ::Utils::Id id = pMode->id();
        connect(pButton, &QToolButton::clicked, this, [this, id] {
            pManager->activateMode(id);
            // A click on the current entry changes no mode but toggled the button.
            selectCurrentMode();
        });
    }
    selectCurrentMode();
}

void NavigationPanel::selectCurrentMode()
{
    const KQ::Utils::Id current = pManager->currentMode();
    // If the current mode is hidden it has no button, and all of them end up unchecked.
    for (NavigationButton *pButton : buttons())
        pButton->setChecked(pButton->mode() && pButton->mode()->id() == current);
}

} // namespace Host
} // namespace Zephon
