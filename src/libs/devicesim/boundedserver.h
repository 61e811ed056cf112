#pragma once

#include "connectiondeadlines.h"
#include "idleconnections.h"

#include <httplib.h>

#include <atomic>
#include <memory>
#include <string>

namespace DeviceSim {

/**
 * An HTTP server that a slow or flooding client cannot starve or grow without bound. Accepting
 * is kept apart from serving: a connection waits in IdleConnections, holding no worker, until
 * the whole head of a request has arrived (within a deadline, a size and a line count), and goes
 * back there after each answer; an idle one is closed after a short limit. A worker serves only
 * requests whose head is here; a body must keep a pace (every BodyStepBytes within a deadline),
 * every read and write waits no longer than the library's time-outs, a connection serves a
 * bounded number of requests, and only one path takes a request body (which its handler must
 * read as it streams in), on a bounded number of connections at once, so that workers are left
 * for the requests without one; a body on any other request is refused before it is read.
 * Requests a client sends before the answer to the one before (pipelining) are answered in order.
 */
class BoundedServer : public httplib::Server
{
public:
    // Far above what an HTTP client sends for a poll or an upload.
    static constexpr int MaxHeadLines = 100;
    // At least 6.4 KiB/s, far below any network that carries an image.
    static constexpr size_t BodyStepBytes = 64 * 1024;
    static constexpr size_t KeepAliveRequests = 100;
    // More workers than slow clients a test or a careless network makes, besides the upload,
    // the outstanding polls and the keep-alive connections of a client.
    static constexpr size_t Workers = 32;
    // Requests with a body served at once; one more is answered 503 before its body is read.
    static constexpr int MaxBodyReads = 8;

    // nWorkers: the threads that serve connections; 0 for Workers.
    explicit BoundedServer(
        const std::string &bodyPath, size_t nWorkers = 0, const ConnectionDeadlines &deadlines = {});

    // Binds as bind_to_port() does, with a backlog of as many connections as the system takes:
    // the library's few would leave clients in a handshake the server never completes.
    bool bindTo(const std::string &address, int nPort);

    // The connection of the request being answered ends after response: for a handler that
    // leaves part of the body unread, which no next request may be read from.
    static void closeAfterAnswer(httplib::Response &response);

private:
    class AcceptQueue;

    // Called for each accepted connection on the accepting thread: it joins the idle ones.
    bool process_and_close_socket(socket_t nSocket) override;
    // On a worker: every request whose head is here, then back to the idle ones.
    void serve(std::shared_ptr<HeldConnection> pConnection);
    // False when the connection ends after this request.
    bool serveRequest(HeldConnection &connection);

    size_t m_nWorkers;
    ConnectionDeadlines m_deadlines;
    // The queue of the listening loop under way, which the library owns.
    std::atomic<AcceptQueue *> m_pAcceptQueue {nullptr};
    std::atomic<int> m_nBodyReads {0};
};

} // namespace DeviceSim
