/*
 * Takes HTTP requests over plain sockets on a background thread and counts the body bytes of each
 * POST. start() opens the listening socket before it launches the thread, where serve() hands one
 * connection after another to serveConnection(). The caller's thread follows progress through two
 * atomic counters, and stop() ends the loop by shutting the listening socket down.
 */
#include "sink.h"

#include <QByteArray>
#include <QList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace Bench {

namespace {

constexpr size_t nReadBytes = 1 << 20;

bool sendAll(int nSocket, const QByteArray &bytes)
{
    qint64 nSent = 0;
    while (nSent < bytes.size()) {
        // MSG_NOSIGNAL makes a send to a client that has gone return an error; SIGPIPE would end
        // the whole benchmark.
        const ssize_t n
            = ::send(nSocket, bytes.constData() + nSent, size_t(bytes.size() - nSent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        nSent += n;
    }
    return true;
}

// The value of a header line, by its name in lower case; -1 when there is none.
qint64 contentLength(const QByteArray &head)
{
    for (const QByteArray &line : head.split('\n')) {
        const int nColon = line.indexOf(':');
        if (nColon > 0 && line.left(nColon).trimmed().toLower() == "content-length")
            return line.mid(nColon + 1).trimmed().toLongLong();
    }
    return -1;
}

} // namespace

Sink::~Sink()
{
    stop();
}

bool Sink::start(const QString &address, int nPort)
{
    m_nListening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int nYes = 1;
    ::setsockopt(m_nListening, SOL_SOCKET, SO_REUSEADDR, &nYes, sizeof nYes);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_port = htons(quint16(nPort));
    if (m_nListening < 0 || ::inet_pton(AF_INET, address.toLatin1().constData(), &local.sin_addr) != 1
        || ::bind(m_nListening, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0
        || ::listen(m_nListening, 8) != 0) {
        stop();
        return false;
    }
    m_thread = std::thread([this] { serve(); });
    return true;
}

void Sink::stop()
{
    if (m_nListening < 0)
        return;
    ::shutdown(m_nListening, SHUT_RDWR);
    // The shutdown makes the blocked accept4() fail, so serve() returns. Closing comes after the
    // join, as the thread still uses the descriptor until then.
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_nListening);
    m_nListening = -1;
}

void Sink::serve()
{
    for (;;) {
        const int nSocket = ::accept4(m_nListening, nullptr, nullptr, SOCK_CLOEXEC);
        if (nSocket < 0)
            return;
        serveConnection(nSocket);
        ::close(nSocket);
    }
}

void Sink::serveConnection(int nSocket)
{
    std::vector<char> buffer(nReadBytes);
    QByteArray head;
    int nHeadEnd = -1;
    qint64 nBody = 0;
    while (nHeadEnd < 0) {
        const ssize_t n = ::recv(nSocket, buffer.data(), buffer.size(), 0);
        if (n <= 0)
            return;
        head.append(buffer.data(), int(n));
        nHeadEnd = head.indexOf("\r\n\r\n");
    }
    const qint64 nLength = contentLength(head.left(nHeadEnd));
    // The last read may already hold the start of the body: with 200 bytes read and the blank line
    // at 150, 200 - 154 = 46 count as body.
    nBody = head.size() - (nHeadEnd + 4);
    if (head.toLower().contains("expect: 100-continue") && !sendAll(nSocket, "HTTP/1.1 100 Continue\r\n\r\n"))
        return;
    // Without a Content-Length nLength is -1, and nothing more is read.
    while (nBody < nLength) {
        const ssize_t n = ::recv(nSocket, buffer.data(), buffer.size(), 0);
        if (n <= 0)
            return;
        nBody += n;
    }
    // A client may ask the device's state before it uploads; only uploads are counted.
    if (head.startsWith("POST ")) {
        // Stored before the count goes up, so a caller that sees the new count also finds this
        // body's size.
        m_nLastBodyBytes = nBody;
        ++m_nRequests;
    }
    sendAll(
        nSocket, "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 4\r\nConnection: close\r\n\r\nsink");
}

} // namespace Bench
