#pragma once

#include <QLoggingCategory>

// The log of this library; its debug lines are off in the tools unless QT_LOGGING_RULES turns
// them on ("corvale.zephon.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcZephon)
