/*
 * Tallies the children as they are added and works out the parent's state from the three totals
 * alone, so the order of the add() calls does not matter.
 */
#include "checkstaterule.h"

namespace FirmwareCfg {
namespace Internal {

CheckStateRule::CheckStateRule(AllPartialMakes allPartial)
    : m_allPartial(allPartial)
{ }

void CheckStateRule::add(Qt::CheckState child)
{
    ++m_nChildren;
    m_nChecked += child == Qt::Checked;
    m_nPartial += child == Qt::PartiallyChecked;
}

Qt::CheckState CheckStateRule::state() const
{
    // Comes first so that an entry without children is not taken for checked by 0 == 0 below.
    if (m_nChecked == 0 && m_nPartial == 0)
        return Qt::Unchecked;
    if (m_nChecked == m_nChildren)
        return Qt::Checked;
    if (m_nPartial == m_nChildren && m_allPartial == AllPartialMakes::Checked)
        return Qt::Checked;
    return Qt::PartiallyChecked;
}

} // namespace Internal
} // namespace FirmwareCfg
