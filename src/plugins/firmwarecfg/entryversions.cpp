#include "entryversions.h"

#include <firmwarecfg/logic/firmwarecfglogging.h>

#include <QDebug>
#include <QTreeWidgetItem>

#include <utility>

namespace FirmwareCfg {
namespace Internal {

EntryVersions::EntryVersions(VersionText own, ComponentTexts component)
    : m_own(std::move(own))
    , m_component(std::move(component))
{ }

// The record is copied: the texts may be asked for after the page has read the record again.
EntryVersions EntryVersions::mainController(
    const Model::s_FirmwareVersion &record, VersionTexts::MainLayout layout)
{
    return {VersionTexts::mainController(record),
        [record, layout](const QString &name) { return VersionTexts::mainComponent(record, layout, name); }};
}

EntryVersions EntryVersions::inputCard(const Model::s_InputCardVersion &card)
{
    return {VersionTexts::inputCard(card),
        [card](const QString &name) { return VersionTexts::inputComponent(card, name); }};
}

EntryVersions EntryVersions::outputCard(const Model::s_OutputCardVersion &card)
{
    return {VersionTexts::outputCard(card),
        [card](const QString &name) { return VersionTexts::outputComponent(card, name); }};
}

QList<VersionText> EntryVersions::components(const QStringList &names) const
{
    QList<VersionText> texts;
    for (const QString &name : names)
        texts.append(m_component(name).value_or(VersionTexts::unknown()));
    return texts;
}

void EntryVersions::label(QTreeWidgetItem *pEntry, const char *itemName, const Writer &write) const
{
    if (!pEntry)
        return;
    qCDebug(lcFirmwareCfg) << "Item:" << pEntry << itemName << "Vir:" << m_own.version
                           << " Brief:" << m_own.brief;
    write(pEntry, m_own);
    for (int i = 0; i < pEntry->childCount(); ++i) {
        QTreeWidgetItem *pChild = pEntry->child(i);
        const std::optional<VersionText> texts = m_component(pChild->text(0));
        if (!texts)
            continue;
        qCDebug(lcFirmwareCfg) << "Item:" << pChild << "ItemName:" << pEntry->text(0) << pChild->text(0)
                               << "Vir:" << texts->version << "Brief:" << texts->brief;
        write(pChild, *texts);
    }
}

} // namespace Internal
} // namespace FirmwareCfg
