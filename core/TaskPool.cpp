/*
 * Runs queued jobs on a fixed set of threads that share one queue under m_mutex. Run wraps the
 * work in a packaged_task and gives it to Push; a thread in Loop later runs it, and its result or
 * exception reaches the caller through the future.
 */
#include "core/TaskPool.h"

namespace tessivo {

TaskPool::TaskPool(unsigned threads)
{
    for (unsigned i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { Loop(); });
}

TaskPool::~TaskPool()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex, so a worker cannot miss it between testing its condition and going
        // to sleep.
        m_stopping = true;
    }
    m_wake.notify_all();
    for (auto& t : m_threads)
        t.join();
}

void TaskPool::Push(std::function<void()> job)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void TaskPool::Loop()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // Stopping ends a worker only once the queue is empty, so jobs already pushed still
            // run before the destructor's joins return.
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs with the lock released, so other threads can push and take jobs meanwhile.
        job();
    }
}

TaskPool& TaskPool::Fallback()
{
    static TaskPool pool(2);
    return pool;
}

} // namespace tessivo
