#include "historylogging.h"

Q_LOGGING_CATEGORY(lcHistory, "corvale.firmwarecfg.history")
