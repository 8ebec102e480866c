/*
 * Checks that asking for the connection state never waits for a probe, and that a mode or a config
 * value can replace the probe's answer. HangingProbe shares its state with the probing thread
 * under one mutex, so a test decides when a probe returns and with what.
 */
#include "core/Config.h"
#include "core/Locator.h"
#include "services/NativeConnectivity.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tessivo {
namespace {

using namespace std::chrono_literals;

// A probe that hangs until the test lets it go, as a host that never answers.
struct HangingProbe {
    std::mutex mutex;
    std::condition_variable wake;
    bool released = false;
    int started = 0;
    bool answer = false;

    std::function<bool()> Probe()
    {
        return [this] {
            std::unique_lock lock(mutex);
            // Counted and announced before the wait, so WaitStarted can tell that a probe is
            // running while it still hangs.
            ++started;
            wake.notify_all();
            wake.wait(lock, [this] { return released; });
            return answer;
        };
    }
    // Stays released, so later probes return at once.
    void Release()
    {
        std::lock_guard lock(mutex);
        released = true;
        wake.notify_all();
    }
    bool WaitStarted(int n)
    {
        std::unique_lock lock(mutex);
        // The limit of 5 s turns a probe that never starts into a failed test instead of a hang.
        return wake.wait_for(lock, 5s, [&] { return started >= n; });
    }
};

TEST(Connectivity, AProbeThatNeverAnswersDelaysNoAnswer)
{
    HangingProbe probe;
    NativeConnectivity net(probe.Probe());
    ASSERT_TRUE(probe.WaitStarted(1));
    const auto before = std::chrono::steady_clock::now();
    EXPECT_TRUE(net.IsInternetAvailable()); // online until a probe says otherwise
    EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms);
    // The hanging probe uses this object's mutex and condition, so it has to be let go before the
    // locals are destroyed.
    probe.Release();
}

TEST(Connectivity, TheProbesAnswerStandsUntilTheNextAndAFixedModeOverridesIt)
{
    HangingProbe probe;
    probe.answer = false;
    probe.Release();
    NativeConnectivity net(probe.Probe(), 3600);
    ASSERT_TRUE(probe.WaitStarted(1));
    // A started probe has not yet delivered its answer, so the state is polled, for about 200 × 5
    // ms = 1 s at most.
    for (int i = 0; i < 200 && net.IsInternetAvailable(); ++i)
        std::this_thread::sleep_for(5ms);
    EXPECT_FALSE(net.IsInternetAvailable());

    net.SetMode(NativeConnectivity::Mode::Online);
    EXPECT_TRUE(net.IsInternetAvailable());
    probe.answer = true;
    net.SetMode(NativeConnectivity::Mode::Probe); // probes again now
    ASSERT_TRUE(probe.WaitStarted(2));
    for (int i = 0; i < 200 && !net.IsInternetAvailable(); ++i)
        std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(net.IsInternetAvailable());
}

TEST(Connectivity, TheDeploymentSettingFixesTheAnswerWithoutProbing)
{
    for (const auto& [value, online] : { std::pair { "offline", false }, std::pair { "online", true } }) {
        Config config;
        config.Set(NativeConnectivity::ConfigKey, value);
        Locator::Scope scope;
        scope.Provide<Config>(config);
        HangingProbe probe;
        // The probe would answer the opposite of the setting, so an answer taken from it would
        // fail the check below.
        probe.answer = !online;
        probe.Release();
        NativeConnectivity net(probe.Probe());
        EXPECT_EQ(net.IsInternetAvailable(), online) << value;
        EXPECT_EQ(net.mode(), online ? NativeConnectivity::Mode::Online : NativeConnectivity::Mode::Offline);
    }
}

} // namespace
} // namespace tessivo
