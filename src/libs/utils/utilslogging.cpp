/*
 * Defines the logging category under which XML loading and saving warn.
 */
#include "utilslogging.h"

Q_LOGGING_CATEGORY(lcUtils, "corvale.utils")
