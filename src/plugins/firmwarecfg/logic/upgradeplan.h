#pragma once

#include "versioncomparison.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace FirmwareCfg {
namespace Internal {

// What a run is about to write, before the operator confirms it: each part per card with the version
// the device runs and the one the package holds, and the bytes in all; and the parts of its scope
// that are not written because the device reports their card offline.
class UpgradePlan
{
public:
    struct Part
    {
        QString strItem;
        QString strComponent;
        QString strFrom;
        QString strTo;
        VersionComparison::Order order = VersionComparison::Order::Unknown;
    };

    void addPart(const QString &item, const QString &component, const QString &from, const QString &to);
    void addOfflinePart(
        const QString &item, const QString &component, const QString &from, const QString &to);
    void addBytes(qint64 nBytes) { m_nBytes += nBytes; }
    // Whether the device's slot list was read for the plan; without it no card is known offline.
    void setSlotListRead(bool bRead) { m_bSlotListRead = bRead; }
    bool slotListRead() const { return m_bSlotListRead; }

    // Nothing is to be written.
    bool isEmpty() const { return m_parts.isEmpty(); }
    const QList<Part> &parts() const { return m_parts; }
    const QList<Part> &offlineParts() const { return m_offlineParts; }
    // The items with an offline part, each once, in plan order.
    QStringList offlineItems() const;
    // The parts whose package version is older than the device's.
    QList<Part> downgrades() const;
    qint64 bytes() const { return m_nBytes; }

private:
    QList<Part> m_parts;
    QList<Part> m_offlineParts;
    qint64 m_nBytes = 0;
    bool m_bSlotListRead = true;
};

} // namespace Internal
} // namespace FirmwareCfg
