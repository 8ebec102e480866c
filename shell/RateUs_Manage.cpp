/*
 * Turns the popups' results into stored settings. A popup calls one of the result methods as it
 * closes; the like answer sets "DoShowRateUs", which DoShowRateUsPopup reads and ShowRateUsPopup
 * clears. The public flags live only in this object, while the answers go to Settings.
 */
#include "shell/RateUs_Manage.h"

#include "core/Locator.h"
#include "core/Settings.h"
#include "platform/driver/DumpRegistry.h"
#include "services/links/ConnectivityLink.h"

namespace tessivo {

namespace {
Settings& Stored() { return Locator::Get<Settings>(); }
void Add(const char* key) { Stored().SetInt(key, Stored().GetInt(key) + 1); }
} // namespace

void RateUs_Manage::OnEnable()
{
    if (Locator::Find<RateUs_Manage>() != this)
        return; // a second copy, on its way out
    // The lambda reads flags and settings at each dump, so values are current.
    m_dumpId = DumpRegistry::Add("RateUs", [this] {
        nlohmann::json stored;
        for (const char* key : { "RateUsDone", "UserLikeGame_Asked", "UserLikeGame", "DoShowRateUs", "DoAskForRateUsOnInterval", "UserDislikeGame",
                                 "PressedAskLater", "PressedNoThanks", "LikeTheGameClickedYes" })
            stored[key] = Stored().GetInt(key);
        return nlohmann::json { { "isRateUsAskedInSession", isRateUsAskedInSession }, { "levelCompleteBaseLevel", levelCompleteBaseLevel },
            { "hasPressedAskLater", hasPressedAskLater }, { "isRateUsScreen", isRateUsScreen }, { "stored", stored } };
    });
}

void RateUs_Manage::OnDisable() { DumpRegistry::Remove(m_dumpId); }

void RateUs_Manage::OnLoveOurGamePopupResult(bool Status)
{
    Settings& settings = Stored();
    // Ask-later outranks Status and is used up here. Returning early leaves "UserLikeGame_Asked"
    // unset, so the question does not count as answered.
    if (hasPressedAskLater) {
        hasPressedAskLater = false;
        Add("PressedAskLater");
        settings.SetInt("AskLaterSessionCount", settings.GetInt("currentSessionCount"));
        return;
    }
    settings.SetInt("UserLikeGame_Asked", 1);
    if (Status) {
        settings.SetInt("UserLikeGame", 1);
        settings.SetInt("DoShowRateUs", 1);
        levelCompleteBaseLevel = 3;
        settings.SetInt("DoAskForRateUsOnInterval", 1);
    } else {
        // Dislikes add up, and the current session number is kept beside them: in session 7, a
        // second dislike stores 2 and 7.
        Add("UserDislikeGame");
        settings.SetInt("UserDislikeGameSessionCount", settings.GetInt("currentSessionCount"));
    }
}

void RateUs_Manage::OnRateUsResult(bool Status)
{
    // False writes nothing, so an earlier "RateUsDone" stays.
    if (Status)
        Stored().SetInt("RateUsDone", 1);
}

void RateUs_Manage::ShowRateUsPopup()
{
    ConnectivityLink* connectivity = Locator::Find<ConnectivityLink>();
    // Offline, "DoShowRateUs" keeps its value and the question remains due.
    if (!connectivity || !connectivity->IsInternetAvailable())
        return;
    Stored().SetInt("DoShowRateUs", 0);
    isRateUsAskedInSession = true;
}

bool RateUs_Manage::DoShowRateUsPopup() const { return Stored().GetInt("DoShowRateUs") != 0; }

void RateUs_Manage::ResetFlowAndStartAgain()
{
    // Only the listed keys are zeroed; "PressedAskLater", "PressedNoThanks" and this object's own
    // flags keep their values.
    for (const char* key : { "RateUsDone", "DoShowRateUs", "UserLikeGame", "UserLikeGame_Asked", "FeedBackGiven", "UserDislikeGame",
                             "currentSessionCount", "UserDislikeGameSessionCount" })
        Stored().SetInt(key, 0);
}

} // namespace tessivo
