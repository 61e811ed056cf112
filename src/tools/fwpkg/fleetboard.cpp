#include "fleetboard.h"

#include "command.h"

namespace Fwpkg {

FleetBoard::FleetBoard(bool bTerminal, int nLines)
    : m_bTerminal(bTerminal)
{
    for (int i = 0; i < nLines; ++i)
        m_lines.append(QString());
}

void FleetBoard::show(int nLine, const QString &text)
{
    if (nLine < 0 || nLine >= m_lines.size() || m_lines.at(nLine) == text)
        return;
    m_lines[nLine] = text;
    if (m_bTerminal)
        redraw();
    else
        Command::print(text + QLatin1Char('\n'));
}

// Up to the first line, then every line anew with the rest of its old text cleared.
void FleetBoard::redraw()
{
    QString text;
    if (m_bDrawn)
        text += QStringLiteral("\x1b[%1A").arg(m_lines.size());
    for (const QString &line : qAsConst(m_lines))
        text += QStringLiteral("\r%1\x1b[K\n").arg(line);
    Command::print(text);
    m_bDrawn = true;
}

void FleetBoard::close()
{
    m_bDrawn = false;
}

} // namespace Fwpkg
