/*
 * Adds a tool tip and state icons to a mode and reports changes to both through the inherited
 * changed() signal.
 */
#include "inavigationbarmode.h"

namespace NavigationBar {

INavigationBarMode::INavigationBarMode(QObject *parent)
    : Core::IMode(parent)
{ }

INavigationBarMode::~INavigationBarMode() = default;

void INavigationBarMode::setToolTip(const QString &toolTip)
{
    if (m_strToolTip != toolTip) {
        m_strToolTip = toolTip;
        Q_EMIT changed();
    }
}

// Appends without looking for nState: adding state 1 twice leaves two pairs in the list and emits
// changed() twice.
void INavigationBarMode::addStateIcon(int nState, const QIcon &icon)
{
    m_stateIcons.append(qMakePair(nState, icon));
    Q_EMIT changed();
}

QObject *INavigationBarMode::toolBarExtension() const
{
    return nullptr;
}

void INavigationBarMode::updateInputVideo() { }

} // namespace NavigationBar
