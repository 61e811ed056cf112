/*
 * Defines the logging category lcWidgets, which logging rules can filter by its name.
 */
#include "widgetslogging.h"

Q_LOGGING_CATEGORY(lcWidgets, "corvale.widgets")
