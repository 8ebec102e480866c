/*
 * Carries jobs from the posting threads to the thread that calls Drain, running both jobs and the
 * wake callback outside the mutex so that a job may post another without deadlock.
 */
#include "core/MainThreadQueue.h"

namespace tessivo {

void MainThreadQueue::Post(std::function<void()> job)
{
    std::function<void()> wake;
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        // Copied under the lock, since SetOnPost may replace the callback while this thread is
        // about to call it.
        wake = m_onPost;
    }
    if (wake)
        wake();
}

void MainThreadQueue::SetOnPost(std::function<void()> wake)
{
    std::lock_guard lock(m_mutex);
    m_onPost = std::move(wake);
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
