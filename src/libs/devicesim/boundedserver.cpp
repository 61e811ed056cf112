#include "boundedserver.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace DeviceSim {

namespace {

using Clock = std::chrono::steady_clock;

int milliseconds(time_t nSeconds, time_t nMicroseconds)
{
    return int(nSeconds * 1000 + nMicroseconds / 1000);
}

bool waitFor(socket_t nSocket, short nEvents, int nTimeoutMs)
{
    pollfd entry {nSocket, nEvents, 0};
    int nReady = 0;
    do {
        nReady = ::poll(&entry, 1, std::max(nTimeoutMs, 0));
    } while (nReady < 0 && errno == EINTR);
    return nReady > 0;
}

void endpoint(int (*pName)(int, sockaddr *, socklen_t *), socket_t nSocket, std::string &ip, int &port)
{
    sockaddr_storage address {};
    socklen_t nLength = sizeof address;
    char host[NI_MAXHOST] = {};
    char service[NI_MAXSERV] = {};
    if (pName(nSocket, reinterpret_cast<sockaddr *>(&address), &nLength) == 0
        && ::getnameinfo(reinterpret_cast<sockaddr *>(&address), nLength, host, sizeof host, service,
               sizeof service, NI_NUMERICHOST | NI_NUMERICSERV)
            == 0) {
        ip = host;
        port = std::atoi(service);
    }
}

// One request on a connection: the head (request line and header lines, up to the empty line)
// is counted and timed as it is handed to the library; the body is not.
class RequestStream : public httplib::Stream
{
public:
    RequestStream(socket_t nSocket, int nReadTimeoutMs, int nWriteTimeoutMs)
        : m_nSocket(nSocket)
        , m_nReadTimeoutMs(nReadTimeoutMs)
        , m_nWriteTimeoutMs(nWriteTimeoutMs)
        , m_headDeadline(Clock::now() + std::chrono::milliseconds(BoundedServer::HeadDeadlineMs))
    { }

    bool exceededLimit() const { return m_bExceeded || isOverdue(); }

    bool is_readable() const override
    {
        return m_nBegin < m_nEnd || waitFor(m_nSocket, POLLIN, readWaitMs());
    }
    bool is_writable() const override { return waitFor(m_nSocket, POLLOUT, m_nWriteTimeoutMs); }

    ssize_t read(char *pData, size_t nSize) override
    {
        if (exceededLimit())
            return -1;
        if (m_nBegin == m_nEnd && !fill())
            return -1;
        const size_t nTaken = std::min(nSize, m_nEnd - m_nBegin);
        std::memcpy(pData, m_buffer + m_nBegin, nTaken);
        m_nBegin += nTaken;
        if (m_bInHead && !countHead(pData, nTaken))
            return -1;
        return ssize_t(nTaken);
    }

    ssize_t write(const char *pData, size_t nSize) override
    {
        if (!is_writable())
            return -1;
        ssize_t nWritten = 0;
        do {
            nWritten = ::send(m_nSocket, pData, nSize, MSG_NOSIGNAL);
        } while (nWritten < 0 && errno == EINTR);
        return nWritten;
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        endpoint(::getpeername, m_nSocket, ip, port);
    }
    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        endpoint(::getsockname, m_nSocket, ip, port);
    }
    socket_t socket() const override { return m_nSocket; }

private:
    int readWaitMs() const
    {
        if (!m_bInHead)
            return m_nReadTimeoutMs;
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(m_headDeadline - Clock::now());
        return std::min(m_nReadTimeoutMs, int(left.count()));
    }

    bool isOverdue() const { return m_bInHead && Clock::now() >= m_headDeadline; }

