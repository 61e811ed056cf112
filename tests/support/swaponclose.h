#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <thread>

/**
 * Does something to a file at the moment another process closes it for the nth time after reading
 * it (inotify's IN_CLOSE_NOWRITE), from a thread of its own: the swap of a package file right
 * after a check closed it, before whoever comes next opens it. Stops watching when destroyed.
 */
class SwapOnClose
{
public:
    SwapOnClose(const QString &path, int nthClose, std::function<void()> swap);
    ~SwapOnClose();
    SwapOnClose(const SwapOnClose &) = delete;
    SwapOnClose &operator=(const SwapOnClose &) = delete;

    bool hasSwapped() const { return m_bSwapped; }

    // Renames from over to: the file at to is replaced in one step, as a tool on a shared folder does.
    static std::function<void()> renameOver(const QString &from, const QString &to);

private:
    int m_fd = -1;
    std::atomic<bool> m_bStop {false};
    std::atomic<bool> m_bSwapped {false};
    std::thread m_thread;
};
