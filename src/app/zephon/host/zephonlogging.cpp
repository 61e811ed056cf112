/*
 * Defines the logging category that the host's messages go to.
 */
#include "zephonlogging.h"

Q_LOGGING_CATEGORY(lcZephon, "corvale.zephon")
