#include "core/MainThreadQueue.h"

namespace tessivo {

void MainThreadQueue::Post(std::function<void()> job)
{
    std::lock_guard lock(m_mutex);
    m_jobs.push_back(std::move(job));
}

void MainThreadQueue::Drain()
{
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard lock(m_mutex);
        jobs.swap(m_jobs);
    }
    for (auto& job : jobs)
        job();
}

bool MainThreadQueue::Empty()
{
    std::lock_guard lock(m_mutex);
    return m_jobs.empty();
}

MainThreadQueue& MainThreadQueue::Fallback()
{
    static MainThreadQueue queue;
    return queue;
}

} // namespace tessivo
