#pragma once

#include "connectiondeadlines.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace DeviceSim {

/**
 * What a connection has received and no request has taken yet. It outlives each request: a
 * client may send its next request before the answer to this one (pipelining), and bytes
 * received with the end of one request are the start of the next.
 */
struct ReceivedBytes
{
    std::string data;
    size_t nBegin = 0;

    bool isEmpty() const { return nBegin >= data.size(); }
    size_t size() const { return data.size() - nBegin; }
    // The whole head of a request, up to its empty line, is here.
    bool hasHead() const;
    // Drops what requests have taken.
    void compact();
};

// An open connection of the server, with what it has received and how many more requests it
// may make.
struct HeldConnection
{
    int nSocket = -1;
    ReceivedBytes received;
    size_t nRequestsLeft = 0;

    ~HeldConnection();
};

/**
 * The server's connections between their requests, on one thread of their own: a connection
 * waits here, holding no worker, until the whole head of its next request has arrived, and then
 * goes to the serving function. One that stays idle too long, whose head does not arrive whole
 * within its deadline (both ConnectionDeadlines) or grows beyond MaxHeadBytes, or whose bytes
 * would take the held ones beyond MaxHeldBytes, is closed; a connection beyond MaxConnections is
 * closed at once. So idle and slow clients, however many, cost a bounded amount of memory and no
 * worker.
 */
class IdleConnections
{
public:
    static constexpr size_t MaxHeadBytes = 64 * 1024;
    static constexpr size_t MaxHeldBytes = 16 * 1024 * 1024;
    static constexpr size_t MaxConnections = 8192;

    using Serve = std::function<void(std::shared_ptr<HeldConnection>)>;

    IdleConnections(Serve serve, const ConnectionDeadlines &deadlines);
    ~IdleConnections();

    // Takes the connection until its next request's head is here; from any thread. After
    // stop() the connection is closed.
    void hold(std::shared_ptr<HeldConnection> pConnection);
    // Closes every held connection and ends the thread.
    void stop();

private:
    using Clock = std::chrono::steady_clock;
    struct Waiting
    {
        std::shared_ptr<HeldConnection> pConnection;
        Clock::time_point deadline;
        bool bHeadStarted = false;
    };

    void run();
    void takeArrivals();
    // False when the connection is to be closed.
    bool receive(Waiting &waiting);
    void wake();

    Serve m_serve;
    const ConnectionDeadlines m_deadlines;
    std::mutex m_mutex;
    std::vector<std::shared_ptr<HeldConnection>> m_arrivals;
    bool m_bStopping = false;
    int m_nWakeFd = -1;
    // Only the thread's own.
    std::vector<Waiting> m_waiting;
    size_t m_nHeldBytes = 0;
    std::thread m_thread;
};

} // namespace DeviceSim
