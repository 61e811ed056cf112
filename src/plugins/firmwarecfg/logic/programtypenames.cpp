/*
 * Maps program types to names and back through one table, indexed by the value of the type. The
 * way back searches the names of a fixed list of types, so both directions share one spelling.
 */
#include "programtypenames.h"

#include <QStringList>

#include <array>

namespace FirmwareCfg {
namespace Internal {

namespace {

using namespace KQ::NCDEFINE;

// Some names keep the loader's own spelling ("FPGA_8028", "FPAG_Sender"); no tree entry carries them.
const QStringList &names()
{
    // The position is the key: an entry inserted or moved here shifts the names of the types after
    // it.
    static const QStringList table = {QStringLiteral("MCU"), QStringLiteral("Back-MCU"),
        QStringLiteral("Mcu_Scener"), QStringLiteral("FPAG_Sender"), QStringLiteral("FPGA_8028"),
        QStringLiteral("FPGA_4C"), QStringLiteral("FPGA_5C"), QStringLiteral("FPGA_Scener"),
        QStringLiteral("ImageLib"), QStringLiteral("ImageDataTail"), QStringLiteral("FontLib"),
        QStringLiteral("WebData"), QStringLiteral("FPGA_VS4_2"), QStringLiteral("FPGA"),
        QStringLiteral("FPGA-A"), QStringLiteral("FPGA-B"), QStringLiteral("ARM"),
        QStringLiteral("Back-FPGA"), QStringLiteral("MCU-Core"), QStringLiteral("Unkanwn")};
    return table;
}

// A type missing from this list still has a name, but forComponent never returns it.
constexpr std::array<enum_ProgramType, 10> componentTypes = {en_Mcu, en_Back_mcu, en_ImageData, en_FontData,
    en_FPGA, en_FPGA_A, en_FPGA_B, en_ARM, en_Back_FPGA, en_MCU_Core};

} // namespace

QString ProgramTypeNames::name(int nProgramType)
{
    // value() gives an empty string for a negative or too large index, where at() would assert.
    return names().value(nProgramType);
}

std::optional<enum_ProgramType> ProgramTypeNames::forComponent(const QString &componentText)
{
    for (const enum_ProgramType type : componentTypes) {
        // The match is exact, case included.
        if (name(type) == componentText)
            return type;
    }
    return std::nullopt;
}

} // namespace Internal
} // namespace FirmwareCfg
