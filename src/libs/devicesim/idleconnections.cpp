/*
 * Polls the sockets of connections between requests on one thread and passes each on once a
 * request head is complete. hold() puts a connection in m_arrivals under the mutex and wakes the
 * thread, which moves it to m_waiting, reads from it and then serves or drops it. m_waiting and
 * m_nHeldBytes belong to that thread and need no lock. Dropping the last reference to a connection
 * closes its socket, so leaving one out of a list is how it ends here.
 */
#include "idleconnections.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace DeviceSim {

namespace {

// The wait is cut into steps so that a deadline is never missed by more than one.
constexpr int MaxWaitMs = 100;

} // namespace

bool ReceivedBytes::hasHead() const
{
    return data.find("\r\n\r\n", nBegin) != std::string::npos
        || data.find("\n\n", nBegin) != std::string::npos;
}

void ReceivedBytes::compact()
{
    data.erase(0, std::min(nBegin, data.size()));
    nBegin = 0;
}

HeldConnection::~HeldConnection()
{
    if (nSocket < 0)
        return;
    ::shutdown(nSocket, SHUT_RDWR);
    ::close(nSocket);
}

// m_thread is declared last in the class, so run() starts only after the mutex, the lists and the
// wake descriptor exist; keep that order.
IdleConnections::IdleConnections(Serve serve, const ConnectionDeadlines &deadlines)
    : m_serve(std::move(serve))
    , m_deadlines(deadlines)
    , m_nWakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
    , m_thread([this] { run(); })
{ }

IdleConnections::~IdleConnections()
{
    // The thread polls m_nWakeFd, so it must be joined before the descriptor is closed.
    stop();
    ::close(m_nWakeFd);
}

void IdleConnections::hold(std::shared_ptr<HeldConnection> pConnection)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_bStopping)
            return;
        m_arrivals.push_back(std::move(pConnection));
    }
    wake();
}

// May be called again, as the destructor does. Must not be called from m_serve, which runs on this
// thread and would make it join itself.
void IdleConnections::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStopping = true;
        m_arrivals.clear();
    }
    wake();
    if (m_thread.joinable())
        m_thread.join();
}

void IdleConnections::wake()
{
    const uint64_t nOne = 1;
    [[maybe_unused]] const ssize_t nWritten = ::write(m_nWakeFd, &nOne, sizeof nOne);
}

void IdleConnections::run()
{
    std::vector<pollfd> entries;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_bStopping)
                break;
        }
        takeArrivals();
        entries.assign(1, pollfd {m_nWakeFd, POLLIN, 0});
        for (const Waiting &waiting : m_waiting)
            entries.push_back(pollfd {waiting.pConnection->nSocket, POLLIN, 0});
        if (::poll(entries.data(), entries.size(), MaxWaitMs) < 0 && errno != EINTR)
            break;
        if (entries.front().revents) {
            uint64_t nCount = 0;
            // Reading resets the eventfd's counter; otherwise every later poll would return at
            // once.
            [[maybe_unused]] const ssize_t nRead = ::read(m_nWakeFd, &nCount, sizeof nCount);
        }
        const Clock::time_point now = Clock::now();
        std::vector<Waiting> still;
        still.reserve(m_waiting.size());
        for (size_t i = 0; i < m_waiting.size(); ++i) {
            Waiting &waiting = m_waiting[i];
            // Entry 0 is the wake descriptor, so connection i is at i + 1; m_waiting must not
            // change between building entries and this loop.
            const bool bReadable = entries[i + 1].revents != 0;
            if (bReadable && !receive(waiting))
                continue;
            // Checked before the deadline, so a head completed in this round is still served.
            if (waiting.pConnection->received.hasHead()) {
                m_nHeldBytes -= waiting.pConnection->received.size();
                m_serve(std::move(waiting.pConnection));
                continue;
            }
            if (now >= waiting.deadline) {
                m_nHeldBytes -= waiting.pConnection->received.size();
                continue;
            }
            still.push_back(std::move(waiting));
        }
        m_waiting = std::move(still);
    }
    m_waiting.clear();
    m_nHeldBytes = 0;
}

void IdleConnections::takeArrivals()
{
    std::vector<std::shared_ptr<HeldConnection>> arrivals;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        arrivals.swap(m_arrivals);
    }
    const Clock::time_point now = Clock::now();
    for (std::shared_ptr<HeldConnection> &pConnection : arrivals) {
        if (m_waiting.size() >= MaxConnections)
            continue;
        pConnection->received.compact();
        const bool bHeadStarted = !pConnection->received.isEmpty();
        // A pipelined request may already be whole in memory, where poll() would not report it.
        if (pConnection->received.hasHead()) {
            m_serve(std::move(pConnection));
            continue;
        }
        if (m_nHeldBytes + pConnection->received.size() > MaxHeldBytes)
            continue;
        m_nHeldBytes += pConnection->received.size();
        m_waiting.push_back(Waiting {std::move(pConnection),
            now + std::chrono::milliseconds(bHeadStarted ? m_deadlines.headMs : m_deadlines.idleMs),
            bHeadStarted});
    }
}

bool IdleConnections::receive(Waiting &waiting)
{
    HeldConnection &connection = *waiting.pConnection;
    char buffer[4096];
    ssize_t nRead = 0;
    do {
        nRead = ::recv(connection.nSocket, buffer, sizeof buffer, MSG_DONTWAIT);
    } while (nRead < 0 && errno == EINTR);
    if (nRead < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return true;
    const size_t nHeld = connection.received.size();
    // Zero bytes means the peer closed. With 64000 bytes held, reading 4096 more gives 68096,
    // above the 65536 allowed, and the connection is dropped.
    if (nRead <= 0 || nHeld + size_t(nRead) > MaxHeadBytes || m_nHeldBytes + size_t(nRead) > MaxHeldBytes) {
        m_nHeldBytes -= nHeld;
        return false;
    }
    connection.received.data.append(buffer, size_t(nRead));
    m_nHeldBytes += size_t(nRead);
    // Only the first byte replaces the idle deadline, and later ones do not extend it: with the
    // defaults, a byte after 1500 ms leaves until about 11500 ms.
    if (!waiting.bHeadStarted) {
        waiting.bHeadStarted = true;
        waiting.deadline = Clock::now() + std::chrono::milliseconds(m_deadlines.headMs);
    }
    return true;
}

} // namespace DeviceSim
