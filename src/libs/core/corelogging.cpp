/*
 * Defines the logging category that the core library's sources write to through lcCore.
 */
#include "corelogging.h"

Q_LOGGING_CATEGORY(lcCore, "corvale.core")
