/*
 * Defines the logging category that the device library's messages go to.
 */
#include "devicelogging.h"

Q_LOGGING_CATEGORY(lcDevice, "corvale.device")
