#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace tessivo {

// Work handed back to the main thread, drained once per frame.
class MainThreadQueue {
public:
    void Post(std::function<void()> job);
    // Runs what was queued before the call; jobs posted while draining wait for the next frame.
    void Drain();
    bool Empty();

    // The process-wide queue, for whoever does not provide one.
    static MainThreadQueue& Fallback();

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_jobs;
};

} // namespace tessivo
