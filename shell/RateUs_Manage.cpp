#include "shell/RateUs_Manage.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "platform/driver/DumpRegistry.h"
#include "services/links/ConnectivityLink.h"

namespace tessivo {

namespace {
Settings& Stored() { return Locator::Get<Settings>(); }
void Add(const SettingKey<int>& key) { Stored().Set(key, Stored().Get(key) + 1); }
} // namespace

void RateUs_Manage::ShowInDump()
{
    if (m_dumpId || Locator::Find<RateUs_Manage>() != this)
        return; // shown already, or a second copy on its way out
    m_dumpId = DumpRegistry::Add("RateUs", [this] {
        nlohmann::json stored;
        for (const SettingKey<int>* key : { &setting::RateUsDone, &setting::UserLikeGameAsked, &setting::UserLikeGame, &setting::DoShowRateUs, &setting::DoAskForRateUsOnInterval, &setting::UserDislikeGame,
                                 &setting::PressedAskLater, &setting::PressedNoThanks, &setting::LikeTheGameClickedYes })
            stored[key->name] = Stored().Get(*key);
        return nlohmann::json { { "isRateUsAskedInSession", isRateUsAskedInSession }, { "levelCompleteBaseLevel", levelCompleteBaseLevel },
            { "hasPressedAskLater", hasPressedAskLater }, { "isRateUsScreen", isRateUsScreen }, { "stored", stored } };
    });
}

void RateUs_Manage::OnDisable()
{
    DumpRegistry::Remove(m_dumpId);
    m_dumpId = 0;
}

void RateUs_Manage::OnLoveOurGamePopupResult(bool Status)
{
    Settings& settings = Stored();
    if (hasPressedAskLater) {
        hasPressedAskLater = false;
        Add(setting::PressedAskLater);
        settings.Set(setting::AskLaterSessionCount, settings.Get(setting::CurrentSessionCount));
        return;
    }
    settings.Set(setting::UserLikeGameAsked, 1);
    if (Status) {
        settings.Set(setting::UserLikeGame, 1);
        settings.Set(setting::DoShowRateUs, 1);
        levelCompleteBaseLevel = 3;
        settings.Set(setting::DoAskForRateUsOnInterval, 1);
    } else {
        Add(setting::UserDislikeGame);
        settings.Set(setting::UserDislikeGameSessionCount, settings.Get(setting::CurrentSessionCount));
    }
}

void RateUs_Manage::OnRateUsResult(bool Status)
{
    if (Status)
        Stored().Set(setting::RateUsDone, 1);
}

void RateUs_Manage::ShowRateUsPopup()
{
    ConnectivityLink* connectivity = Locator::Find<ConnectivityLink>();
    if (!connectivity || !connectivity->IsInternetAvailable())
        return;
    Stored().Set(setting::DoShowRateUs, 0);
    isRateUsAskedInSession = true;
}

bool RateUs_Manage::DoShowRateUsPopup() const { return Stored().Get(setting::DoShowRateUs) != 0; }

void RateUs_Manage::ResetFlowAndStartAgain()
{
    for (const SettingKey<int>* key : { &setting::RateUsDone, &setting::DoShowRateUs, &setting::UserLikeGame, &setting::UserLikeGameAsked, &setting::FeedBackGiven, &setting::UserDislikeGame,
                             &setting::CurrentSessionCount, &setting::UserDislikeGameSessionCount })
        Stored().Set(*key, 0);
}

} // namespace tessivo
