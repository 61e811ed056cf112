#pragma once

#include <string>

namespace httplib {
struct Request;
}

namespace DeviceSim {

/**
 * The simulated device's hold on its open TCP connections, found by their endpoints: a handler
 * can drop the one it serves with a reset, as a crashing device does, and stopping can end idle
 * keep-alive connections instead of waiting for them to time out.
 */
class Connections
{
public:
    // Resets the connection request came on; what the server writes to it afterwards goes
    // nowhere. Call only from the handler serving request, which keeps the connection open.
    static void reset(const httplib::Request &request);
    // Shuts down every accepted connection on address:port.
    static void shutdownAll(const std::string &address, int port);
};

} // namespace DeviceSim
