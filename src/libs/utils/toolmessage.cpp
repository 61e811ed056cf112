/*
 * Puts together the error lines of command-line tools: error() joins the parts, while seeHelp()
 * and clause() shape texts to go into them.
 */
#include "toolmessage.h"

#include <QCoreApplication>

namespace KQ {
namespace Utils {

QString ToolMessage::error(const QString &tool, const QString &problem, const QString &remedy)
{
    return remedy.isEmpty() ? QStringLiteral("%1: %2").arg(tool, problem)
                            : QStringLiteral("%1: %2; %3").arg(tool, problem, remedy);
}

QString ToolMessage::seeHelp(const QString &tool)
{
    return QCoreApplication::translate("KQ::Utils::ToolMessage", "see %1 --help").arg(tool);
}

QString ToolMessage::clause(const QString &sentence)
{
    // Trimmed first, so that a full stop followed by a newline still ends the text.
    QString text = sentence.trimmed();
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // An acronym or a name ("SOCKET", "XDG_...") keeps its capital.
    if (text.size() > 1 && text.at(0).isUpper() && text.at(1).isLower())
        text[0] = text.at(0).toLower();
    return text;
}

} // namespace Utils
} // namespace KQ
