#pragma once

#include "versioncomparison.h"

#include <QList>
#include <QString>

namespace FirmwareCfg {
namespace Internal {

// What a run is about to write, before the operator confirms it: each part per card with the version
// the device runs and the one the package holds, and the bytes in all.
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
    void addBytes(qint64 nBytes) { m_nBytes += nBytes; }

    bool isEmpty() const { return m_parts.isEmpty(); }
    const QList<Part> &parts() const { return m_parts; }
    // The parts whose package version is older than the device's.
    QList<Part> downgrades() const;
    qint64 bytes() const { return m_nBytes; }

private:
    QList<Part> m_parts;
    qint64 m_nBytes = 0;
};

} // namespace Internal
} // namespace FirmwareCfg
