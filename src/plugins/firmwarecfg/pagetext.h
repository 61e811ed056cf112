#pragma once

#include <QCoreApplication>

namespace FirmwareCfg {
namespace Internal {

// The texts of the page's parts, in the page's own context wherever a part shows them: a host
// presses the page's buttons by their English text translated there, and the catalogues keep one
// entry for each text of the page.
struct PageText
{
    Q_DECLARE_TR_FUNCTIONS(FirmwareCfg::Internal::FirmwareUpgrade)
};

} // namespace Internal
} // namespace FirmwareCfg
