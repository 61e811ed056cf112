#pragma once

#include "loaderrunverdict.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace FirmwareCfg {
namespace Internal {

// The record after a run: each part of its scope, the version the device ran before and runs
// after, the one the package holds, and what the run's verdict makes of it; saved as JSON or CSV.
class RollCall
{
public:
    struct Entry
    {
        QStringList path;
        QString strBefore;
        QString strAfter;
        QString strPackage;
        // False for a part of a card that was offline before the run.
        bool bWritten = true;
        // False for a part of a card the slot list after the run names offline.
        bool bBack = true;

        LoaderRunVerdict::State state() const;
        // A part reads otherwise than before, and the run is not held against it: what was not
        // written, did not come back or differs from the package is never counted as a change,
        // whatever it reads.
        bool changed() const;
        // "After" is the version the package holds.
        bool isPackageVersion() const;
    };

    void append(const Entry &entry) { m_entries.append(entry); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    const QList<Entry> &entries() const { return m_entries; }
    int count(LoaderRunVerdict::State state) const;

    // [{path, before, after, package, changed, state}], the path as the tree's texts from the top down.
    QJsonArray toJson() const;
    // A header line, then one line per part; the path joined by "/".
    QByteArray toCsv() const;

private:
    QList<Entry> m_entries;
};

} // namespace Internal
} // namespace FirmwareCfg