    bool fill()
    {
        if (!waitFor(m_nSocket, POLLIN, readWaitMs())) {
            // A head that stalls, or is overdue, ends the connection, not only the request.
            m_bExceeded = m_bInHead;
            return false;
        }
        ssize_t nRead = 0;
        do {
            nRead = ::recv(m_nSocket, m_buffer, sizeof m_buffer, 0);
        } while (nRead < 0 && errno == EINTR);
        if (nRead <= 0)
            return false;
        m_nBegin = 0;
        m_nEnd = size_t(nRead);
        return true;
    }

    // False once the head grows beyond its limits; the head ends with an empty line.
    bool countHead(const char *pData, size_t nSize)
    {
        for (size_t i = 0; i < nSize && m_bInHead; ++i) {
            if (++m_nHeadBytes > BoundedServer::MaxHeadBytes) {
                m_bExceeded = true;
                return false;
            }
            if (pData[i] == '\n') {
                if (++m_nHeadLines > BoundedServer::MaxHeadLines) {
                    m_bExceeded = true;
                    return false;
                }
                m_bInHead = m_nLineLength > 0;
                m_nLineLength = 0;
            } else if (pData[i] != '\r') {
                ++m_nLineLength;
            }
        }
        return true;
    }

    socket_t m_nSocket;
    int m_nReadTimeoutMs;
    int m_nWriteTimeoutMs;
    Clock::time_point m_headDeadline;
    char m_buffer[4096];
    size_t m_nBegin = 0;
    size_t m_nEnd = 0;
    bool m_bInHead = true;
    bool m_bExceeded = false;
    size_t m_nHeadBytes = 0;
    int m_nHeadLines = 0;
    size_t m_nLineLength = 0;
};

bool hasBody(const httplib::Request &request)
{
    return std::strtoull(request.get_header_value("Content-Length").c_str(), nullptr, 10) > 0
        || request.has_header("Transfer-Encoding");
}

// Set by the request's handler on the worker thread that serves it: the connection ends after
// the answer, as the rest of what the client sent is not read.
thread_local bool tbCloseAfterAnswer = false;

} // namespace

BoundedServer::BoundedServer(std::string bodyPath, size_t nWorkers)
{
    set_read_timeout(ReadTimeoutSeconds);
    set_write_timeout(WriteTimeoutSeconds);
    set_keep_alive_timeout(KeepAliveSeconds);
    set_keep_alive_max_count(KeepAliveRequests);
    const size_t nThreads = nWorkers > 0 ? nWorkers : Workers;
    new_task_queue = [nThreads] { return new httplib::ThreadPool(nThreads); };
    // Any other handler would collect the body in memory, however large it says it is.
    set_pre_routing_handler([bodyPath](const httplib::Request &request, httplib::Response &response) {
        if (!hasBody(request) || (request.method == "POST" && request.path == bodyPath))
            return HandlerResponse::Unhandled;
        response.status = 413;
        response.set_header("Connection", "close");
        tbCloseAfterAnswer = true;
        return HandlerResponse::Handled;
    });
}

bool BoundedServer::process_and_close_socket(socket_t nSocket)
{
    bool bServed = false;
    for (size_t nLeft = keep_alive_max_count_; nLeft > 0 && waitForRequest(nSocket); --nLeft) {
        RequestStream stream(nSocket, milliseconds(read_timeout_sec_, read_timeout_usec_),
            milliseconds(write_timeout_sec_, write_timeout_usec_));
        bool bClosed = false;
        tbCloseAfterAnswer = false;
        bServed = process_request(stream, nLeft == 1, bClosed, nullptr);
        if (!bServed || bClosed || tbCloseAfterAnswer || stream.exceededLimit())
            break;
    }
    ::shutdown(nSocket, SHUT_RDWR);
    ::close(nSocket);
    return bServed;
}

// In short steps, so that a stopping server does not wait out the keep-alive time.
bool BoundedServer::waitForRequest(socket_t nSocket) const
{
    const auto deadline = Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
    while (svr_sock_ != INVALID_SOCKET && Clock::now() < deadline) {
        if (waitFor(nSocket, POLLIN, 10))
            return true;
    }
    return false;
}

} // namespace DeviceSim
