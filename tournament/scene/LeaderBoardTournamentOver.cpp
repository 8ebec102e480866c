/*
 * Shows one of two faces: the end of a tournament without a ranking, or the invitation to compete.
 * OnEnable decides by the source's complete flag; the first face also resets and claims the
 * tournament, the second just stores settings.
 */
#include "tournament/scene/LeaderBoardTournamentOver.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"
#include "shell/ButtonPair.h"

namespace tessivo {

LeaderBoardTournamentOver::LeaderBoardTournamentOver()
{
    Action("OnClaimButton", [] { ButtonPair::CloseTop(); });
    ReportState([this] { return DumpState(); });
}

const PropertyTable& LeaderBoardTournamentOver::Properties()
{
    using P = PropertyOf<LeaderBoardTournamentOver>;
    using C = LeaderBoardTournamentOver;
    static const PropertyTable table {
        P::Path("txt_title", &C::txt_title), P::Path("txt_Descp", &C::txt_Descp), P::Path("btnClaim", &C::btnClaim),
        P::Path("btnOK", &C::btnOK),
    };
    return table;
}

void LeaderBoardTournamentOver::OnEnable()
{
    if (!Claim())
        return; // a second screen of the same result: no buttons, no dump
    ScreenBase::OnEnable();
    LeaderboardSource* source = Locator::Find<LeaderboardSource>();
    // The decision is kept in a member because the reset below clears the controller's complete
    // flag, and DumpState still has to report the face later.
    m_overFace = source && source->View().complete;
    if (m_overFace) {
        LocalizationExtention::setTextWithID(txt_title.Get(Owner()), "txtTournamentOver");
        std::string text = LocalizationExtention::GetTextFromID("txtTournamentOverNoRank");
        // Replaces each "###" by "10". The search goes on two characters further, just behind the
        // inserted text: "top ### of ###" becomes "top 10 of 10".
        for (std::size_t at = text.find("###"); at != std::string::npos; at = text.find("###", at + 2))
            text.replace(at, 3, "10");
        if (Text* d = txt_Descp.Get(Owner()))
            d->SetText(text);
        // The controller takes up an ended tournament again only while its reward flag is 1, so
        // clearing it keeps this result from coming back.
        Stored().Set(setting::IsRewardAvailabe, 0);
        // The source is known to exist here, since m_overFace is false without one. The claim goes
        // last and uses the tournament id that the controller's reset leaves alone.
        source->ResetTournamentdata();
        source->ClaimRewardUpdate();
    } else {
        Stored().Set(setting::LeaderBoardTournamentOver, 1);
        Stored().Set(setting::CompeteWithOther, 1);
        LocalizationExtention::setTextWithID(txt_title.Get(Owner()), "txt_compete_leaderboard");
        LocalizationExtention::setTextWithID(txt_Descp.Get(Owner()), "txtTournamentCompeteDesc");
    }
    // Both faces offer the OK button and hide the claim button.
    Show(btnClaim.Get(Owner()), false);
    Show(btnOK.Get(Owner()), true);
}

void LeaderBoardTournamentOver::OnDisable()
{
    ScreenBase::OnDisable();
    Release();
}

nlohmann::json LeaderBoardTournamentOver::DumpState() const
{
    auto* self = const_cast<LeaderBoardTournamentOver*>(this);
    const Text* title = self->txt_title.Get(Owner());
    const Text* description = self->txt_Descp.Get(Owner());
    return { { "face", m_overFace ? "over" : "compete" },
             { "title", title ? title->GetText() : "" },
             { "description", description ? description->GetText() : "" } };
}

} // namespace tessivo
