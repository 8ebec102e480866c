#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tessivo {

// A few threads that share the tasks of one job with the thread that hands it out. Between jobs they sleep,
// so an idle screen costs nothing. Tasks are taken one at a time, the next free one first, so threads that
// get lighter tasks take more of them.
class WorkerPool {
public:
    // Each task gets the number of the thread running it: 0 the caller, 1..Threads() the pool's own.
    using Work = std::function<void(int task, int lane)>;

    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Threads() const { return static_cast<int>(m_threads.size()); }
    // The pool's threads start on tasks 0..count-1; the caller may do other work meanwhile, then must Finish.
    void Start(int count, Work work);
    // The caller takes the tasks still waiting, then waits until the last one is done.
    void Finish();
    // A job is likely soon: the threads wake now and stay awake a short while for it, so that they are
    // running when it starts rather than only beginning to wake.
    void Wake();

private:
    void Loop(int lane);
    // Takes and runs tasks of the given job until none are left.
    void Take(std::uint64_t job, int lane);

    // The job's number, its count of tasks and its next task, in one word: a thread that wakes late for a job
    // already done cannot take a task of the next one under the old job's number or count.
    static constexpr int kTaskBits = 20;
    static constexpr std::uint64_t kTaskMask = (std::uint64_t(1) << kTaskBits) - 1;
    std::atomic<std::uint64_t> m_next { 0 };
    std::atomic<int> m_left { 0 }; // tasks of the job not yet done
    Work m_work;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    bool m_stop = false;
    std::uint64_t m_wakes = 0; // calls of Wake, under m_mutex
    std::vector<std::thread> m_threads;
};

} // namespace tessivo
