/*
 * Defines the logging category that the plug-in code writes its messages to.
 */
#include "extensionsystemlogging.h"

Q_LOGGING_CATEGORY(lcExtensionSystem, "corvale.extensionsystem")
