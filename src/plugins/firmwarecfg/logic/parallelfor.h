#pragma once

#include <QThreadPool>

#include <algorithm>
#include <atomic>

namespace FirmwareCfg {
namespace Internal {

// Calls work(i) for every i from 0 to nCount - 1 on all cores, the calling thread among them,
// and returns when all calls have returned. Calls for different i must not share what they
// change.
template<class Work> void parallelFor(int nCount, const Work &work)
{
    std::atomic<int> nNext {0};
    const auto takeNext = [&] {
        for (int i = nNext++; i < nCount; i = nNext++)
            work(i);
    };
    QThreadPool pool;
    for (int nThread = 1; nThread < std::min(pool.maxThreadCount(), nCount); ++nThread)
        pool.start(takeNext);
    takeNext();
    pool.waitForDone();
}

} // namespace Internal
} // namespace FirmwareCfg
