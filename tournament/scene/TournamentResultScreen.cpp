/*
 * Keeps the rules that paying result screens share: one claimed screen at a time, and one payment
 * for each stored reward flag. A derived screen calls Claim on opening, goes on only if that
 * returns true, pays through CreditOnce and calls Release on closing. The count of open screens is
 * static, so it covers all derived types together. The remaining helpers accept missing objects,
 * components and services.
 */
#include "tournament/scene/TournamentResultScreen.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"
#include "profile/UserProfile.h"
#include "services/NativeShareController.h"
#include "shell/ButtonPair.h"
#include "shell/InputController.h"
#include "shell/RewardedVideoAsk.h"
#include "shell/StackManager.h"

namespace tessivo {

BoardReward RewardOf(const LeaderboardSource& source, const LeaderboardView::Rank& rank)
{
    const LeaderboardView::Reward r = source.RewardFor(rank.Modename, rank.Rank);
    BoardReward b { rank.Modename, rank.Rank, r.CoinValue, 0 };
    // With an UndoCount of 2 and a BlockChangeCount of 5, the square board gets 2 powers and the
    // other board 5.
    b.powers = b.Square() ? r.UndoCount : r.BlockChangeCount;
    return b;
}

// The result screens' shared rules

TournamentResultScreen::TournamentResultScreen()
{
    Action("OnCloseButton", [] { ButtonPair::CloseTop(); });
}

void TournamentResultScreen::ShareAndVideoActions()
{
    Action("OnShareButton", [] { ShareReward(); });
    // The flag is read at the press, not when the action is registered, so a video that has paid
    // in the meantime stops further requests.
    Action("OnVideoDoubleButton", [this] {
        if (!videoPaid)
            AskForRewardedVideo(AdPlacement::LeaderboardReward);
    });
}

bool TournamentResultScreen::Claim()
{
    if (s_open > 0) {
        // Marks this screen before it closes, so later code can tell that it has no reward of its
        // own.
        duplicate = true;
        Log::Warning("tournament: a result screen is open already; ", Owner().Name(), " closes unpaid");
        CloseDuplicate();
        return false;
    }
    ++s_open;
    m_counted = true;
    return true;
}

void TournamentResultScreen::Release()
{
    // A duplicate was not counted, so its closing must leave the count of the screen that still
    // holds the slot alone.
    if (m_counted)
        --s_open;
    m_counted = false;
}

void TournamentResultScreen::CloseDuplicate()
{
    Ref<GameObject> self(&Owner());
    // The stack is checked when the call runs: if another screen is on top by then, going back
    // would close the wrong one.
    Invoke("CloseDuplicate", 0, [self] {
        StackManager* stack = StackManager::Instance();
        if (stack && self.Get() && stack->PeekScreen() == self.Get())
            stack->OnBackButtonPressed(true);
    });
}

// Amounts are coins, rotate powers, bombs, in that order; all three are plain ints, so a swap
// compiles silently.
void TournamentResultScreen::CreditOnce(int coins, int rotate, int bomb)
{
    // The flag goes first: whatever runs next finds nothing left to pay.
    if (Stored().Get(setting::IsRewardAvailabe) != 1) {
        Log::Info("tournament: the reward was taken already; ", Owner().Name(), " pays nothing");
        return;
    }
    Stored().Set(setting::IsRewardAvailabe, 0);
    Credit(coins, rotate, bomb);
    credited = true;
}

void TournamentResultScreen::Credit(int coins, int rotate, int bomb) const
{
    UserProfile* profile = UserProfile::Instance();
    if (!profile)
        return;
    if (bomb > 0)
        profile->UpdatePowerCount(GameDataType::BombPower, bomb);
    if (rotate > 0)
        profile->UpdatePowerCount(GameDataType::RotatePower, rotate);
    if (coins > 0)
        profile->UpdateTotalCoin(coins, CoinType::freeCoins, false);
}

Settings& TournamentResultScreen::Stored() { return Locator::Get<Settings>(); }

void TournamentResultScreen::Show(GameObject* o, bool shown)
{
    if (o)
        o->SetActive(shown);
}

bool TournamentResultScreen::Shown(const GameObject* o) { return o && o->ActiveInHierarchy(); }

void TournamentResultScreen::SetText(GameObject* o, const std::string& text)
{
    if (o)
        if (auto* t = o->GetComponent<Text>())
            t->SetText(text);
}

void TournamentResultScreen::SetSprite(GameObject* o, const std::string& sprite)
{
    if (o)
        if (auto* image = o->GetComponent<Image>())
            image->SetSprite(sprite);
}

std::string TournamentResultScreen::SpriteOf(const GameObject* o)
{
    const Image* image = o ? o->GetComponent<Image>() : nullptr;
    return image ? image->Sprite() : "";
}

void TournamentResultScreen::Block(float seconds)
{
    if (auto* gate = InputController::Instance())
        gate->DisableInputForDelay(seconds);
}

void TournamentResultScreen::ShareReward()
{
    // An empty localized text means there is nothing to share, and the share sheet isn't opened.
    const std::string message = LocalizationExtention::GetTextFromID("txtShare_RewardShare");
    if (message.empty())
        return;
    if (auto* share = Locator::Find<NativeShareController>())
        share->ShareWithImage(message);
    else
        NativeShareController::Fallback().ShareWithImage(message);
}

} // namespace tessivo
