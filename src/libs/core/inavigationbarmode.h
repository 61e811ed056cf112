#pragma once

#include "imode.h"

#include <QList>
#include <QPair>

namespace NavigationBar {

/**
 * A mode shown in the navigation bar, with a tool tip and an icon per entry state.
 * States: 0 normal, 1 hovered, 2 selected; a state without an icon shows icon().
 */
class HOSTCORE_EXPORT INavigationBarMode : public Core::IMode
{
    Q_OBJECT

public:
    explicit INavigationBarMode(QObject *parent = nullptr);
    ~INavigationBarMode() override;

    QString toolTip() const { return m_strToolTip; }
    void setToolTip(const QString &toolTip);
    /// The state icons in the order they were added.
    QList<QPair<int, QIcon>> stateIcons() const { return m_stateIcons; }
    void addStateIcon(int nState, const QIcon &icon);

    /// An object the host puts into its tool bar while the mode is current; null for none.
    virtual QObject *toolBarExtension() const;
    /// The input video of the active device changed.
    virtual void updateInputVideo();

private:
    QString m_strToolTip;
    QList<QPair<int, QIcon>> m_stateIcons;
};

} // namespace NavigationBar
