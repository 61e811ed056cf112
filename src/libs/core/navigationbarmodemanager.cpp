/*
 * Registers modes by id, remembers which one is current and announces changes through signals.
 * m_modes keeps the order of adding, while modes() sorts a copy by priority. addMode() connects
 * each mode to forgetDestroyedMode() and removeMode() disconnects it, so that slot serves modes
 * deleted while registered. Adding a mode does not make it current; activateMode() does.
 */
#include "navigationbarmodemanager.h"
#include "corelogging.h"

#include "inavigationbarmode.h"

#include <QDebug>

#include <algorithm>

namespace NavigationBar {

NavigationBarModeManager::NavigationBarModeManager(QObject *parent)
    : QObject(parent)
{
    // The signals travel through queued connections too; utils registers the id type itself.
    qRegisterMetaType<NavigationBar::INavigationBarMode *>();
}

NavigationBarModeManager::~NavigationBarModeManager() = default;

void NavigationBarModeManager::addMode(INavigationBarMode *pMode)
{
    if (!pMode || m_modes.contains(pMode)) {
        qCWarning(lcCore) << "Mode not added: null or already added" << pMode;
        return;
    }
    // An invalid id is refused because currentMode() uses one to say that no mode is current.
    if (!pMode->id().isValid() || mode(pMode->id())) {
        qCWarning(lcCore) << "Mode not added: its id is empty or taken" << pMode->id();
        return;
    }
    m_modes.append(pMode);
    connect(pMode, &QObject::destroyed, this, &NavigationBarModeManager::forgetDestroyedMode);
    // Emitted last, so a slot can already find the mode by its id and activate it.
    Q_EMIT modeAdded(pMode);
}

void NavigationBarModeManager::removeMode(INavigationBarMode *pMode)
{
    if (!m_modes.removeOne(pMode)) {
        qCWarning(lcCore) << "Mode not removed: it was not added" << pMode;
        return;
    }
    // Without this, deleting the mode after its removal would log a warning about a mode no longer
    // registered.
    disconnect(pMode, &QObject::destroyed, this, &NavigationBarModeManager::forgetDestroyedMode);
    const bool bWasCurrent = pMode == m_pCurrent;
    const KQ::Utils::Id removedId = pMode->id();
    if (bWasCurrent) {
        // Cleared before modeRemoved() is emitted, so its slots find no current mode; bWasCurrent
        // keeps the fact for the second signal.
        m_pCurrent = nullptr;
    }
    Q_EMIT modeRemoved(pMode);
    if (bWasCurrent) {
        Q_EMIT currentModeChanged(KQ::Utils::Id(), removedId);
    }
}

QList<INavigationBarMode *> NavigationBarModeManager::modes() const
{
    QList<INavigationBarMode *> ordered = m_modes;
    // Priorities 10, 20, 10 for A, B, C give B, A, C; a sort that is not stable could swap A and
    // C.
    std::stable_sort(ordered.begin(), ordered.end(),
        [](const INavigationBarMode *pLeft, const INavigationBarMode *pRight) {
            return pLeft->priority() > pRight->priority();
        });
    return ordered;
}

INavigationBarMode *NavigationBarModeManager::mode(const KQ::Utils::Id &id) const
{
    const auto found = std::find_if(m_modes.cbegin(), m_modes.cend(),
        [&id](const INavigationBarMode *pMode) { return pMode->id() == id; });
    return found == m_modes.cend() ? nullptr : *found;
}

KQ::Utils::Id NavigationBarModeManager::currentMode() const
{
    return m_pCurrent ? m_pCurrent->id() : KQ::Utils::Id();
}

bool NavigationBarModeManager::activateMode(const KQ::Utils::Id &id)
{
    INavigationBarMode *pMode = mode(id);
    if (!pMode) {
        qCWarning(lcCore) << "No mode to activate with the id" << id;
        return false;
    }
    if (pMode != m_pCurrent) {
        // Must be read before m_pCurrent moves on; it is an invalid id when no mode was current.
        const KQ::Utils::Id previous = currentMode();
        m_pCurrent = pMode;
        Q_EMIT currentModeChanged(id, previous);
    }
    return true;
}

void NavigationBarModeManager::forgetDestroyedMode(QObject *pObject)
{
    // The mode is past its own destructor: only its address may be used.
    qCWarning(lcCore) << "A mode was deleted before it was removed from its manager";
    m_modes.erase(
        std::remove_if(m_modes.begin(), m_modes.end(),
            [pObject](INavigationBarMode *pMode) { return static_cast<QObject *>(pMode) == pObject; }),
        m_modes.end());
    // Once the current mode is deleted, currentMode() returns an invalid id instead of reading a
    // dead object.
    if (static_cast<QObject *>(m_pCurrent) == pObject) {
        m_pCurrent = nullptr;
    }
}

} // namespace NavigationBar
