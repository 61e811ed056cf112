#pragma once

#include "device_global.h"

#include <QtGlobal>

namespace Model {

/// One card slot of a device: what kind of card sits in it, where, and whether it answers.
class DEVICEMODEL_EXPORT Slot
{
public:
    Slot(int nType, int nPos, quint16 nModelId, bool bOnline, bool bOfflineAfterUpgrade = false);

    int getType() const { return m_nType; }
    int getPos() const { return m_nPos; }
    quint16 getModelId() const { return m_nModelId; }
    bool getOnline() const { return m_bOnline; }
    void setOnline(bool bOnline) { m_bOnline = bOnline; }

    /// The simulated card does not come back after its device has been written to.
    bool goesOfflineAfterUpgrade() const { return m_bOfflineAfterUpgrade; }

    /// Slot types: 1 expansion, 2 input, 3 and 5 output, 6 auxiliary card. Input cards report their
    /// versions in the input-card entries of the firmware-version record, every other kind in the output
    /// ones.
    bool isInputCard() const { return m_nType == 2; }

private:
    int m_nType;
    int m_nPos;
    quint16 m_nModelId;
    bool m_bOnline;
    bool m_bOfflineAfterUpgrade;
};

} // namespace Model
