#pragma once

#include <QtCore/qnamespace.h>

namespace FirmwareCfg {
namespace Internal {

// The check state an upgrade-tree entry takes from the states of its children, fed to add() one by
// one: checked when every child is checked, unchecked when none is checked or partially checked, and
// partially checked otherwise. An entry without children is unchecked: nothing below it is written.
//
// Children that are all partially checked make a partially checked entry, except for an entry that
// stands for its children being chosen alike rather than wholly: a card group, each of whose cards
// is written with the same components, is checked then.
class CheckStateRule
{
public:
    enum class AllPartialMakes { Partial, Checked };

    explicit CheckStateRule(AllPartialMakes allPartial = AllPartialMakes::Partial);

    void add(Qt::CheckState child);
    Qt::CheckState state() const;

private:
    AllPartialMakes m_allPartial;
    int m_nChildren = 0;
    int m_nChecked = 0;
    int m_nPartial = 0;
};

} // namespace Internal
} // namespace FirmwareCfg
