/*
 * Counts the read-only closes of a file through inotify on a background thread and runs a callback
 * at the nth. The constructor sets the watch before it starts the thread, so closes that follow
 * its return are counted. The destructor stops and joins the thread before closing the descriptor
 * it reads.
 */
#include "swaponclose.h"

#include <QFile>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>

SwapOnClose::SwapOnClose(const QString &path, int nthClose, std::function<void()> swap)
    : m_fd(::inotify_init1(IN_CLOEXEC))
{
    if (m_fd < 0 || ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_CLOSE_NOWRITE) < 0) {
        std::perror("SwapOnClose: inotify");
        return;
    }
    m_thread = std::thread([this, nthClose, swap] {
        int nCloses = 0;
        alignas(inotify_event) char buffer[4096];
        while (!m_bStop && nCloses < nthClose) {
            pollfd readable {m_fd, POLLIN, 0};
            // Waits at most 50 ms at a time, so that the destructor's stop flag is noticed without
            // any event.
            if (::poll(&readable, 1, 50) <= 0)
                continue;
            const ssize_t nRead = ::read(m_fd, buffer, sizeof buffer);
            // One read can return several events of varying length.
            for (ssize_t nAt = 0; nAt < nRead && nCloses < nthClose;) {
                const auto *pEvent = reinterpret_cast<const inotify_event *>(buffer + nAt);
                if (pEvent->mask & IN_CLOSE_NOWRITE)
                    ++nCloses;
                nAt += ssize_t(sizeof(inotify_event) + pEvent->len);
            }
        }
        if (nCloses >= nthClose) {
            swap();
            // Set last: true means that swap() has returned.
            m_bSwapped = true;
        }
    });
}

SwapOnClose::~SwapOnClose()
{
    m_bStop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_fd >= 0)
        ::close(m_fd);
}

std::function<void()> SwapOnClose::renameOver(const QString &from, const QString &to)
{
    return [from, to] {
        if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
            std::perror("SwapOnClose: rename");
    };
}
