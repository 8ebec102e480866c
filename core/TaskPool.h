#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace tessivo {

// A small pool for the few pieces of work that leave the main thread.
class TaskPool {
public:
    explicit TaskPool(unsigned threads = 2);
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    template <typename F>
    auto Run(F&& work) -> std::future<decltype(work())>
    {
        using R = decltype(work());
        auto task = std::make_shared<std::packaged_task<R()>>(std::forward<F>(work));
        auto future = task->get_future();
        Push([task] { (*task)(); });
        return future;
    }

    // The process-wide pool, for whoever does not provide one.
    static TaskPool& Fallback();

private:
    void Push(std::function<void()> job);
    void Loop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    bool m_stopping = false;
};

} // namespace tessivo
