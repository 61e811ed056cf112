#pragma once

#include <loadprogram/ncdefine.h>

#include <QString>

#include <optional>

namespace FirmwareCfg {
namespace Internal {

// The names of the loader's program types, spelled as the upgrade tree spells its component
// entries: a progress record finds the entry of its component by this name, and a checked
// entry gives the run its program type by it.
class ProgramTypeNames
{
public:
    // Empty for a value outside the loader's table.
    static QString name(int nProgramType);
    // The program type of a component entry, for the components a run sends; none for other texts.
    static std::optional<KQ::NCDEFINE::enum_ProgramType> forComponent(const QString &componentText);
};

} // namespace Internal
} // namespace FirmwareCfg
