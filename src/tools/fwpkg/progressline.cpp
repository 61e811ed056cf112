#include "progressline.h"

#include "command.h"

#include <unistd.h>

namespace Fwpkg {

ProgressLine::ProgressLine(bool bTerminal)
    : m_bTerminal(bTerminal)
{ }

bool ProgressLine::stdoutIsTerminal()
{
    return ::isatty(STDOUT_FILENO) == 1;
}

void ProgressLine::show(const QString &text)
{
    if (text == m_shown)
        return;
    m_shown = text;
    if (!m_bTerminal) {
        Command::print(text + QLatin1Char('\n'));
        return;
    }
    // Back to the start of the line, the new text, and the rest of the old one cleared.
    Command::print(QStringLiteral("\r%1\x1b[K").arg(text));
    m_bOpen = true;
}

void ProgressLine::close()
{
    if (m_bOpen)
        Command::print(QStringLiteral("\n"));
    m_bOpen = false;
    m_shown.clear();
}

} // namespace Fwpkg
