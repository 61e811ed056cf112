/*
 * Turns a firmware-version record into the version and brief texts of the upgrade tree. A card is
 * first looked up by model id and slot position, and the copy found then goes to the card and
 * component functions. Those tie each UpgradeComponents name to a fixed index in an array of
 * pairs, so the tables here must follow the record's order.
 */
#include "versiontexts.h"

#include "upgradecomponents.h"

#include <QPair>

#include <algorithm>

namespace FirmwareCfg {
namespace Internal {

namespace {

using Model::s_VersionPair;

QString recordText(const std::string &text)
{
    // Going through c_str() is what ends the text at its first zero byte; the std::string itself
    // may be longer.
    return QString::fromLatin1(text.c_str());
}

VersionText textsOf(const std::string &version, const std::string &brief)
{
    return {VersionTexts::versionText(version), VersionTexts::briefText(brief)};
}

VersionText textsOf(const s_VersionPair &pair)
{
    return textsOf(pair.version, pair.brief);
}

// The pair a component name reads, from a table of names and pairs.
std::optional<VersionText> componentOf(
    const QList<QPair<QString, const s_VersionPair *>> &sources, const QString &name)
{
    // Names match exactly, case included. The pointers need to stay valid only during this call,
    // since the texts are built before it returns.
    for (const auto &source : sources) {
        if (source.first == name)
            return textsOf(*source.second);
    }
    return std::nullopt;
}

template<class Entry>
Entry findCard(const std::vector<Entry> &entries, int modelId, int pos, VersionTexts::Match match)
{
    // Both sides are widened to 64 bits, so a negative argument cannot equal a large unsigned
    // 32-bit field by wrapping around.
    const auto matches
        = [&](const Entry &entry) { return qint64(entry.modelId) == modelId && qint64(entry.pos) == pos; };
    if (match == VersionTexts::Match::First) {
        const auto it = std::find_if(entries.cbegin(), entries.cend(), matches);
        return it != entries.cend() ? *it : Entry();
    }
    // Searching backwards makes the last duplicate win. Without a match the caller gets a
    // default-constructed entry, not an error.
    const auto it = std::find_if(entries.crbegin(), entries.crend(), matches);
    return it != entries.crend() ? *it : Entry();
}

} // namespace

QString VersionTexts::versionText(const std::string &text)
{
    const QString version = recordText(text);
    // The V added here is the one VersionComparison::numbers() strips again, so a shown text such
    // as V1.2 can be compared as it is.
    return version.isEmpty() ? tr("Unknown") : QStringLiteral("V%1").arg(version);
}

QString VersionTexts::briefText(const std::string &text)
{
    const QString brief = recordText(text);
    return brief.isEmpty() ? tr("Unknown") : QStringLiteral("%1").arg(brief);
}

VersionText VersionTexts::unknown()
{
    return {tr("Unknown"), tr("Unknown")};
}

VersionText VersionTexts::mainController(const Model::s_FirmwareVersion &record)
{
    return textsOf(record.mainControl.version, record.mainControl.brief);
}

VersionTexts::MainLayout VersionTexts::mainLayout(int controllerType)
{
    return controllerType == 1 ? MainLayout::Arm : MainLayout::Standard;
}

std::optional<VersionText> VersionTexts::mainComponent(
    const Model::s_FirmwareVersion &record, MainLayout layout, const QString &name)
{
    const s_VersionPair *mc = record.mainControl.pairs;
    const s_VersionPair *bp = record.backplane.pairs;
    using C = UpgradeComponents;
    // The layouts read the same name from different places: FPGA is main-control pair 3 for ARM
    // but backplane pair 1 for the standard layout, where ARM shows that pair as Back-FPGA. With
    // the wrong layout, a shared name can therefore yield another part's version instead of
    // nothing.
    if (layout == MainLayout::Arm)
        return componentOf(
            {{C::Arm, &mc[0]}, {C::Fpga, &mc[3]}, {C::BackFpga, &bp[1]}, {C::BackMcu, &bp[0]}}, name);
    return componentOf({{C::Mcu, &mc[0]}, {C::ImageLib, &mc[1]}, {C::FontLib, &mc[2]}, {C::Fpga, &bp[1]},
                           {C::BackMcu, &bp[0]}},
        name);
}

Model::s_InputCardVersion VersionTexts::findInputCard(
    const Model::s_FirmwareVersion &record, int modelId, int pos, Match match)
{
    return findCard(record.inputCards, modelId, pos, match);
}

Model::s_OutputCardVersion VersionTexts::findOutputCard(
    const Model::s_FirmwareVersion &record, int modelId, int pos, Match match)
{
    return findCard(record.outputCards, modelId, pos, match);
}

VersionText VersionTexts::inputCard(const Model::s_InputCardVersion &card)
{
    return textsOf(card.version, card.brief);
}

std::optional<VersionText> VersionTexts::inputComponent(
    const Model::s_InputCardVersion &card, const QString &name)
{
    using C = UpgradeComponents;
    return componentOf({{C::Mcu, &card.pairs[0]}, {C::Fpga, &card.pairs[1]}}, name);
}

VersionText VersionTexts::outputCard(const Model::s_OutputCardVersion &card)
{
    return textsOf(card.version, card.brief);
}

std::optional<VersionText> VersionTexts::outputComponent(
    const Model::s_OutputCardVersion &card, const QString &name)
{
    using C = UpgradeComponents;
    // All four names resolve for any output card, even one in an expansion slot;
    // UpgradeComponents::outputCard() is what lists those a card has.
    return componentOf({{C::Mcu, &card.pairs[0]}, {C::McuCore, &card.pairs[1]}, {C::FpgaA, &card.pairs[2]},
                           {C::FpgaB, &card.pairs[3]}},
        name);
}

} // namespace Internal
} // namespace FirmwareCfg
