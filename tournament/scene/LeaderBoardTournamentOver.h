#pragma once

#include "engine/Link.h"
#include "tournament/scene/TournamentResultScreen.h"

#include <nlohmann/json.hpp>

namespace tessivo {

class Text;

// "LeaderBoardTournamentOver": the tournament ended without a top-ten place
// on either board (closing it on the player's side), or the prompt to compete.
class LeaderBoardTournamentOver final : public TournamentResultScreen {
public:
    LeaderBoardTournamentOver();

    static const PropertyTable& Properties();
    static constexpr const char* kName = "LeaderBoardTournamentOver";

    Link<Text> txt_title, txt_Descp;
    Link<GameObject> btnClaim, btnOK;

    void OnCloseButtonPressed() { Run("OnCloseButton"); }
    void OnClaimButtonPressed() { Run("OnClaimButton"); }
    nlohmann::json DumpState() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_overFace = false;
};

} // namespace tessivo
