#pragma once

#include <QLoggingCategory>

// The log of the upgrade history's store ("corvale.firmwarecfg.history").
Q_DECLARE_LOGGING_CATEGORY(lcHistory)
