/*
 * Runs the numbered tasks of one job at a time on a fixed set of threads plus the calling one.
 * Start stores the work, then publishes an atomic word from which Take claims tasks by
 * compare-and-swap; the mutex and condition variables serve sleeping and waking. Each Start needs
 * its Finish before the next Start, since m_work and m_left hold a single job.
 */
#include "platform/render/WorkerPool.h"

#include <chrono>

namespace tessivo {

WorkerPool::WorkerPool(int threads)
{
    for (int lane = 1; lane <= threads; ++lane)
        m_threads.emplace_back([this, lane] { Loop(lane); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

void WorkerPool::Start(int count, Work work)
{
    // Both writes come before the release store of m_next, so a thread that sees the new job's
    // number also sees them.
    m_work = std::move(work);
    m_left.store(count, std::memory_order_relaxed);
    {
        std::lock_guard lock(m_mutex);
        const std::uint64_t job = (m_next.load(std::memory_order_relaxed) >> (2 * kTaskBits)) + 1;
        // A first Start(3) publishes job 1, count 3, task 0; three claims raise the low field to
        // 3, where Take stops. The count must fit in 20 bits, or it would spill into the job's
        // number.
        m_next.store(job << (2 * kTaskBits) | std::uint64_t(count) << kTaskBits, std::memory_order_release);
    }
    if (count > 0)
        m_wake.notify_all();
}

void WorkerPool::Finish()
{
    Take(m_next.load(std::memory_order_relaxed) >> (2 * kTaskBits), 0);
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return m_left.load(std::memory_order_acquire) == 0; });
    m_work = nullptr;
}

void WorkerPool::Take(std::uint64_t job, int lane)
{
    std::uint64_t next = m_next.load(std::memory_order_acquire);
    for (;;) {
        const std::uint64_t task = next & kTaskMask, count = (next >> kTaskBits) & kTaskMask;
        if (next >> (2 * kTaskBits) != job || task >= count)
            return;
        if (!m_next.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel, std::memory_order_acquire))
            continue;
        // The job cannot finish, nor the next begin, before this task is counted done: m_work stays this job's.
        m_work(static_cast<int>(task), lane);
        if (m_left.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            // Without the mutex this notify could fall between Finish's check of m_left and its
            // sleep, and be lost.
            std::lock_guard lock(m_mutex);
            m_done.notify_all();
        }
        next = m_next.load(std::memory_order_acquire);
    }
}

void WorkerPool::Wake()
{
    {
        std::lock_guard lock(m_mutex);
        ++m_wakes;
    }
    m_wake.notify_all();
}

void WorkerPool::Loop(int lane)
{
    // Awake on a call of Wake, a thread waits this long for the job before it sleeps again.
    constexpr auto kAwake = std::chrono::microseconds(1500);
    std::uint64_t seen = 0, wakes = 0;
    auto job = [this] { return m_next.load(std::memory_order_acquire) >> (2 * kTaskBits); };
    for (;;) {
        bool early = false;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stop || job() != seen || m_wakes != wakes; });
            if (m_stop)
                return;
            early = job() == seen;
            // Catching up with the counter makes several calls of Wake cost one waking.
            wakes = m_wakes;
        }
        if (early) {
            const auto until = std::chrono::steady_clock::now() + kAwake;
            while (job() == seen && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            if (job() == seen)
                continue;
        }
        seen = job();
        Take(seen, lane);
    }
}

} // namespace tessivo
