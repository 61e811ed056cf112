/*
 * Hashes queued blocks on one worker thread: add() hands a block over under the mutex, run() takes
 * blocks from the front in order and feeds them to the digest, and finish() joins the thread
 * before it reads the result. One condition variable serves both directions, a free place and a
 * new block.
 */
#include "blockhasher.h"

#include <openssl/evp.h>

namespace KQ {

BlockHasher::BlockHasher()
    : pHash(EVP_MD_CTX_new(), EVP_MD_CTX_free)
{
    EVP_DigestInit_ex(pHash.get(), EVP_sha256(), nullptr);
}

BlockHasher::~BlockHasher()
{
    stop();
}

// The thread starts with the first block: a hasher that is given none costs none.
void BlockHasher::add(QByteArray block)
{
    if (!worker.joinable())
        worker = std::thread([this] { run(); });
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return waiting.size() < nMaxWaiting; });
    waiting.push_back(std::move(block));
    changed.notify_all();
}

QByteArray BlockHasher::finish()
{
    stop();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int nDigestSize = 0;
    EVP_DigestFinal_ex(pHash.get(), digest, &nDigestSize);
    return QByteArray(reinterpret_cast<const char *>(digest), int(nDigestSize));
}

// What is still waiting is hashed first.
void BlockHasher::stop()
{
    if (!worker.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        bFinishing = true;
    }
    changed.notify_all();
    worker.join();
}

void BlockHasher::run()
{
    for (;;) {
        QByteArray block;
        {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [this] { return !waiting.empty() || bFinishing; });
            if (waiting.empty())
                return;
            block = std::move(waiting.front());
            waiting.pop_front();
        }
        changed.notify_all();
        // Done outside the lock, so that add() can queue the next block meanwhile. The context
        // needs no lock: the other methods use it only before the thread starts or after join().
        EVP_DigestUpdate(pHash.get(), block.constData(), size_t(block.size()));
    }
}

} // namespace KQ
