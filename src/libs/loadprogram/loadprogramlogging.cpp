/*
 * Defines the logging category that the loader's messages go through.
 */
#include "loadprogramlogging.h"

Q_LOGGING_CATEGORY(lcLoadProgram, "corvale.loadprogram")
