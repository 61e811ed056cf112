/*
 * Translates a package's file label into its program type with a constant table built on the first
 * call.
 */
#include "ncdefine.h"

#include <QHash>

namespace KQ {
namespace NCDEFINE {

enum_ProgramType programTypeForLabel(const QString &label)
{
    // "Back-FPGA" is written with a hyphen in packages, unlike every other label.
    static const QHash<QString, enum_ProgramType> types = {
        {QStringLiteral("MCU"), en_Mcu},
        {QStringLiteral("Back_MCU"), en_Back_mcu},
        {QStringLiteral("FPGA_8028"), en_FPGA_8028},
        {QStringLiteral("ImageLib"), en_ImageData},
        {QStringLiteral("FontLib"), en_FontData},
        {QStringLiteral("FPGA_VS4_2"), en_FPGA_VS4_2},
        {QStringLiteral("FPGA"), en_FPGA},
        {QStringLiteral("FPGA_A"), en_FPGA_A},
        {QStringLiteral("FPGA_B"), en_FPGA_B},
        {QStringLiteral("ARM"), en_ARM},
        {QStringLiteral("Back-FPGA"), en_Back_FPGA},
        {QStringLiteral("MCU_Core"), en_MCU_Core},
    };
    // Lookup is case-sensitive, so "mcu" is not found, and neither is "Back_FPGA" with an
    // underscore; both give the default, en_Unkanwn.
    return types.value(label, en_Unkanwn);
}

} // namespace NCDEFINE
} // namespace KQ
