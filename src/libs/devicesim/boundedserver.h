#pragma once

#include <httplib.h>

#include <string>

namespace DeviceSim {

/**
 * An HTTP server that a slow or flooding client cannot starve or grow without bound: a
 * request's head must arrive within a deadline and within a size and a line count, every read
 * and write waits no longer than the library's time-outs, a connection serves a bounded number
 * of requests, and only one path takes a request body (which its handler must read as it
 * streams in); a body on any other request is refused before it is read.
 */
class BoundedServer : public httplib::Server
{
public:
    // Far above what an HTTP client sends for a poll or an upload.
    static constexpr size_t MaxHeadBytes = 64 * 1024;
    static constexpr int MaxHeadLines = 100;
    static constexpr int HeadDeadlineMs = 10000;
    static constexpr time_t ReadTimeoutSeconds = 5;
    static constexpr time_t WriteTimeoutSeconds = 5;
    static constexpr time_t KeepAliveSeconds = 5;
    static constexpr size_t KeepAliveRequests = 100;
    // More workers than slow clients a test or a careless network makes, besides the upload,
    // the outstanding polls and the keep-alive connections of a client.
    static constexpr size_t Workers = 32;

    // nWorkers: the threads that serve connections; 0 for Workers.
    explicit BoundedServer(std::string bodyPath, size_t nWorkers = 0);

private:
    bool process_and_close_socket(socket_t nSocket) override;
    // Waits for the next request on a kept-alive connection; false when none comes in time or
    // the server stops.
    bool waitForRequest(socket_t nSocket) const;
};

} // namespace DeviceSim
