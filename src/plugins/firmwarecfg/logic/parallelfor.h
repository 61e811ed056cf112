#pragma once

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>

#include <sched.h>

namespace FirmwareCfg {
namespace Internal {

// The cores this process may run on. QThread::idealThreadCount() counts the machine's cores,
// also for a process held to fewer (taskset, a container's CPU set), where the threads beyond
// its cores would only take turns on them.
inline int usableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof(cores), &cores) != 0)
        return QThread::idealThreadCount();
    return std::max(1, CPU_COUNT(&cores));
}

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
    const int nThreads = std::min(usableCores(), nCount);
    if (nThreads <= 1)
        return takeNext();
    QThreadPool pool;
    pool.setMaxThreadCount(nThreads - 1);
    for (int nThread = 1; nThread < nThreads; ++nThread)
        pool.start(takeNext);
    takeNext();
    pool.waitForDone();
}

} // namespace Internal
} // namespace FirmwareCfg
