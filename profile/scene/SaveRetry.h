#pragma once

#include "core/Event.h"
#include "engine/Component.h"

#include <cstdint>

namespace tessivo {

// Keeps what the player earned when the disk is full. A failed save leaves the
// profile and the stored settings in memory; every later change writes them
// whole, and this tries again every RetryInterval seconds until they go
// through. The player is told once, with the SaveFailedNotification toast,
// for each run of failures.
class SaveRetry final : public Component {
public:
    static constexpr double RetryInterval = 5.0;

    // The profile or the stored settings wait for a write that worked.
    static bool Pending();
    int NoticesShown() const { return m_noticesShown; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr const char* kRetry = "RetrySave";

    void Failed();
    void Retry();

    bool m_told = false;
    int m_noticesShown = 0;
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
};

} // namespace tessivo
