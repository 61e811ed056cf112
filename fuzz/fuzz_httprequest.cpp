// What a client sends the simulated network-path device over one connection: request heads, bodies
// and whatever else, read by its bounded HTTP server and the handlers behind it.
#include "fuzzsupport.h"

#include <devicesim/simulator.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

FUZZ_TOLERATE_QT_JSON_LEAKS()

namespace {

// A loopback address of the fuzzer's own.
const char deviceAddress[] = "127.0.0.41";

// One device for the whole run: it keeps a bounded history, so its memory stays what the
// server itself holds.
DeviceSim::Simulator &device()
{
    static std::unique_ptr<DeviceSim::Simulator> pSimulator;
    if (!pSimulator) {
        DeviceSim::SimulatorOptions options;
        options.address = QString::fromLatin1(deviceAddress);
        options.restartMs = 0;
        pSimulator = std::make_unique<DeviceSim::Simulator>(options);
        if (!pSimulator->start())
            std::abort();
    }
    return *pSimulator;
}

// libFuzzer's alarm for its time limits may interrupt a blocking connect; the connection is
// then made on its own, and is ready once the socket is writable without an error.
bool connected(int nSocket, int nResult)
{
    if (nResult == 0)
        return true;
    if (errno != EINTR)
        return false;
    pollfd entry {nSocket, POLLOUT, 0};
    int nReady = 0;
    do {
        nReady = ::poll(&entry, 1, 10000);
    } while (nReady < 0 && errno == EINTR);
    int nError = 0;
    socklen_t nLength = sizeof nError;
    return nReady > 0 && ::getsockopt(nSocket, SOL_SOCKET, SO_ERROR, &nError, &nLength) == 0 && nError == 0;
}

int connectToDevice()
{
    const int nSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(8080);
    ::inet_pton(AF_INET, deviceAddress, &address.sin_addr);
    if (!connected(nSocket, ::connect(nSocket, reinterpret_cast<sockaddr *>(&address), sizeof address))) {
        std::perror("fuzz_httprequest: cannot connect to the device");
        std::abort();
    }
    return nSocket;
}

// Until the device closes the connection; the input is all the client sends.
void readAnswers(int nSocket)
{
    char buffer[4096];
    pollfd entry {nSocket, POLLIN, 0};
    while (::poll(&entry, 1, 20000) > 0 && ::recv(nSocket, buffer, sizeof buffer, 0) > 0) { }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    if (FuzzSupport::hasDuplicateKey(FuzzSupport::bytes(pData, nSize)))
        return 0;
    device();
    const int nSocket = connectToDevice();
    for (size_t nSent = 0; nSent < nSize;) {
        const ssize_t n = ::send(nSocket, pData + nSent, nSize - nSent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        nSent += size_t(n);
    }
    ::shutdown(nSocket, SHUT_WR);
    readAnswers(nSocket);
    ::close(nSocket);
    return 0;
}
