#pragma once

#include "core_global.h"

#include <utils/id.h>

#include <QObject>
#include <QPointer>
#include <QVector>

namespace Zephon {
namespace Widgets {
class ICenterWidget;
} // namespace Widgets
} // namespace Zephon

namespace Core {

/**
 * Keeps the pages of the host's centre area and which one is active. A plug-in puts its
 * page (a Zephon::Widgets::ICenterWidget) into the object pool, then adds it here by its
 * id; the host's window follows the signals to show the pages. Pages stay owned by their
 * plug-ins; a page deleted while added simply drops out.
 */
class HOSTCORE_EXPORT ModeManager : public QObject
{
    Q_OBJECT

public:
    static ModeManager *instance();

    static bool existCenterWidget(const KQ::Utils::Id &id);
    /// Adds the pooled centre widget with this id; false, with a warning, when the pool
    /// holds none. Adding a page already added changes nothing.
    static bool addCenterWidget(const KQ::Utils::Id &id);
    /// Makes the added centre widget with this id the active one; false when none is added.
    static bool setActivateCenterWidget(const KQ::Utils::Id &id);
    /// Removes the centre widget with this id; the active one leaves no page active.
    static bool removeCenterWidget(const KQ::Utils::Id &id);
    static Zephon::Widgets::ICenterWidget *centerWidget(const KQ::Utils::Id &id);
    static Zephon::Widgets::ICenterWidget *activeCenterWidget();

Q_SIGNALS:
    void centerWidgetAdded(Zephon::Widgets::ICenterWidget *pWidget);
    void centerWidgetActivated(Zephon::Widgets::ICenterWidget *pWidget);
    void centerWidgetRemoved(Zephon::Widgets::ICenterWidget *pWidget);

private:
    ModeManager();
    ~ModeManager() override;

    static Zephon::Widgets::ICenterWidget *findInPool(const KQ::Utils::Id &id);

    QVector<QPointer<Zephon::Widgets::ICenterWidget>> m_widgets;
    QPointer<Zephon::Widgets::ICenterWidget> m_pActive;
};

} // namespace Core
