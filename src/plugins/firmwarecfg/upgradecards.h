#pragma once

#include <device/connectorconfig.h>

namespace FirmwareCfg {
namespace Internal {

// A card of the upgrade tree: the catalogue record found for its slot, with the slot's model id, and
// the slot's position.
struct stInputCard : Model::s_InputCard
{
    int nPos = 0;
};
struct stOutputCard : Model::s_OutputCard
{
    int nPos = 0;
};

} // namespace Internal
} // namespace FirmwareCfg
