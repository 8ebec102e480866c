#include "platform/render/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <vector>

namespace tessivo {
namespace {

TEST(WorkerPoolTest, EveryTaskOfEveryJobRunsOnceOnItsOwnLane)
{
    // Jobs back to back, of counts that grow and shrink, so threads that wake late for one job meet the next.
    WorkerPool pool(3);
    ASSERT_EQ(pool.Threads(), 3);
    for (int job = 0; job < 3000; ++job) {
        const int count = (job * 7) % 23;
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
        std::atomic<int> badLane { 0 };
        pool.Start(count, [&](int task, int lane) {
            runs[static_cast<std::size_t>(task)].fetch_add(1);
            if (lane < 0 || lane > pool.Threads())
                badLane = 1;
        });
        pool.Finish();
        for (int t = 0; t < count; ++t)
            ASSERT_EQ(runs[static_cast<std::size_t>(t)].load(), 1) << "job " << job << ", task " << t;
        ASSERT_EQ(badLane.load(), 0);
    }
}

TEST(WorkerPoolTest, APoolOfNoThreadsRunsEveryTaskOnTheCaller)
{
    WorkerPool pool(0);
    std::vector<int> lanes(16, -1);
    pool.Start(16, [&](int task, int lane) { lanes[static_cast<std::size_t>(task)] = lane; });
    pool.Finish();
    EXPECT_EQ(std::count(lanes.begin(), lanes.end(), 0), 16);
}

} // namespace
} // namespace tessivo
