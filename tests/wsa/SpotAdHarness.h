#pragma once

// The catalogue's world for a test: a data folder of its own, stored
// settings, a session count, remote values and a virtual clock whose delayed
// calls the test steps.

#include "core/Files.h"
#include "core/Locator.h"
#include "core/RecordingAppServices.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "profile/links/SessionLink.h"
#include "services/RemoteConfig.h"
#include "wsa/SpotAdController.h"
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace tessivo::test {

inline std::string SpotAdFixture(const std::string& name)
{
    return std::string(TESSIVO_DATA_SOURCE_DIR) + "/../tests/wsa/fixtures/" + name;
}

inline std::string ReadFixture(const std::string& name) { return Files::Read(SpotAdFixture(name)).value_or(""); }

// Delayed calls in game time; Advance runs what falls due, in order.
class GameClock {
public:
    void After(double seconds, std::function<void()> call) { m_calls.push_back({ now + seconds + 1e-9, m_order++, std::move(call) }); }
    DelayedCall Hook()
    {
        return [this](double seconds, std::function<void()> call) { After(seconds, std::move(call)); };
    }
    // One frame of 1/60 s.
    void Frame() { Advance(1.0 / 60.0); }
    void Advance(double seconds)
    {
        const double until = now + seconds;
        for (;;) {
            auto due = m_calls.end();
            for (auto it = m_calls.begin(); it != m_calls.end(); ++it)
                if (it->at <= until && (due == m_calls.end() || it->at < due->at || (it->at == due->at && it->order < due->order)))
                    due = it;
            if (due == m_calls.end())
                break;
            now = std::max(now, due->at);
            auto call = std::move(due->call);
            m_calls.erase(due);
            call();
        }
        now = until;
    }
    double now = 0;

private:
    struct Call {
        double at;
        long order;
        std::function<void()> call;
    };
    std::vector<Call> m_calls;
    long m_order = 0;
};

class SpotAdWorld {
public:
    explicit SpotAdWorld(Settings& settings) : stored(settings)
    {
        static std::mt19937_64 random { std::random_device {}() };
        dataDir = ::testing::TempDir() + "spotad_" + std::to_string(random());
        std::filesystem::create_directories(dataDir);
        services = std::make_unique<RecordingAppServices>(dataDir);
        provided.Provide<AppServices>(*services).Provide<Settings>(stored).Provide<SessionLink>(sessions).Provide<RemoteConfig>(remote);
    }
    ~SpotAdWorld()
    {
        controller.reset();
        provided.Undo();
        std::filesystem::remove_all(dataDir);
    }

    // Consent given, the third session: the whole catalogue may load.
    void Engage(int session = 3)
    {
        stored.Set(setting::GDPRPopup, 1);
        sessions.count = session;
    }

    // A new run of the app over the same data folder.
    SpotAdController& Run(std::string resourceCsv = {})
    {
        controller.reset();
        controller = std::make_unique<SpotAdController>(std::move(resourceCsv), "9NTESSIVOGAME", after ? after : clock.Hook());
        controller->Start();
        return *controller;
    }

    std::string File(const std::string& relative) const { return dataDir + relative; }

    // An image of the fixtures cached as a download leaves it ("Icon" or "Banner").
    void Cache(const std::string& folder, const std::string& name, const std::string& fixture)
    {
        const std::string png = ReadFixture(fixture);
        std::filesystem::create_directories(File("/SpotAdData/" + folder));
        Files::WriteAtomically(File("/SpotAdData/" + folder + "/" + name), std::string(png.rbegin(), png.rend()));
    }

    Settings& stored;
    std::string dataDir;
    std::unique_ptr<RecordingAppServices> services;
    FixedSessionLink sessions { 1 };
    RecordingRemoteConfig remote;
    GameClock clock;
    DelayedCall after; // another clock's, in place of the world's own
    Locator::Scope provided;
    std::unique_ptr<SpotAdController> controller;
};

} // namespace tessivo::test
