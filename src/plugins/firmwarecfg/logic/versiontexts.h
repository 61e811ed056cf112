#pragma once

#include <device/firmwareversion.h>

#include <QCoreApplication>
#include <QString>

#include <optional>

namespace FirmwareCfg {
namespace Internal {

// What the upgrade tree shows of one version and brief of a firmware-version record.
struct VersionText
{
    QString version;
    QString brief;
};

// Finds the version and brief of every upgrade-tree entry in a device's firmware-version record and
// formats them for the tree.
class VersionTexts
{
    // The texts belong to the firmware page's catalogue context, where the page shows them.
    Q_DECLARE_TR_FUNCTIONS(FirmwareCfg::Internal::FirmwareUpgrade)

public:
    // Where the main controller's components take their versions from.
    enum class MainLayout { Standard, Arm };
    // As the tree's components: controllerType 1 is the ARM main controller.
    static MainLayout mainLayout(int controllerType);
    // Which of several card entries with the same model id and slot position is taken.
    enum class Match { First, Last };

    // "V<text>", or "Unknown" for an empty text. Record texts end at their first zero byte.
    static QString versionText(const std::string &text);
    // The text itself, or "Unknown" for an empty one.
    static QString briefText(const std::string &text);
    static VersionText unknown();

    static VersionText mainController(const Model::s_FirmwareVersion &record);
    // Nothing for a name that the layout does not have.
    static std::optional<VersionText> mainComponent(
        const Model::s_FirmwareVersion &record, MainLayout layout, const QString &name);

    // The card entry for a slot, or an entry with empty texts when the record has none.
    static Model::s_InputCardVersion findInputCard(
        const Model::s_FirmwareVersion &record, int modelId, int pos, Match match);
    static Model::s_OutputCardVersion findOutputCard(
        const Model::s_FirmwareVersion &record, int modelId, int pos, Match match);

    static VersionText inputCard(const Model::s_InputCardVersion &card);
    static std::optional<VersionText> inputComponent(
        const Model::s_InputCardVersion &card, const QString &name);
    static VersionText outputCard(const Model::s_OutputCardVersion &card);
    static std::optional<VersionText> outputComponent(
        const Model::s_OutputCardVersion &card, const QString &name);
};

} // namespace Internal
} // namespace FirmwareCfg
