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
    // Called after every post, on the posting thread: a loop asleep until something needs a frame wakes.
    void SetOnPost(std::function<void()> wake);

    // The process-wide queue, for whoever does not provide one.
    static MainThreadQueue& Fallback();

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_jobs;
    std::function<void()> m_onPost;
};

} // namespace tessivo
