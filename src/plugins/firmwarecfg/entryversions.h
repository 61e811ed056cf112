#pragma once

#include <firmwarecfg/logic/versiontexts.h>

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class QTreeWidgetItem;

namespace FirmwareCfg {
namespace Internal {

// What the version column shows of one controller or slot entry of the upgrade tree: its own texts
// and, by name, those of its components, taken from the device's firmware-version record.
class EntryVersions
{
public:
    // Writes one entry's texts into the version column.
    using Writer = std::function<void(QTreeWidgetItem *, const VersionText &)>;

    static EntryVersions mainController(
        const Model::s_FirmwareVersion &record, VersionTexts::MainLayout layout);
    static EntryVersions inputCard(const Model::s_InputCardVersion &card);
    static EntryVersions outputCard(const Model::s_OutputCardVersion &card);

    const VersionText &own() const { return m_own; }
    // The texts of each named component; "Unknown" for a name without a source.
    QList<VersionText> components(const QStringList &names) const;
    // Labels the entry with its own texts, then every child whose name has a source; nothing
    // without an entry.
    void label(QTreeWidgetItem *pEntry, const char *itemName, const Writer &write) const;

private:
    using ComponentTexts = std::function<std::optional<VersionText>(const QString &)>;
    EntryVersions(VersionText own, ComponentTexts component);

    VersionText m_own;
    ComponentTexts m_component;
};

} // namespace Internal
} // namespace FirmwareCfg
