/*
 * Defines the logging category under which the upgrade runs write debug output.
 */
#include "firmwarecfglogging.h"

Q_LOGGING_CATEGORY(lcFirmwareCfg, "corvale.firmwarecfg")
