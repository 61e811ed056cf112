#pragma once

#include <QString>

#include <atomic>
#include <thread>

namespace Bench {

// An HTTP server that only reads: it takes each request's body in large reads, throws it
// away and answers 503, so that what an upload to it costs is the client's own. One
// connection at a time, each closed after its answer.
class Sink
{
public:
    ~Sink();

    bool start(const QString &address, int nPort);
    void stop();

    // POST requests whose whole body was read, and the size of the last one's body.
    qint64 requestCount() const { return m_nRequests; }
    qint64 lastBodyBytes() const { return m_nLastBodyBytes; }

private:
    void serve();
    void serveConnection(int nSocket);

    int m_nListening = -1;
    std::thread m_thread;
    std::atomic<qint64> m_nRequests {0};
    std::atomic<qint64> m_nLastBodyBytes {0};
};

} // namespace Bench
