/*
 * Lets a test play both the passing of time and the cloud for the two tournament controllers. Step
 * runs frames, which move the scene and the app clock together, while Away moves the app clock
 * alone. When a controller issues a read, the test finds it among the recorded queries or scans
 * and answers it with rows made by the JSON helpers.
 */
#pragma once

// The tournament controllers on a scene of their own, against the recording
// gateway (which keeps every read's callback for the test to answer), a
// stored-settings store in memory and an app clock the test sets.

#include "core/Config.h"
#include "core/Locator.h"
#include "core/Settings.h"
#include "core/WallClock.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "online/RecordingAWSManager.h"
#include "services/IpAddressManager.h"
#include "tournament/scene/LeaderboardController.h"
#include "tournament/TournamentRules.h"
#include "tournament/scene/TournamentTimerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessivo::test {

struct TournamentWorld {
    static constexpr double kFrame = 0.1;
    using json = nlohmann::json;

    // Settings, config, scene and clock are ready before the controllers are added, so that these
    // find them when they start.
    TournamentWorld()
    {
        provided.Provide<Settings>(settings).Provide<Config>(config).Provide<Scene>(scene);
        clock.OnEnable();
        timer = scene.CreateObject("TournamentTimerController")->AddComponent<TournamentTimerController>();
        board = scene.CreateObject("LeaderboardController")->AddComponent<LeaderboardController>();
        cloud.uniqueId = "me";
    }

    void Step(double seconds)
    {
        // Adding 0.5 rounds to the nearest frame: 0.3 / 0.1 is slightly below 3 in floating point
        // and would otherwise be cut to 2 frames.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
            scene.Frame(kFrame);
    }
    // Time the app spends away without frames.
    void Away(double seconds) { away += seconds; }

    static json S(const std::string& v) { return { { "S", v } }; }
    // Attribute values are wrapped under their type, and numbers travel as text: N(7) holds the
    // string "7" under the key N.
    static json N(int v) { return { { "N", std::to_string(v) } }; }
    static json Tournament(const std::string& id, const std::string& start, const std::string& end, int count, int limit)
    {
        return { { "Tournament_Id", S(id) }, { "StartTime", S(start) }, { "EndTime", S(end) }, { "UserCount", N(count) },
                 { "UserLimit", N(limit) } };
    }
    static json Row(const std::string& id, int square, int hexa)
    {
        return { { "Unique_Id", S(id) }, { "UserName", S(id) }, { "Square_BestScore", N(square) }, { "Hexa_BestScore", N(hexa) } };
    }
    static json SlotRow(const std::string& tournament, const std::string& start, const std::string& end, int slot, int square,
                        int hexa, int claimed)
    {
        // The row belongs to "me", the same id the constructor gives the gateway, so it reads as
        // the player's own.
        json row = Row("me", square, hexa);
        row["Tournament_Id"] = S(tournament);
        row["StartTime"] = S(start);
        row["EndTime"] = S(end);
        row["SlotNo"] = N(slot);
        row["IsClaim"] = N(claimed);
        return row;
    }

    // Reads of one table, in order.
    std::vector<RecordingAWSManager::Read> Reads(const std::string& table) const
    {
        std::vector<RecordingAWSManager::Read> out;
        for (const auto& q : cloud.queries)
            if (q.table == table)
                out.push_back(q);
        return out;
    }
    // Fetches are told from other queries by having an index set, whatever table they name.
    std::vector<RecordingAWSManager::Read> Fetches() const
    {
        std::vector<RecordingAWSManager::Read> out;
        for (const auto& q : cloud.queries)
            if (q.index)
                out.push_back(q);
        return out;
    }
    std::vector<RecordingAWSManager::Update> Updates(const std::string& table) const
    {
        std::vector<RecordingAWSManager::Update> out;
        for (const auto& u : cloud.updates)
            if (u.table == table)
                out.push_back(u);
        return out;
    }
    // Answers the newest query, so one must have been recorded: back() on an empty list is
    // undefined.
    void AnswerLastQuery(std::vector<json> rows, bool completed = true) { cloud.queries.back().callback(std::move(rows), completed); }
    void AnswerLastScan(std::vector<json> rows, bool completed = true) { cloud.scans.back().callback(std::move(rows), completed); }

    // Declared first and so destroyed last: the scene and its controllers go while the scope still
    // stands.
    Locator::Scope provided;
    Settings settings;
    Config config;
    RecordingAWSManager cloud;
    ManualWallClock device { TournamentRules::ParseTime("2025-01-01 12:00:00").value() };
    double away = 0;
    Scene scene;
    // The elapsed time is worked out at each call, so a change to away shows at once. The lambda
    // captures this, so the world must not be copied or moved. The last argument does nothing, so
    // work handed to it never runs.
    IpAddressManager clock { device, [this] { return scene.GetClock().RealtimeSinceStartup() + away; }, [](double, std::function<void()>) {} };
    TournamentTimerController* timer = nullptr;
    LeaderboardController* board = nullptr;
};

} // namespace tessivo::test
