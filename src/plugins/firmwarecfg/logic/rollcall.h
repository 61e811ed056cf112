#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace FirmwareCfg {
namespace Internal {

// The record after a run: each part written, the version the device ran before and runs after,
// and the one the package holds; saved as JSON or CSV.
class RollCall
{
public:
    struct Entry
    {
        QStringList path;
        QString strBefore;
        QString strAfter;
        QString strPackage;
        bool changed() const { return strAfter != strBefore; }
        // "After" is the version the package holds.
        bool isPackageVersion() const;
    };

    void append(const Entry &entry) { m_entries.append(entry); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    const QList<Entry> &entries() const { return m_entries; }

    // [{path, before, after, package, changed}], the path as the tree's texts from the top down.
    QJsonArray toJson() const;
    // A header line, then one line per part; the path joined by "/".
    QByteArray toCsv() const;

private:
    QList<Entry> m_entries;
};

} // namespace Internal
} // namespace FirmwareCfg
