#pragma once

#include <QString>
#include <QStringList>

namespace Fwpkg {

/**
 * The lines of many devices that change often: on a terminal one line per device, all written
 * over in place; to a file or pipe one line per change, naming its device, so that a log keeps
 * every step without repeats.
 */
class FleetBoard
{
public:
    FleetBoard(bool bTerminal, int nLines);

    void show(int nLine, const QString &text);
    // Leaves the lines as they stand; what follows starts below them.
    void close();

private:
    void redraw();

    bool m_bTerminal;
    bool m_bDrawn = false;
    QStringList m_lines;
};

} // namespace Fwpkg
