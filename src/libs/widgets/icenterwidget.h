#pragma once

#include "widgets_global.h"

#include <utils/id.h>

#include <QFrame>

namespace Zephon {
namespace Widgets {

/**
 * A page of the host's centre area. The page carries the id under which plug-ins ask
 * Core::ModeManager to add, activate and remove it; the mode manager finds the page
 * by that id in the object pool.
 */
class HOSTWIDGETS_EXPORT ICenterWidget : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(KQ::Utils::Id id READ id CONSTANT)

public:
    explicit ICenterWidget(const KQ::Utils::Id &id, QWidget *parent = nullptr);
    ~ICenterWidget() override;

    KQ::Utils::Id id() const { return m_id; }

    /// The host's layout mode for the page; pages without layout variants ignore it.
    virtual void setMode(int nMode);
    /// The page became the visible centre page.
    virtual void activate();
    /// The page stopped being the visible centre page.
    virtual void deactivate();
    /// The application language changed.
    virtual void retranslate();
    /// The part of the page, in its own coordinates, that the host's overlays must leave
    /// uncovered; an empty rectangle when there is none.
    virtual QRect getMaskRect() const;

    /// Shows the page and brings it in front of its siblings in the centre area.
    void raiseWindow();

private:
    const KQ::Utils::Id m_id;
};

} // namespace Widgets
} // namespace Zephon
