#pragma once

namespace DeviceSim {

/**
 * How long the simulated device waits on a client before it lets go of the connection. The
 * defaults are the device's own, far above what a client on a working network needs; a test
 * that shows a limit at work sets them short.
 */
struct ConnectionDeadlines
{
    // A connection between requests, before the first byte of the next one.
    int idleMs = 2000;
    // The whole head of a request, from its first byte.
    int headMs = 10000;
    // Each step of a request body (BoundedServer::BodyStepBytes).
    int bodyStepMs = 10000;
    // A single read or write that moves no byte.
    int readMs = 5000;
    int writeMs = 5000;
};

} // namespace DeviceSim
