#pragma once

#include "utils_global.h"

#include <QString>

namespace KQ {
namespace Utils {

/**
 * The one style of the command-line tools' error lines, "tool: subject: what is wrong; what to
 * do", so that a script or an operator reads every tool's errors alike.
 */
class HOSTUTILS_EXPORT ToolMessage
{
public:
    // "tool: problem; remedy" (no remedy: "tool: problem"); problem may start with its subject.
    static QString error(const QString &tool, const QString &problem, const QString &remedy = QString());
    // The remedy of a command line that cannot be used: "see TOOL --help".
    static QString seeHelp(const QString &tool);
    // A sentence of Qt's ("Unknown option 'x'.") as a clause of such a line ("unknown option 'x'").
    static QString clause(const QString &sentence);
};

} // namespace Utils
} // namespace KQ
