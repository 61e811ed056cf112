#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace FirmwareCfg {
namespace Internal {

// The one verdict of a loader run, part by part: from what the run was to write, which of it it
// wrote, which cards the slot list after the run names offline and the versions read back. A part
// is upgraded only when it was written, its card came back and the device reports the package's
// version; a part the device gives no version for (or the package) is "not read", counted neither
// way.
class LoaderRunVerdict
{
public:
    enum class State { Upgraded, NotWritten, NotBack, NotRead, NotChanged };
    static constexpr int NoSlot = -1;

    struct Part
    {
        // The card as status texts name it ("Out3", "Main Controller").
        QString strCard;
        QString strComponent;
        // The card's slot; a part of no slot (main controller, backplane) is always back.
        int nSlot = NoSlot;
        bool bWritten = true;
        QString strPackage;
        // What the device reports after the run; empty, or a text that is no version: not read.
        QString strAfter;
    };

    void addPart(const Part &part) { m_parts.append(part); }
    // The version read back for the part at nIndex.
    void setAfter(int nIndex, const QString &version);
    // The slots the device names offline after the run.
    void setOfflineSlots(const QList<int> &offline) { m_offlineSlots = offline; }

    const QList<Part> &parts() const { return m_parts; }
    State state(int nIndex) const;
    // The state of a part from what was found of it.
    static State stateOf(bool bWritten, bool bBack, const QString &after, const QString &package);
    int count(State state) const;
    // True when no part is not written, not back or not changed.
    bool upgraded() const;
    // Each card with a part in that state once, in the order of the parts.
    QStringList cards(State state) const;

    // "upgraded", "not written", "not back", "not read" or "not changed", as records name it.
    static QString name(State state);

private:
    QList<Part> m_parts;
    QList<int> m_offlineSlots;
};

} // namespace Internal
} // namespace FirmwareCfg
