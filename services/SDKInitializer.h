#pragma once

#include "core/Event.h"
#include "services/ServiceTimer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessivo {

class Settings;

// The gate of the outside services. It passes once per run, on the first of
// the user type becoming known, 2 s after start, or an accept of a consent
// screen, and only once the player has consented (stored "GDPRPopup" = 1).
// Then each service starts at its own delay after the gate.
//
// The services are filled in by whoever owns them (SetStart): the gate knows
// their order and delays, not what they do. One not filled in is still
// recorded as started, so the order shows in the dump.
class SDKInitializer {
public:
    struct Service {
        const char* name;
        double delay; // seconds after the gate
    };
    // The start order: game services at once, then the social network, ads, the cloud, and analytics with remote values.
    static constexpr Service kServices[] = {
        { "game_services", 0.0 }, { "social", 0.3 }, { "ads", 0.5 }, { "cloud", 0.6 }, { "analytics", 0.9 },
    };

    struct Started {
        std::string name;
        double at; // game seconds
    };

    // now: the game's seconds, for the record of when each service started.
    SDKInitializer(Settings& stored, DelayedCall after, std::function<double()> now);
    ~SDKInitializer();
    SDKInitializer(const SDKInitializer&) = delete;
    SDKInitializer& operator=(const SDKInitializer&) = delete;

    static SDKInitializer* Instance();

    // What starts one service; replaces an earlier one of that name.
    void SetStart(const std::string& name, std::function<void()> start);

    // Listens for the user type, and tries the gate 2 s from now.
    void OnEnable();
    void OnDisable();

    // The gate; the flag is not read.
    void InitializeSDKs(bool flag = false);

    bool isSDkInitializeCalled = false;
    std::optional<double> gatePassedAt;
    const std::vector<Started>& started() const { return m_started; }

private:
    Settings& m_stored;
    DelayedCall m_after;
    std::function<double()> m_now;
    std::vector<std::pair<std::string, std::function<void()>>> m_starts;
    std::vector<Started> m_started;
    std::optional<Event<>::Id> m_listening;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tessivo
