#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Property.h"

#include <string>

namespace tessivo {

// A label with the player's current place on one board's tournament
// leaderboard, the rank the leaderboard shows, or "NA" without one. It writes
// when enabled and whenever the leaderboard fills its best-score panel.
class SetCurrentRank final : public Component {
public:
    static const PropertyTable& Properties();

    std::string ModeName;                     // "Classic" or "ClassicFun"
    bool setModeNameFromUserProfile = false;  // take the board of the last game instead

    void SetRank(bool setModeName);
    void OnScoreUpdate(bool flag) { SetRank(flag); }

protected:
    void OnEnable() override;
    void OnDisable() override { m_connections.Clear(); }

private:
    Connections m_connections;
};

} // namespace tessivo
