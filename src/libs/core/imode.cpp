/*
 * Keeps a mode's properties and reports changes through one signal that does not say which
 * property changed. The setters store first and emit afterwards, so a slot reads the new value.
 * The virtual methods give defaults for a subclass to override.
 */
#include "imode.h"

namespace Core {

IMode::IMode(QObject *parent)
    : QObject(parent)
{ }

IMode::~IMode() = default;

// Setting the present value again emits nothing, so a slot that does so causes no endless loop.
void IMode::setFlags(quint16 nFlags)
{
    if (m_nFlags != nFlags) {
        m_nFlags = nFlags;
        Q_EMIT changed();
    }
}

void IMode::setDisplayName(const QString &displayName)
{
    if (m_strDisplayName != displayName) {
        m_strDisplayName = displayName;
        Q_EMIT changed();
    }
}

void IMode::setIcon(const QIcon &icon)
{
    // Icons do not compare; every new icon counts as a change.
    m_icon = icon;
    Q_EMIT changed();
}

void IMode::setPriority(int nPriority)
{
    if (m_nPriority != nPriority) {
        m_nPriority = nPriority;
        Q_EMIT changed();
    }
}

void IMode::setId(const KQ::Utils::Id &id)
{
    if (m_id != id) {
        m_id = id;
        Q_EMIT changed();
    }
}

bool IMode::hasNavigationBar() const
{
    return true;
}

bool IMode::hasDeviceToolBar() const
{
    return true;
}

bool IMode::isVisible() const
{
    return true;
}

void IMode::retranslate() { }

} // namespace Core
