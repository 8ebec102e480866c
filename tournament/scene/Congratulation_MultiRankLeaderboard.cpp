/*
 * Presents the result when both boards ranked and pays the sum of their rewards once. OnEnable
 * turns up to two ranking entries into BoardReward copies in m_boards and adds them to the totals.
 * ShowRows prints the reward per board, Intro slides the panels in and sends coins flying, and
 * AddReward credits, starts the coin counter and closes the tournament. A completed video goes
 * through AddReward a second time with three times the sum. The counter derives its start value
 * from the balance, so crediting has to come before it.
 */
#include "tournament/scene/Congratulation_MultiRankLeaderboard.h"

#include "ads/RewardedAdListener.h"
#include "core/Locator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "profile/UserProfile.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"

namespace tessivo {

Congratulation_MultiRankLeaderboard::Congratulation_MultiRankLeaderboard()
{
    ShareAndVideoActions();
    Action("OnAddCoinButton", [] { StackManager::OpenShopScreen(); });
    ReportState([this] { return DumpState(); });
}

const PropertyTable& Congratulation_MultiRankLeaderboard::Properties()
{
    using P = PropertyOf<Congratulation_MultiRankLeaderboard>;
    using C = Congratulation_MultiRankLeaderboard;
    static const PropertyTable table {
        P::Path("MiddleContant", &C::MiddleContant), P::Path("RewardWatchVideo", &C::RewardWatchVideo), P::Path("ShareBtn", &C::ShareBtn),
        P::Path("coinContainer", &C::coinContainer), P::Path("coinText", &C::coinText), P::Path("close_btn", &C::close_btn),
        P::Path("addCoin_btn", &C::addCoin_btn), P::Field("CoinCollectSound", &C::CoinCollectSound),
    };
    return table;
}

void Congratulation_MultiRankLeaderboard::OnEnable()
{
    if (!Claim())
        return; // a second screen of the same result: no buttons, no dump
    ScreenBase::OnEnable();
    Block(1);
    m_connections.Add(RewardedAdListener::OnAdVideoCompleted, [this](AdPlacement p) { AdMobAds_OnAdVideoCompleted(p); });
    m_connections.Add(RewardedAdListener::OnAdVideoFailed, [](AdPlacement) {});

    LeaderboardSource* source = Locator::Find<LeaderboardSource>();
    const LeaderboardView view = source ? source->View() : LeaderboardView {};
    GameObject* middle = MiddleContant.Get(Owner());
    // At most two entries are used. Without a source or a middle container the loop does not run,
    // the totals stay 0 and the rest of the method still goes through.
    for (std::size_t i = 0; source && middle && i < view.ranking.size() && i < 2; ++i) {
        const BoardReward board = RewardOf(*source, view.ranking[i]);
        // The panels are named after the mode, so the mode string finds the right one. An entry
        // without a panel is left out altogether: it is neither shown nor added to the totals.
        GameObject* panel = middle->Find(board.mode);
        if (!panel)
            continue;
        m_boards.push_back(board);
        Show(panel, true);
        GameObject* badge = panel->Find("RankContainer/img_Rank");
        const int r = board.rank;
        // Ranks 1 to 3 use the first three badges. Rank 5 falls to index 3, the shared badge, and
        // has its number written next to it.
        SetSprite(badge, RankBadge[r >= 1 && r <= 3 ? r - 1 : 3]);
        if (badge) {
            SetText(badge->Find("txt_RankNo"), std::to_string(r));
            Show(badge->Find("txt_RankNo"), r > 3);
            Show(badge->Find("txt_Rank"), r > 3);
        }
        // Coins of both boards are added up, powers are kept apart by kind. Square with 100 coins
        // and 2 powers plus hexa with 50 coins and 1 power gives 150 coins, 2 undos and 1 block
        // change.
        TotalCoin += std::max(0, board.coins);
        (board.Square() ? TotalUndoCounts : TotalBlockChangeCounts) += std::max(0, board.powers);
    }
    ShowRows(1);
    StartRoutine("Intro", Intro());
    // This comes last because it resets the tournament at the source; by now m_boards holds copies
    // of what the screen needs.
    AddReward(false);
}

// Works on the boards one by one, not on the totals, so each panel shows its own share. A row's
// visibility follows the single amount, and the factor changes just the printed number.
void Congratulation_MultiRankLeaderboard::ShowRows(int factor)
{
    GameObject* middle = MiddleContant.Get(Owner());
    for (const BoardReward& board : m_boards) {
        GameObject* panel = middle ? middle->Find(board.mode) : nullptr;
        if (!panel)
            continue;
        GameObject* coins = panel->Find("Rewards/Coin");
        Show(coins, board.coins > 0);
        SetText(coins ? coins->Find("MainContent/Text") : nullptr, std::to_string(board.coins * factor));
        GameObject* power = panel->Find(board.Square() ? "Rewards/UndoPower" : "Rewards/BlockChange");
        Show(power, board.powers > 0);
        SetText(power ? power->Find("MainContent/Text") : nullptr, std::to_string(board.powers * factor));
        // A board pays a single kind of power, so the row of the other kind is hidden.
        Show(panel->Find(board.Square() ? "Rewards/BlockChange" : "Rewards/UndoPower"), false);
    }
}

// The square panel starts to slide at 0.15 s, the hexa panel at 0.5 s and the video button grows
// at 1 s, with the share button 0.15 s behind it. A panel's coins start when its slide has
// completed.
Routine Congratulation_MultiRankLeaderboard::Intro()
{
    co_await Wait::Seconds(0.15);
    GameObject* middle = MiddleContant.Get(Owner());
    GameObject* square = middle ? middle->Find(kSquareMode) : nullptr;
    GameObject* hexa = middle ? middle->Find(kHexaMode) : nullptr;
    // Returns a Ref, empty when there is no panel, because the coin routine checks its source
    // again after every wait.
    auto coinOf = [](GameObject* panel) { return Ref<GameObject>(panel ? panel->Find("Rewards/Coin/MainContent/Image") : nullptr); };
    if (square)
        TweenTo(RectOf(*square), "anchoredPosition", Vec2 { 0, 210 }, 0.75f).SetEase(Ease::OutBack).OnComplete([this, square, coinOf] {
            // The sound belongs to the square panel's arrival; the hexa panel follows shortly
            // after without one.
            if (auto* sound = UIAudioController::Instance())
                sound->OnPlayAudioOneShot(CoinCollectSound);
            StartRoutine("CoinsSquare", CoinCollectingAnimation(coinOf(square), 0.1f));
        });
    co_await Wait::Seconds(0.35);
    if (hexa)
        TweenTo(RectOf(*hexa), "anchoredPosition", Vec2 { 0, 0 }, 0.75f).SetEase(Ease::OutBack).OnComplete([this, hexa, coinOf] {
            StartRoutine("CoinsHexa", CoinCollectingAnimation(coinOf(hexa), 0.1f));
        });
    co_await Wait::Seconds(0.5);
    if (GameObject* video = RewardWatchVideo.Get(Owner()))
        TweenTo(RectOf(*video), "scale", Vec3 { 1, 1, 1 }, 0.35f).SetEase(Ease::OutBack);
    if (GameObject* share = ShareBtn.Get(Owner()))
        TweenTo(RectOf(*share), "scale", Vec3 { 1, 1, 1 }, 0.35f).SetEase(Ease::OutBack).SetDelay(0.15f);
}

void Congratulation_MultiRankLeaderboard::AddReward(bool isDouble)
{
    // Despite the parameter's name the video pays three times the sum, added to what the opening
    // already credited.
    const int k = isDouble ? 3 : 1;
    if (isDouble) {
        Credit(k * TotalCoin, k * TotalUndoCounts, k * TotalBlockChangeCounts);
        if (auto* sound = UIAudioController::Instance())
            sound->OnPlayAudioOneShot(CoinCollectSound);
        GameObject* middle = MiddleContant.Get(Owner());
        // Coins fly just from panels that are active, the hexa ones 0.15 s after the square ones.
        // The mode is part of the routine's name, which keeps the two apart.
        for (auto [mode, delay] : { std::pair { kSquareMode, 0.5f }, { kHexaMode, 0.65f } })
            if (GameObject* panel = middle ? middle->Find(mode) : nullptr; panel && panel->ActiveSelf())
                StartRoutine(std::string("Coins") + mode, CoinCollectingAnimation(panel->Find("Rewards/Coin/MainContent/Image"), delay));
    } else {
        // The opening pass uses CreditOnce, while the video pass above uses Credit, since it has
        // to pay in addition to a reward already given.
        CreditOnce(TotalCoin, TotalUndoCounts, TotalBlockChangeCounts);
    }
    // Started after the credit because the counter takes the new balance as its end value. The
    // pause is long at opening, when the panels are still sliding in, and short after a video.
    StartRoutine("IncrementCoinEffect", IncrementCoinEffect(isDouble ? 0.15f : 1.f));
    // The tournament is reset and claimed in the opening pass alone. The video pass pays the same
    // result again and must not touch a tournament that may have been joined since.
    if (!isDouble)
        if (LeaderboardSource* source = Locator::Find<LeaderboardSource>()) {
            source->ResetTournamentdata();
            source->ClaimRewardUpdate();
        }
}

// Counts the coin text up to the balance, which already includes the reward. With a balance of
// 1150 and 150 counted it starts at 1000 and the step is 150 / 8 = 18. Eight steps reach 1144, a
// ninth would pass 1150, so the loop ends and the last line writes 1150.
Routine Congratulation_MultiRankLeaderboard::IncrementCoinEffect(float pause)
{
    co_await Wait::Seconds(0.15);
    const UserProfile* profile = UserProfile::Instance();
    const int balance = profile ? profile->GetTotalCoin() : 0;
    // After a video the amount just credited is three times the sum, so the start value lies that
    // much below the balance. This relies on videoPaid being set before AddReward(true) runs.
    const int counted = videoPaid ? 3 * TotalCoin : TotalCoin;
    curValue = balance - counted;
    if (Text* t = coinText.Get(Owner()))
        t->SetText(std::to_string(curValue));
    co_await Wait::Seconds(pause);
    // The minimum keeps the step at 1 or more for small rewards: 5 coins give 5 / 5 = 1. For
    // nothing to count the step is 0, which avoids a division by zero and keeps the loop from
    // running.
    const int step = counted > 0 ? counted / std::min(counted, 8) : 0;
    co_await Wait::Seconds(0.5);
    for (int done = 0; step > 0 && done < counted && curValue + step < balance; done += step) {
        curValue += step;
        if (Text* t = coinText.Get(Owner()))
            t->SetText(std::to_string(curValue));
        // The wait shrinks as the reward grows, so larger rewards do not count noticeably longer.
        // For 150 coins it is 0.005 s per step.
        co_await Wait::Seconds(0.75 / counted);
    }
    // The division above drops remainders, so the exact balance is written at the end in any case.
    if (Text* t = coinText.Get(Owner()))
        t->SetText(std::to_string(balance));
}

// Sends nine copies of the counter's icon from the reward to the counter. They leave 0.02 s apart
// and fly for 0.35 s, so the last one arrives about 0.5 s after the first left.
Routine Congratulation_MultiRankLeaderboard::CoinCollectingAnimation(Ref<GameObject> from, float delay)
{
    co_await Wait::Seconds(delay);
    GameObject* target = coinContainer.Get(Owner());
    GameObject* icon = target ? target->Find("Icon") : nullptr;
    // The source is looked up again before each coin because its panel may be gone after a wait;
    // the routine then ends early. A missing icon means no coins at all.
    for (int i = 0; i < 9 && icon && from.Get(); ++i) {
        GameObject* source = from.Get();
        GameObject* coin = GetScene().Instantiate(*icon, source->Parent(), "FlyingCoin");
        coin->SetActive(true);
        RectOf(*coin).SetLocalScale({ 1, 1, 1 });
        RectOf(*coin).SetWorldPosition(RectOf(*source).WorldPosition());
        // Start and end are fixed when the coin is made, so a coin in flight does not follow a
        // panel that moves.
        const Vec2 start = RectOf(*source).WorldPosition(), end = RectOf(*icon).WorldPosition();
        Ref<GameObject> ref(coin);
        TweenFromTo(0, 1, 0.35f, [ref, start, end](float t) {
            if (GameObject* c = ref.Get())
                RectOf(*c).SetWorldPosition(start + (end - start) * t);
        }).OnComplete([ref] {
            // The coin is a clone made for this flight, so it is destroyed on arrival; otherwise
            // nine more would pile up with every run.
            if (GameObject* c = ref.Get())
                c->Destroy();
        });
        co_await Wait::Seconds(0.02);
    }
}

void Congratulation_MultiRankLeaderboard::AdMobAds_OnAdVideoCompleted(AdPlacement placement)
{
    if (placement != AdPlacement::LeaderboardReward || videoPaid || duplicate)
        return;
    // Set at once, while the payment waits for the callback below. A second event in that half
    // second is turned away, and the counter finds the flag set when AddReward(true) starts it.
    videoPaid = true;
    Block(2);
    Invoke("OnVideoAdCompleted", 0.5, [this] {
        Show(RewardWatchVideo.Get(Owner()), false);
        AddReward(true);
        ShowRows(3);
    });
}

void Congratulation_MultiRankLeaderboard::OnDisable()
{
    // Runs for a screen whose Claim failed as well, since OnDisable does not ask for the outcome.
    ScreenBase::OnDisable();
    Release();
}

nlohmann::json Congratulation_MultiRankLeaderboard::DumpState() const
{
    auto* self = const_cast<Congratulation_MultiRankLeaderboard*>(this);
    nlohmann::json boards = nlohmann::json::array();
    GameObject* middle = self->MiddleContant.Get(Owner());
    // The values listed per board are the single rewards, before any tripling.
    for (const BoardReward& b : m_boards) {
        GameObject* panel = middle ? middle->Find(b.mode) : nullptr;
        boards.push_back({ { "board", b.mode }, { "rank", b.rank }, { "coins", b.coins }, { "powers", b.powers },
                           { "badge", SpriteOf(panel ? panel->Find("RankContainer/img_Rank") : nullptr) } });
    }
    nlohmann::json buttons = nlohmann::json::array();
    for (auto [link, action] : { std::pair { &self->close_btn, "close" }, { &self->ShareBtn, "share" }, { &self->RewardWatchVideo, "video" },
                                 { &self->addCoin_btn, "coinShop" } })
        if (Shown(link->Get(Owner())))
            buttons.push_back(action);
    // This is the text on display, so while the counter is running it is a value in between and
    // not the balance.
    const Text* coins = self->coinText.Get(Owner());
    return { { "boards", boards },
             { "credited", credited ? nlohmann::json { { "coins", TotalCoin }, { "rotate", TotalUndoCounts }, { "bomb", TotalBlockChangeCounts } }
                                    : nlohmann::json(nullptr) },
             { "videoPaid", videoPaid },
             { "coinText", coins ? coins->GetText() : "" },
             { "buttons", buttons } };
}

} // namespace tessivo
