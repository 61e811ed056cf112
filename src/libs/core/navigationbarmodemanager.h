#pragma once

#include "core_global.h"

#include <utils/id.h>

#include <QList>
#include <QObject>

namespace NavigationBar {

class INavigationBarMode;

/**
 * Keeps the modes of a navigation bar and which one is current. Modes stay owned by whoever
 * added them and are removed with removeMode() before they are deleted; a mode deleted while
 * still registered is dropped with a warning.
 *
 * currentModeChanged(new, previous) is emitted when activateMode() makes another known mode
 * current, and with an invalid new id when the current mode is removed.
 */
class HOSTCORE_EXPORT NavigationBarModeManager : public QObject
{
    Q_OBJECT

public:
    explicit NavigationBarModeManager(QObject *parent = nullptr);
    ~NavigationBarModeManager() override;

    /// Registers pMode; null, a mode already registered, a mode without an id or a second mode
    /// with the same id is refused.
    virtual void addMode(INavigationBarMode *pMode);
    virtual void removeMode(INavigationBarMode *pMode);

    /// The registered modes, higher priority first, equal priorities in the order added.
    QList<INavigationBarMode *> modes() const;
    INavigationBarMode *mode(const KQ::Utils::Id &id) const;
    /// The current mode's id; invalid while no mode is current.
    KQ::Utils::Id currentMode() const;
    /// Makes the mode with this id current; false, with a warning, when there is none.
    bool activateMode(const KQ::Utils::Id &id);

Q_SIGNALS:
    void modeAdded(NavigationBar::INavigationBarMode *pMode);
    void modeRemoved(NavigationBar::INavigationBarMode *pMode);
    void currentModeChanged(const KQ::Utils::Id &newMode, const KQ::Utils::Id &previous);

private:
    void forgetDestroyedMode(QObject *pObject);

    QList<INavigationBarMode *> m_modes;
    INavigationBarMode *m_pCurrent = nullptr;
};

} // namespace NavigationBar
