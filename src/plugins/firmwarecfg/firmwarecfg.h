#pragma once

#include <QtGlobal>

// Exported for the host's tooling; it carries nothing.
class Q_DECL_EXPORT Firmwarecfg
{
public:
    Firmwarecfg();
    Firmwarecfg &operator=(const Firmwarecfg &) = default;
    Firmwarecfg &operator=(Firmwarecfg &&) = default;
};
