/*
 * Defines the exported class's constructor out of line, so the library holds its code.
 */
#include "firmwarecfg.h"

Firmwarecfg::Firmwarecfg() = default;
