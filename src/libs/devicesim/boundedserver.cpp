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
// is counted and timed as it is handed to the library; the body must then keep a pace.
class RequestStream : public httplib::Stream
{
public:
    RequestStream(socket_t nSocket, ReceivedBytes &received, const ConnectionDeadlines &deadlines)
        : m_nSocket(nSocket)
        , m_received(received)
        , m_deadlines(deadlines)
        , m_deadline(Clock::now() + std::chrono::milliseconds(deadlines.headMs))
    { }

    bool exceededLimit() const { return m_bExceeded; }

    bool is_readable() const override
    {
        return !m_received.isEmpty() || waitFor(m_nSocket, POLLIN, readWaitMs());
    }
    bool is_writable() const override { return waitFor(m_nSocket, POLLOUT, m_deadlines.writeMs); }

    ssize_t read(char *pData, size_t nSize) override
    {
        m_bExceeded = m_bExceeded || isOverdue();
        if (m_bExceeded)
            return -1;
        if (m_received.isEmpty() && !fill())
            return -1;
        const size_t nTaken = std::min(nSize, m_received.size());
        std::memcpy(pData, m_received.data.data() + m_received.nBegin, nTaken);
        m_received.nBegin += nTaken;
        if (m_bInHead ? !countHead(pData, nTaken) : !countBody(nTaken))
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
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now());
        return std::min(m_deadlines.readMs, int(left.count()));
    }

    bool isOverdue() const { return Clock::now() >= m_deadline; }

    bool fill()
    {
        if (!waitFor(m_nSocket, POLLIN, readWaitMs())) {
            // A request that stalls, or is overdue, ends the connection, not only the request.
            m_bExceeded = true;
            return false;
        }
        char buffer[4096];
        ssize_t nRead = 0;
        do {
            nRead = ::recv(m_nSocket, buffer, sizeof buffer, 0);
        } while (nRead < 0 && errno == EINTR);
        if (nRead <= 0)
            return false;
        m_received.data.assign(buffer, size_t(nRead));
        m_received.nBegin = 0;
        return true;
    }

    void startBodyStep()
    {
        m_nStepBytes = 0;
        m_deadline = Clock::now() + std::chrono::milliseconds(m_deadlines.bodyStepMs);
    }

    // Every BodyStepBytes of the body start a new deadline for the next.
    bool countBody(size_t nSize)
    {
        m_nStepBytes += nSize;
        if (m_nStepBytes >= BoundedServer::BodyStepBytes)
            startBodyStep();
        return true;
    }

    // False once the head grows beyond its limits; the head ends with an empty line.
    bool countHead(const char *pData, size_t nSize)
    {
        for (size_t i = 0; i < nSize && m_bInHead; ++i) {
            if (++m_nHeadBytes > IdleConnections::MaxHeadBytes) {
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
                if (!m_bInHead)
                    startBodyStep();
            } else if (pData[i] != '\r') {
                ++m_nLineLength;
            }
        }
        return true;
    }

    socket_t m_nSocket;
    ReceivedBytes &m_received;
    const ConnectionDeadlines &m_deadlines;
    // The head's, then that of the body's current step.
    Clock::time_point m_deadline;
    size_t m_nStepBytes = 0;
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
// Set when the request being served on this worker thread counts as one of the body reads.
thread_local bool tbReadingBody = false;

} // namespace

// The library's listening loop hands each accepted connection to its queue; this one takes it
// on the accepting thread into the idle connections, whose whole requests go to the workers.
class BoundedServer::AcceptQueue : public httplib::TaskQueue
{
public:
    AcceptQueue(BoundedServer &server, size_t nWorkers, const ConnectionDeadlines &deadlines)
        : m_workers(nWorkers)
        , m_idle(
              [this, &server](const std::shared_ptr<HeldConnection> &pConnection) {
                  m_workers.enqueue([&server, pConnection] { server.serve(pConnection); });
              },
              deadlines)
    { }

    void enqueue(std::function<void()> fn) override { fn(); }
    // Idle connections end first, so that no worker takes a request after this; the workers
    // then finish what they serve.
    void shutdown() override
    {
        m_idle.stop();
        m_workers.shutdown();
    }

    IdleConnections &idle() { return m_idle; }

private:
    httplib::ThreadPool m_workers;
    IdleConnections m_idle;
};

BoundedServer::BoundedServer(
    const std::string &bodyPath, size_t nWorkers, const ConnectionDeadlines &deadlines)
    : m_nWorkers(nWorkers > 0 ? nWorkers : Workers)
    , m_deadlines(deadlines)
{
    set_read_timeout(std::chrono::milliseconds(deadlines.readMs));
    set_write_timeout(std::chrono::milliseconds(deadlines.writeMs));
    set_keep_alive_max_count(KeepAliveRequests);
    new_task_queue = [this] {
        auto *pQueue = new AcceptQueue(*this, m_nWorkers, m_deadlines);
        m_pAcceptQueue = pQueue;
        return pQueue;
    };
    // Any other handler would collect the body in memory, however large it says it is.
    set_pre_routing_handler([this, bodyPath](const httplib::Request &request, httplib::Response &response) {
        if (!hasBody(request))
            return HandlerResponse::Unhandled;
        if (request.method != "POST" || request.path != bodyPath) {
            response.status = 413;
            closeAfterAnswer(response);
            return HandlerResponse::Handled;
        }
        if (m_nBodyReads.fetch_add(1) >= MaxBodyReads) {
            --m_nBodyReads;
            response.status = 503;
            response.set_content("busy: receiving as many uploads as it can", "text/plain");
            closeAfterAnswer(response);
            return HandlerResponse::Handled;
        }
        tbReadingBody = true;
        return HandlerResponse::Unhandled;
    });
}

bool BoundedServer::bindTo(const std::string &address, int nPort)
{
    return bind_to_port(address.c_str(), nPort) && ::listen(svr_sock_, SOMAXCONN) == 0;
}

void BoundedServer::closeAfterAnswer(httplib::Response &response)
{
    response.set_header("Connection", "close");
    tbCloseAfterAnswer = true;
}

bool BoundedServer::process_and_close_socket(socket_t nSocket)
{
    auto pConnection = std::make_shared<HeldConnection>();
    pConnection->nSocket = nSocket;
    pConnection->nRequestsLeft = keep_alive_max_count_;
    m_pAcceptQueue.load()->idle().hold(std::move(pConnection));
    return true;
}

void BoundedServer::serve(std::shared_ptr<HeldConnection> pConnection)
{
    while (pConnection->nRequestsLeft > 0 && pConnection->received.hasHead()) {
        if (!serveRequest(*pConnection))
            return;
    }
    if (pConnection->nRequestsLeft > 0 && svr_sock_ != INVALID_SOCKET)
        m_pAcceptQueue.load()->idle().hold(std::move(pConnection));
}

bool BoundedServer::serveRequest(HeldConnection &connection)
{
    RequestStream stream(connection.nSocket, connection.received, m_deadlines);
    bool bClosed = false;
    tbCloseAfterAnswer = false;
    tbReadingBody = false;
    const bool bServed = process_request(stream, --connection.nRequestsLeft == 0, bClosed, nullptr);
    if (tbReadingBody)
        --m_nBodyReads;
    return bServed && !bClosed && !tbCloseAfterAnswer && !stream.exceededLimit();
}

} // namespace DeviceSim
