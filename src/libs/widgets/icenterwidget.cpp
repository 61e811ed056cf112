/*
 * Gives centre pages neutral defaults: the hooks do nothing and the mask rectangle is empty, so a
 * page overrides just those it needs; raiseWindow() works for them unchanged.
 */
#include "icenterwidget.h"

namespace Zephon {
namespace Widgets {

ICenterWidget::ICenterWidget(const KQ::Utils::Id &id, QWidget *parent)
    : QFrame(parent)
    , m_id(id)
{ }

ICenterWidget::~ICenterWidget() = default;

void ICenterWidget::setMode(int nMode)
{
    Q_UNUSED(nMode)
}

void ICenterWidget::activate() { }

void ICenterWidget::deactivate() { }

void ICenterWidget::retranslate() { }

QRect ICenterWidget::getMaskRect() const
{
    return {};
}

void ICenterWidget::raiseWindow()
{
    show();
    raise();
}

} // namespace Widgets
} // namespace Zephon
