#pragma once

#include "utils_global.h"

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

struct evp_md_ctx_st;

namespace KQ {

/**
 * The SHA-256 of a stream of blocks, computed on a thread of its own while the caller goes on
 * moving them: hashing takes about as long as a socket takes or gives a block on loopback, and the
 * two in turn would halve the rate of an upload, on the device's side as on the sender's. At most
 * a few blocks wait, so memory stays bounded however fast they come.
 */
class HOSTUTILS_EXPORT BlockHasher
{
public:
    BlockHasher();
    ~BlockHasher();
    BlockHasher(const BlockHasher &) = delete;
    BlockHasher &operator=(const BlockHasher &) = delete;

    // Waits while the queue is full.
    void add(QByteArray block);
    // The digest (32 bytes) of every block added; the hasher takes no more blocks after it.
    QByteArray finish();

    static constexpr size_t nMaxWaiting = 4;

private:
    void run();
    void stop();

    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st *)> pHash;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<QByteArray> waiting;
    bool bFinishing = false;
    std::thread worker;
};

} // namespace KQ
