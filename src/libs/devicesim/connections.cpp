#include "connections.h"

#include <httplib.h>

#include <QDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <functional>

namespace DeviceSim {

namespace {

struct Endpoint
{
    std::string address;
    int port = -1;
};

// pRead is getsockname or getpeername. A descriptor that is no socket, or a socket of another
// address family, gives false and leaves pEndpoint as it was.
bool readEndpoint(int (*pRead)(int, sockaddr *, socklen_t *), int nSocket, Endpoint *pEndpoint)
{
    sockaddr_in address {};
    socklen_t nLength = sizeof address;
    if (pRead(nSocket, reinterpret_cast<sockaddr *>(&address), &nLength) != 0
        || address.sin_family != AF_INET)
        return false;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    pEndpoint->address = text;
    pEndpoint->port = ntohs(address.sin_port);
    return true;
}

// Calls action for every connected IPv4 socket of the process whose endpoints match.
void forEachConnection(const std::function<bool(const Endpoint &local, const Endpoint &peer)> &matches,
    const std::function<void(int)> &action)
{
    // The entries are links to open descriptors; those of sockets point at no real file, so
    // QDir::Files alone would leave them out.
    const QStringList descriptors
        = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString &name : descriptors) {
        bool bNumber = false;
        const int nSocket = name.toInt(&bNumber);
        Endpoint local;
        Endpoint peer;
        // A listening socket has no peer, so it fails here and no action touches it.
        if (bNumber && readEndpoint(::getsockname, nSocket, &local)
            && readEndpoint(::getpeername, nSocket, &peer) && matches(local, peer))
            action(nSocket);
    }
}

} // namespace

void Connections::reset(const httplib::Request &request)
{
    forEachConnection(
        [&request](const Endpoint &local, const Endpoint &peer) {
            // All four values are needed to single out one connection. A client in the same
            // process holds the same pair swapped, so its end is not matched.
            return local.address == request.local_addr && local.port == request.local_port
                && peer.address == request.remote_addr && peer.port == request.remote_port;
        },
        [](int nSocket) {
            // Disconnecting a TCP socket sends a reset and leaves the descriptor open, so the
            // server's own close further on stays correct.
            sockaddr address {};
            address.sa_family = AF_UNSPEC;
            // A socket the peer closed first has nothing to undo.
            // NOLINTNEXTLINE(bugprone-unused-return-value): see above
            ::connect(nSocket, &address, sizeof address);
        });
}

void Connections::shutdownAll(const std::string &address, int port)
{
    forEachConnection([&](const Endpoint &local,
                          const Endpoint &) { return local.address == address && local.port == port; },
        [](int nSocket) { ::shutdown(nSocket, SHUT_RDWR); });
}

} // namespace DeviceSim
