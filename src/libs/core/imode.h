#pragma once

#include "core_global.h"

#include <utils/id.h>

#include <QIcon>
#include <QObject>

namespace Core {

/**
 * A mode of the host: one entry of its navigation bar, identified by its id. Selecting the
 * entry makes the mode manager signal a mode change with that id.
 *
 * The priority orders the entries (higher first). The flag word is kept for the
 * navigation bar's presentation of the entry and means nothing to the mode managers.
 * Every setter emits changed() when the value changes, so a navigation bar can follow a
 * retranslate().
 */
class HOSTCORE_EXPORT IMode : public QObject
{
    Q_OBJECT

public:
    explicit IMode(QObject *parent = nullptr);
    ~IMode() override;

    quint16 flags() const { return m_nFlags; }
    void setFlags(quint16 nFlags);
    QString displayName() const { return m_strDisplayName; }
    void setDisplayName(const QString &displayName);
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon &icon);
    int priority() const { return m_nPriority; }
    void setPriority(int nPriority);
    KQ::Utils::Id id() const { return m_id; }
    void setId(const KQ::Utils::Id &id);

    /// Whether the navigation bar stays visible while the mode is current.
    virtual bool hasNavigationBar() const;
    /// Whether the device tool bar is shown while the mode is current.
    virtual bool hasDeviceToolBar() const;
    /// Whether the mode has an entry in the navigation bar.
    virtual bool isVisible() const;
    /// Sets the texts again in the current language.
    virtual void retranslate();

Q_SIGNALS:
    void changed();

private:
    quint16 m_nFlags = 0;
    QString m_strDisplayName;
    QIcon m_icon;
    int m_nPriority = 0;
    KQ::Utils::Id m_id;
};

} // namespace Core
