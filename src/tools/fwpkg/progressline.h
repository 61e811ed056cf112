#pragma once

#include <QString>

namespace Fwpkg {

/**
 * Shows a progress that changes often: on a terminal as one line written over in place, to a
 * file or pipe as one line per change, so that a log keeps every step without repeats.
 */
class ProgressLine
{
public:
    explicit ProgressLine(bool bTerminal);
    // Output on stdout that is a terminal.
    static bool stdoutIsTerminal();

    void show(const QString &text);
    // Ends the line being written over, so that what follows starts on a line of its own.
    void close();

private:
    bool m_bTerminal;
    bool m_bOpen = false;
    QString m_shown;
};

} // namespace Fwpkg
