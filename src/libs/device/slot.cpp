/*
 * Stores what a card slot is told at construction; afterwards only the online state has a setter.
 */
#include "slot.h"

namespace Model {

Slot::Slot(int nType, int nPos, quint16 nModelId, bool bOnline, bool bOfflineAfterUpgrade)
    : m_nType(nType)
    , m_nPos(nPos)
    , m_nModelId(nModelId)
    , m_bOnline(bOnline)
    , m_bOfflineAfterUpgrade(bOfflineAfterUpgrade)
{ }

} // namespace Model
