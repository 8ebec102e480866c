/*
 * Drives the screens that end a tournament: one board's reward, two boards' rewards together, the
 * notice without a reward, and a popup with league information. A paying screen claims the single
 * open slot, turns ranking entries into amounts, credits them and then resets the tournament data
 * those amounts came from. Animations run beside this in routines and don't decide what is paid. A
 * watched video comes back as a broadcast event, which each paying screen filters by placement
 * before crediting three times its totals. Disabling a result screen drops its connections and
 * gives the slot back.
 */
#include "tournament/scene/TournamentResults.h"

#include "ads/RewardedAdListener.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"
#include "platform/driver/DumpRegistry.h"
#include "profile/UserProfile.h"
#include "services/NativeShareController.h"
#include "shell/ButtonPair.h"
#include "shell/InputController.h"
#include "shell/OrientationDetector.h"
#include "shell/RewardedVideoAsk.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"
#include "shell/layout/UIPopup.h"

namespace tessivo {

namespace {
Settings& Stored() { return Locator::Get<Settings>(); }

// Like the text and sprite setters below, it skips a null object, so callers can pass the result
// of a Find straight in.
void Show(GameObject* o, bool shown)
{
    if (o)
        o->SetActive(shown);
}
bool Shown(const GameObject* o) { return o && o->ActiveInHierarchy(); }
void SetText(GameObject* o, const std::string& text)
{
    if (o)
        if (auto* t = o->GetComponent<Text>())
            t->SetText(text);
}
void SetSprite(GameObject* o, const std::string& sprite)
{
    if (o)
        if (auto* image = o->GetComponent<Image>())
            image->SetSprite(sprite);
}
// An object without an image yields an empty string, which lets the state dumps report a badge
// without checking for it first.
std::string SpriteOf(const GameObject* o)
{
    const Image* image = o ? o->GetComponent<Image>() : nullptr;
    return image ? image->Sprite() : "";
}
// Connects a press only if the link resolves to an object with a Button; otherwise that action is
// left out. The subscription belongs to the connections passed in, so clearing those ends it.
void Tap(Connections& connections, Link<GameObject>& link, const GameObject& owner, std::function<void()> pressed)
{
    if (GameObject* o = link.Get(owner))
        if (auto* b = o->GetComponent<Button>())
            connections.Add(b->OnClick, std::move(pressed));
}
void Block(float seconds)
{
    if (auto* gate = InputController::Instance())
        gate->DisableInputForDelay(seconds);
}
bool Portrait()
{
    // Without a detector the layout counts as portrait.
    const OrientationDetector* detector = OrientationDetector::Instance();
    return !detector || detector->currentOrientation == ScreenOrientation::Portrait;
}
// Scales an object in and then lets its per-orientation scale take over.
void ScaleIn(Component& owner, GameObject* o, float to, float duration, float delay, bool thenPopup = false)
{
    if (!o)
        return;
    // The object may be gone when the tween ends, so the callback holds a Ref and asks it again
    // instead of keeping the raw pointer.
    Ref<GameObject> ref(o);
    owner.TweenTo(RectOf(*o), "scale", Vec3 { to, to, 1 }, duration).SetDelay(delay).OnComplete([ref, thenPopup] {
        if (GameObject* done = ref.Get(); done && thenPopup)
            if (auto* popup = done->GetComponent<UIPopup>())
                popup->SetEnabled(true);
    });
}
std::string Share()
{
    return LocalizationExtention::GetTextFromID("txtShare_RewardShare");
}
void ShareReward()
{
    const std::string message = Share();
    if (message.empty())
        return;
    // The registered controller is preferred; the fallback takes the same message when none is
    // registered.
    if (auto* share = Locator::Find<NativeShareController>())
        share->ShareWithImage(message);
    else
        NativeShareController::Fallback().ShareWithImage(message);
}
} // namespace

// The mode travels with the amounts because it decides what powers means: callers ask Square()
// before adding it to the rotate or the bomb total.
BoardReward RewardOf(const LeaderboardSource& source, const LeaderboardView::Rank& rank)
{
    const LeaderboardView::Reward r = source.RewardFor(rank.Modename, rank.Rank);
    BoardReward b { rank.Modename, rank.Rank, r.CoinValue, 0 };
    b.powers = b.Square() ? r.UndoCount : r.BlockChangeCount;
    return b;
}

// The result screens' shared rules

bool TournamentResultScreen::Claim()
{
    // Say screen A is open and the count is 1. Screen B finds 1, becomes a duplicate and leaves
    // the count alone; when A is released it drops to 0 and the next screen may claim.
    if (s_open > 0) {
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
    if (m_counted)
        --s_open;
    // Makes a repeated Release harmless: the second call finds false and doesn't lower the count
    // again.
    m_counted = false;
}

void TournamentResultScreen::CloseDuplicate()
{
    Ref<GameObject> self(&Owner());
    Invoke("CloseDuplicate", 0, [self] {
        StackManager* stack = StackManager::Instance();
        // Going back acts on the top of the stack, so it is done only while this very object is
        // there.
        if (stack && self.Get() && stack->PeekScreen() == self.Get())
            stack->OnBackButtonPressed(true);
    });
}

void TournamentResultScreen::CreditOnce(int coins, int rotate, int bomb)
{
    // The flag goes first: whatever runs next finds nothing left to pay.
    if (Stored().Get(setting::IsRewardAvailabe) != 1) {
        Log::Info("tournament: the reward was taken already; ", Owner().Name(), " pays nothing");
        return;
    }
    Stored().Set(setting::IsRewardAvailabe, 0);
    Credit(coins, rotate, bomb);
    // Set only on the path that pays, so the state dumps can tell a credited reward from one that
    // had been taken before.
    credited = true;
}

// Adds to the profile without looking at the stored flag, so each caller needs its own guard
// against paying twice: CreditOnce has the flag, the video handlers have videoPaid.
void TournamentResultScreen::Credit(int coins, int rotate, int bomb) const
{
    UserProfile* profile = UserProfile::Instance();
    if (!profile)
        return;
    // Each amount is tested by itself, so a board that pays coins alone leaves both power counts
    // untouched.
    if (bomb > 0)
        profile->UpdatePowerCount(GameDataType::BombPower, bomb);
    if (rotate > 0)
        profile->UpdatePowerCount(GameDataType::RotatePower, rotate);
    if (coins > 0)
        profile->UpdateTotalCoin(coins, CoinType::freeCoins, false);
}

// One board

const PropertyTable& Congratulation_Leaderboard::Properties()
{
    using P = PropertyOf<Congratulation_Leaderboard>;
    using C = Congratulation_Leaderboard;
    static const PropertyTable table {
        P::Path("ModeName", &C::ModeName), P::Path("ModeImage", &C::ModeImage), P::Path("RankBadge", &C::RankBadge),
        P::Path("middle_RewardContainer", &C::middle_RewardContainer), P::Path("giftParent", &C::giftParent),
        P::Path("BadgeObject", &C::BadgeObject), P::Path("Congratulation", &C::Congratulation), P::Path("WellDone", &C::WellDone),
        P::Path("raysObject", &C::raysObject), P::Path("modeTypeParent", &C::modeTypeParent), P::Path("share_btn", &C::share_btn),
        P::Path("freeCoin_btn", &C::freeCoin_btn), P::Path("close_btn", &C::close_btn),
        P::PathList("powerInGift", &C::PowerInGift), P::PathList("orignalPower", &C::OrignalPowers),
    };
    return table;
}

// Opens the screen for the first entry of the ranking. The order matters: claim, connect, read the
// view, fill the labels, credit, and reset the source last.
void Congratulation_Leaderboard::OnEnable()
{
    // A duplicate leaves here, before it has any connection, so it can't answer a button or a
    // video event.
    if (!Claim())
        return;
    Block(5);
    m_connections.Clear();
    m_connections.Add(RewardedAdListener::OnAdVideoCompleted, [this](AdPlacement p) { AdMobAds_OnAdVideoCompleted(p); });
    // A failed video changes nothing: videoPaid stays false and the button can ask again.
    m_connections.Add(RewardedAdListener::OnAdVideoFailed, [](AdPlacement) {});
    Tap(m_connections, close_btn, Owner(), [this] { OnCloseButtonPressed(); });
    Tap(m_connections, share_btn, Owner(), [this] { OnShareButtonPressed(); });
    Tap(m_connections, freeCoin_btn, Owner(), [this] { OnVideoDoubleButtonPressed(); });
    m_dumpId = DumpRegistry::Add(kName, [this] { return DumpState(); });

    LeaderboardSource* source = Locator::Find<LeaderboardSource>();
    // Held by value, so the reset at the end of this method doesn't change the entry being worked
    // on.
    const LeaderboardView view = source ? source->View() : LeaderboardView {};
    // Must be set before the routine starts, because RewardAnimation picks the gift box from it
    // ahead of its first wait. An empty ranking gives 0, which selects the fourth box.
    currentRank = view.ranking.empty() ? 0 : view.ranking.front().Rank;
    StartRoutine("RewardAnimation", RewardAnimation());
    // With nothing to pay, the method stops before CreditOnce and the stored reward flag keeps its
    // value.
    if (!source || view.ranking.empty())
        return;
    const BoardReward board = RewardOf(*source, view.ranking.front());
    m_mode = board.mode;
    LocalizationExtention::setTextWithID(ModeName.Get(Owner()), board.Square() ? "txtClassicCaps" : "txtClassicFunCaps");
    SetSprite(ModeImage.Get(Owner()), ModeSymbol[board.Square() ? 0 : 1]);
    // Negative amounts become 0, which hides their rows and credits nothing. The powers go into
    // one of two totals by board, so the other total isn't written here.
    TotalCoin = std::max(0, board.coins);
    (board.Square() ? TotalUndoCounts : TotalBlockChange) = std::max(0, board.powers);
    ShowRows(1);
    GameObject* badge = RankBadge.Get(Owner());
    const int r = board.rank;
    // Ranks 1, 2 and 3 use entries 0, 1 and 2; any other rank, such as 7 or 0, uses entry 3.
    SetSprite(badge, BadgeArray[r >= 1 && r <= 3 ? r - 1 : 3]);
    if (badge) {
        // The badges for the first three places show no number, so both rank texts appear from
        // rank 4 on.
        Show(badge->Find("txt_Rank"), r > 3);
        Show(badge->Find("txt_RankNo"), r > 3);
        SetText(badge->Find("txt_RankNo"), std::to_string(r));
    }
    // Credited before the source is reset. If the stored flag shows the reward as taken, this pays
    // nothing, yet the amounts stay on the rows and the reset still follows.
    CreditOnce(TotalCoin, TotalUndoCounts, TotalBlockChange);
    source->ResetTournamentdata();
    source->ClaimRewardUpdate();
}

// Writes each amount times the factor to its row and to the matching icon in the gift. The totals
// themselves stay as they were: 50 coins read "50" with factor 1 and "150" with factor 3.
void Congratulation_Leaderboard::ShowRows(int factor)
{
    GameObject* rows = middle_RewardContainer.Get(Owner());
    if (!rows)
        return;
    // The icon numbers index PowerInGift, so this order of coins, bombs and rotate powers has to
    // match that list and the amounts array in RewardAnimation.
    const struct {
        const char* row;
        int amount;
        std::size_t icon;
    } all[] = { { "Coin", TotalCoin, 0 }, { "BlockChange", TotalBlockChange, 1 }, { "UndoPower", TotalUndoCounts, 2 } };
    for (const auto& r : all) {
        GameObject* row = rows->Find(r.row);
        // Visibility follows the plain amount, so a reward of 0 stays hidden whatever the factor
        // is.
        Show(row, r.amount > 0);
        if (r.amount <= 0)
            continue;
        SetText(row ? row->Find("MainContent/Text") : nullptr, std::to_string(r.amount * factor));
        if (r.icon < PowerInGift.size())
            if (GameObject* icon = PowerInGift[r.icon].Get(Owner()))
                SetText(icon->Find("hint_value"), std::to_string(r.amount * factor));
    }
}

// Plays the opening of the gift. Titles and buttons scale in on their own delays, the box appears
// after one second, and half a second later the paid rewards fly from it to their rows. It reads
// the totals but credits nothing.
Routine Congratulation_Leaderboard::RewardAnimation()
{
    const int r = currentRank;
    // Same choice as for the badge: ranks 1 to 3 have a box of their own and every other rank
    // shares the fourth.
    const std::size_t box = r >= 1 && r <= 3 ? static_cast<std::size_t>(r - 1) : 3;
    if (GameObject* gift = giftParent.Get(Owner())) {
        SetSprite(gift->Find("box_parent/box-bottom"), giftBox_Bottom[box]);
        SetSprite(gift->Find("box_parent/box-cap"), giftBox_Top[box]);
    }
    // The titles and decorations come in while the box waits.
    ScaleIn(*this, modeTypeParent.Get(Owner()), 1, 0.3f, 0.1f);
    ScaleIn(*this, raysObject.Get(Owner()), 1, 0.3f, 0.2f);
    // The end scale depends on the orientation at this moment, 1 in portrait and 0.8 in landscape;
    // from the end of the tween on, the popup component looks after it.
    ScaleIn(*this, BadgeObject.Get(Owner()), Portrait() ? 1 : 0.8f, 0.3f, 0.3f, true);
    ScaleIn(*this, Congratulation.Get(Owner()), Portrait() ? 1 : 0.9f, 0.3f, 2.4f, true);
    ScaleIn(*this, WellDone.Get(Owner()), Portrait() ? 1 : 0.9f, 0.3f, 2.4f, true);
    ScaleIn(*this, share_btn.Get(Owner()), 1, 0.3f, 2.4f);
    ScaleIn(*this, freeCoin_btn.Get(Owner()), 1, 0.3f, 2.4f);
    co_await Wait::Seconds(1);
    Show(giftParent.Get(Owner()), true);
    // Read after the wait, not at the top: OnEnable starts this routine before it has filled the
    // totals. The order is that of PowerInGift.
    const int amounts[] = { TotalCoin, TotalBlockChange, TotalUndoCounts };
    for (std::size_t k = 0; k < PowerInGift.size() && k < 3; ++k)
        Show(PowerInGift[k].Get(Owner()), amounts[k] > 0);
    co_await Wait::Seconds(0.5);
    // Each reward rises out of the box and settles on its row.
    for (std::size_t k = 0; k < PowerInGift.size() && k < OrignalPowers.size() && k < 3; ++k) {
        GameObject* icon = PowerInGift[k].Get(Owner());
        GameObject* target = OrignalPowers[k].Get(Owner());
        // A missing icon, a missing row or an amount of 0 drops this one flight and leaves the
        // others running.
        if (!icon || !target || amounts[k] <= 0)
            continue;
        Ref<GameObject> iconRef(icon), targetRef(target);
        RectTransform& rect = RectOf(*icon);
        // Both ends are world positions because the icon and its row needn't share a parent.
        const Vec2 landing = RectOf(*target).WorldPosition();
        // The turning point lies straight above the row, 260 higher than the icon's start. From
        // (100, 200) to a row at (300, 50) it is (300, 460), and halfway through the rise the icon
        // is at (200, 330).
        const Vec2 above { landing.x, rect.WorldPosition().y + 260 };
        TweenTo(rect, "scale", Vec3 { 1, 1, 1 }, 1).SetDelay(0.3f);
        // The tween runs a plain number from 0 to 1 and the callback turns it into a position. The
        // start is captured by value, so each step is measured from the same point and not from
        // where the icon has got to.
        TweenFromTo(0, 1, 0.8f, [iconRef, from = rect.WorldPosition(), above](float t) {
            if (GameObject* i = iconRef.Get())
                RectOf(*i).SetWorldPosition(from + (above - from) * t);
        })
            .SetDelay(0.3f)
            .OnComplete([this, iconRef, targetRef, above, landing] {
                // The drop is created only when the rise has ended, and its delay of one second
                // holds the icon at the top. With 0.3 delay, 0.8 rise, 1 pause and 0.5 drop, it
                // lands after about 2.6 seconds.
                TweenFromTo(0, 1, 0.5f, [iconRef, above, landing](float t) {
                    if (GameObject* i = iconRef.Get())
                        RectOf(*i).SetWorldPosition(above + (landing - above) * t);
                })
                    .SetDelay(1)
                    .OnComplete([iconRef, targetRef] {
                        // Flying icon and row content change places here: the icon is hidden and
                        // the row's own content goes to full scale.
                        Show(iconRef.Get(), false);
                        if (GameObject* t = targetRef.Get())
                            if (GameObject* content = t->Find("MainContent"))
                                RectOf(*content).SetLocalScale({ 1, 1, 1 });
                    });
            });
    }
    // Both background images are faded in if present, so the right one is visible in either
    // orientation.
    if (GameObject* rows = middle_RewardContainer.Get(Owner()))
        if (GameObject* panel = rows->Parent())
            for (const char* bg : { "bg_Image_P", "bg_Image_L" })
                if (GameObject* image = panel->Find(bg))
                    if (auto* g = image->GetComponent<Image>())
                        TweenTo(*g, "alpha", 1.f, 1).SetDelay(1);
}

void Congratulation_Leaderboard::OnCloseButtonPressed()
{
    ButtonPair::Press(*this, "OnCloseButton", [] {
        if (StackManager* stack = StackManager::Instance())
            stack->OnBackButtonPressed(true);
    }, 0.5f, ButtonPair::Sound::Close);
}

void Congratulation_Leaderboard::OnShareButtonPressed() { ButtonPair::Press(*this, "OnShareButton", [] { ShareReward(); }); }

void Congratulation_Leaderboard::OnVideoDoubleButtonPressed()
{
    // Stops a second request once the video has paid; the button itself is hidden only half a
    // second after that.
    if (videoPaid)
        return;
    ButtonPair::Press(*this, "OnVideoDoubleButton", [] { AskForRewardedVideo(AdPlacement::LeaderboardReward); });
}

// The event is broadcast to every listener, so a video watched for another placement has to be
// ignored here.
void Congratulation_Leaderboard::AdMobAds_OnAdVideoCompleted(AdPlacement placement)
{
    if (placement != AdPlacement::LeaderboardReward || videoPaid || duplicate)
        return;
    // Set before the credit, so a repeated completion event is turned away by the check above.
    videoPaid = true;
    Block(2);
    // Goes through Credit directly: the opening payment has already cleared the stored flag, and
    // CreditOnce would pay nothing. For a total of 50 coins this call adds 150.
    Credit(3 * TotalCoin, 3 * TotalUndoCounts, 3 * TotalBlockChange);
    // Only the display waits half a second; the credit is already booked.
    Invoke("OnVideoAdCompleted", 0.5, [this] {
        Show(freeCoin_btn.Get(Owner()), false);
        ShowRows(3);
    });
}

// Runs for duplicates too, and Release then leaves the count alone because they were not counted.
void Congratulation_Leaderboard::OnDisable()
{
    m_connections.Clear();
    DumpRegistry::Remove(m_dumpId);
    Release();
}

nlohmann::json Congratulation_Leaderboard::DumpState() const
{
    // The links are resolved through non-const members, so the cast lets this const method look
    // them up.
    auto* self = const_cast<Congratulation_Leaderboard*>(this);
    const GameObject* badge = self->RankBadge.Get(Owner());
    nlohmann::json buttons = nlohmann::json::array();
    for (auto [link, action] : { std::pair { &self->close_btn, "close" }, { &self->share_btn, "share" }, { &self->freeCoin_btn, "video" } })
        if (Shown(link->Get(Owner())))
            buttons.push_back(action);
    // The credited amounts are the plain totals, also after a video; videoPaid tells that the
    // tripled amounts were added. Before any payment the entry is null.
    return { { "board", m_mode },
             { "rank", currentRank },
             { "badge", SpriteOf(badge) },
             { "credited", credited ? nlohmann::json { { "coins", TotalCoin }, { "rotate", TotalUndoCounts }, { "bomb", TotalBlockChange } }
                                    : nlohmann::json(nullptr) },
             { "videoPaid", videoPaid },
             { "buttons", buttons } };
}

// Two boards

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

// Opens the screen for up to two boards, collecting each one for display and adding both into
// common totals, so that one CreditOnce pays for them together. Two calls would not work, as the
// first clears the stored flag.
void Congratulation_MultiRankLeaderboard::OnEnable()
{
    if (!Claim())
        return;
    Block(1);
    m_connections.Clear();
    m_connections.Add(RewardedAdListener::OnAdVideoCompleted, [this](AdPlacement p) { AdMobAds_OnAdVideoCompleted(p); });
    m_connections.Add(RewardedAdListener::OnAdVideoFailed, [](AdPlacement) {});
    Tap(m_connections, close_btn, Owner(), [this] { OnCloseButtonPressed(); });
    Tap(m_connections, ShareBtn, Owner(), [this] { OnShareButtonPressed(); });
    Tap(m_connections, RewardWatchVideo, Owner(), [this] { OnVideoDoubleButtonPressed(); });
    Tap(m_connections, addCoin_btn, Owner(), [this] { OnAddCoinButtonPressed(); });
    m_dumpId = DumpRegistry::Add(kName, [this] { return DumpState(); });

    LeaderboardSource* source = Locator::Find<LeaderboardSource>();
    const LeaderboardView view = source ? source->View() : LeaderboardView {};
    GameObject* middle = MiddleContant.Get(Owner());
    // Without a source or the middle container the loop doesn't run at all; entries after the
    // second are ignored.
    for (std::size_t i = 0; source && middle && i < view.ranking.size() && i < 2; ++i) {
        const BoardReward board = RewardOf(*source, view.ranking[i]);
        GameObject* panel = middle->Find(board.mode);
        // The panel is looked up by the board's mode, so panel names must equal the mode strings.
        // A board without one is skipped before it is listed or added.
        if (!panel)
            continue;
        m_boards.push_back(board);
        Show(panel, true);
        GameObject* badge = panel->Find("RankContainer/img_Rank");
        const int r = board.rank;
        SetSprite(badge, RankBadge[r >= 1 && r <= 3 ? r - 1 : 3]);
        if (badge) {
            SetText(badge->Find("txt_RankNo"), std::to_string(r));
            Show(badge->Find("txt_RankNo"), r > 3);
            Show(badge->Find("txt_Rank"), r > 3);
        }
        // Both boards' coins share one total, while powers go by kind. A square board with 30
        // coins and 2 powers and a hexagonal one with 20 and 1 give 50 coins, 2 rotate powers and
        // 1 bomb.
        TotalCoin += std::max(0, board.coins);
        (board.Square() ? TotalUndoCounts : TotalBlockChangeCounts) += std::max(0, board.powers);
    }
    ShowRows(1);
    StartRoutine("Intro", Intro());
    // Comes after the loop because it pays the finished totals and then resets the source they
    // were read from.
    AddReward(false);
}

// Works from the stored boards, not from the source, which has been reset by the time the video
// calls this with factor 3.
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
        // A board pays one kind of power, so the row of the other kind is hidden whatever the
        // amounts are.
        Show(panel->Find(board.Square() ? "Rewards/BlockChange" : "Rewards/UndoPower"), false);
    }
}

// Brings the parts in one after another: the square panel after 0.15 seconds, the hexagonal one at
// 0.5, the video button at 1 and the share button 0.15 later.
Routine Congratulation_MultiRankLeaderboard::Intro()
{
    co_await Wait::Seconds(0.15);
    GameObject* middle = MiddleContant.Get(Owner());
    GameObject* square = middle ? middle->Find(kSquareMode) : nullptr;
    GameObject* hexa = middle ? middle->Find(kHexaMode) : nullptr;
    // A missing panel or image gives an empty Ref, which ends the coin animation before its first
    // coin.
    auto coinOf = [](GameObject* panel) { return Ref<GameObject>(panel ? panel->Find("Rewards/Coin/MainContent/Image") : nullptr); };
    // The coins start when the panel has arrived, since each coin takes its start from the
    // picture's position at that time.
    if (square)
        TweenTo(RectOf(*square), "anchoredPosition", Vec2 { 0, 210 }, 0.75f).SetEase(Ease::OutBack).OnComplete([this, square, coinOf] {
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

// Pays and then animates the balance. The opening call goes through the stored flag and finishes
// the tournament; the video call credits three times the totals directly, because that flag is
// already cleared.
void Congratulation_MultiRankLeaderboard::AddReward(bool isDouble)
{
    const int k = isDouble ? 3 : 1;
    if (isDouble) {
        Credit(k * TotalCoin, k * TotalUndoCounts, k * TotalBlockChangeCounts);
        if (auto* sound = UIAudioController::Instance())
            sound->OnPlayAudioOneShot(CoinCollectSound);
        GameObject* middle = MiddleContant.Get(Owner());
        // Only panels that were switched on for a ranked board send coins, the hexagonal one 0.15
        // seconds after the square one.
        for (auto [mode, delay] : { std::pair { kSquareMode, 0.5f }, { kHexaMode, 0.65f } })
            if (GameObject* panel = middle ? middle->Find(mode) : nullptr; panel && panel->ActiveSelf())
                StartRoutine(std::string("Coins") + mode, CoinCollectingAnimation(panel->Find("Rewards/Coin/MainContent/Image"), delay));
    } else {
        CreditOnce(TotalCoin, TotalUndoCounts, TotalBlockChangeCounts);
    }
    // Has to follow the credit: the counter takes the new balance as its end and works back from
    // it. The opening pauses longer, leaving time for the panels to slide in.
    StartRoutine("IncrementCoinEffect", IncrementCoinEffect(isDouble ? 0.15f : 1.f));
    // The tournament data is reset with the opening payment alone; the video payment leaves the
    // source untouched.
    if (!isDouble)
        if (LeaderboardSource* source = Locator::Find<LeaderboardSource>()) {
            source->ResetTournamentdata();
            source->ClaimRewardUpdate();
        }
}

// Counts the coin label up to the balance already stored in the profile. It changes the text only
// and never the coins.
Routine Congratulation_MultiRankLeaderboard::IncrementCoinEffect(float pause)
{
    co_await Wait::Seconds(0.15);
    const UserProfile* profile = UserProfile::Instance();
    const int balance = profile ? profile->GetTotalCoin() : 0;
    // After a video the last credit was three times the total, so that much has to be counted.
    const int counted = videoPaid ? 3 * TotalCoin : TotalCoin;
    // Works out the balance before the credit: with 500 coins now and 100 just added, the label
    // starts at 400.
    curValue = balance - counted;
    if (Text* t = coinText.Get(Owner()))
        t->SetText(std::to_string(curValue));
    co_await Wait::Seconds(pause);
    // At most about eight visible jumps for larger amounts and steps of 1 for small ones: 100
    // coins give 100 / 8 = 12, and 5 coins give 5 / 5 = 1. The test for 0 avoids a division by
    // zero.
    const int step = counted > 0 ? counted / std::min(counted, 8) : 0;
    co_await Wait::Seconds(0.5);
    // Stops short of the balance so the label can't overshoot. From 400 to 500 in steps of 12 it
    // reaches 496 after eight steps, and 508 would be too much.
    for (int done = 0; step > 0 && done < counted && curValue + step < balance; done += step) {
        curValue += step;
        if (Text* t = coinText.Get(Owner()))
            t->SetText(std::to_string(curValue));
        co_await Wait::Seconds(0.75 / counted);
    }
    // Writes the exact balance, which covers the rest lost in the integer division, 4 coins in
    // that example, and the case where nothing was counted.
    if (Text* t = coinText.Get(Owner()))
        t->SetText(std::to_string(balance));
}

// Sends copies of the counter's coin icon from a reward picture to the counter. The copies are
// decoration; their number says nothing about the amount paid.
Routine Congratulation_MultiRankLeaderboard::CoinCollectingAnimation(Ref<GameObject> from, float delay)
{
    co_await Wait::Seconds(delay);
    GameObject* target = coinContainer.Get(Owner());
    GameObject* icon = target ? target->Find("Icon") : nullptr;
    // At most nine coins. The source is asked for again on every round because the routine waits
    // in between and the picture may be gone by then.
    for (int i = 0; i < 9 && icon && from.Get(); ++i) {
        GameObject* source = from.Get();
        GameObject* coin = GetScene().Instantiate(*icon, source->Parent(), "FlyingCoin");
        coin->SetActive(true);
        RectOf(*coin).SetLocalScale({ 1, 1, 1 });
        // Placed in world coordinates, since the coin hangs under the reward picture's parent
        // while its goal is the icon in the coin container.
        RectOf(*coin).SetWorldPosition(RectOf(*source).WorldPosition());
        const Vec2 start = RectOf(*source).WorldPosition(), end = RectOf(*icon).WorldPosition();
        Ref<GameObject> ref(coin);
        // Each coin flies by itself and destroys its copy on arrival; the loop doesn't wait for
        // it, so several are in the air at once.
        TweenFromTo(0, 1, 0.35f, [ref, start, end](float t) {
            if (GameObject* c = ref.Get())
                RectOf(*c).SetWorldPosition(start + (end - start) * t);
        }).OnComplete([ref] {
            if (GameObject* c = ref.Get())
                c->Destroy();
        });
        // The short gap strings the coins out: nine of them leave over at least 0.16 seconds.
        co_await Wait::Seconds(0.02);
    }
}

void Congratulation_MultiRankLeaderboard::OnCloseButtonPressed()
{
    ButtonPair::Press(*this, "OnCloseButton", [] {
        if (StackManager* stack = StackManager::Instance())
            stack->OnBackButtonPressed(true);
    }, 0.5f, ButtonPair::Sound::Close);
}

void Congratulation_MultiRankLeaderboard::OnShareButtonPressed() { ButtonPair::Press(*this, "OnShareButton", [] { ShareReward(); }); }

void Congratulation_MultiRankLeaderboard::OnVideoDoubleButtonPressed()
{
    if (videoPaid)
        return;
    ButtonPair::Press(*this, "OnVideoDoubleButton", [] { AskForRewardedVideo(AdPlacement::LeaderboardReward); });
}

void Congratulation_MultiRankLeaderboard::OnAddCoinButtonPressed()
{
    ButtonPair::Press(*this, "OnAddCoinButton", [] { StackManager::OpenShopScreen(); });
}

void Congratulation_MultiRankLeaderboard::AdMobAds_OnAdVideoCompleted(AdPlacement placement)
{
    // Lets through only this placement, and only once; a duplicate is refused although it has no
    // connection to begin with.
    if (placement != AdPlacement::LeaderboardReward || videoPaid || duplicate)
        return;
    // Set at once although the payment follows half a second later: it blocks a second event in
    // between and tells IncrementCoinEffect to count three times the total.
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
    // Connections go first, so no press or video event reaches the screen while it gives up its
    // slot.
    m_connections.Clear();
    DumpRegistry::Remove(m_dumpId);
    Release();
}

nlohmann::json Congratulation_MultiRankLeaderboard::DumpState() const
{
    auto* self = const_cast<Congratulation_MultiRankLeaderboard*>(this);
    nlohmann::json boards = nlohmann::json::array();
    // The panels are looked up again by mode, so the dump reports the badge now on screen rather
    // than the one the rank should lead to.
    GameObject* middle = self->MiddleContant.Get(Owner());
    for (const BoardReward& b : m_boards) {
        GameObject* panel = middle ? middle->Find(b.mode) : nullptr;
        boards.push_back({ { "board", b.mode }, { "rank", b.rank }, { "coins", b.coins }, { "powers", b.powers },
                           { "badge", SpriteOf(panel ? panel->Find("RankContainer/img_Rank") : nullptr) } });
    }
    nlohmann::json buttons = nlohmann::json::array();
    // A button is listed only while it is active in the hierarchy, so the video entry disappears
    // after the video has paid.
    for (auto [link, action] : { std::pair { &self->close_btn, "close" }, { &self->ShareBtn, "share" }, { &self->RewardWatchVideo, "video" },
                                 { &self->addCoin_btn, "coinShop" } })
        if (Shown(link->Get(Owner())))
            buttons.push_back(action);
    const Text* coins = self->coinText.Get(Owner());
    return { { "boards", boards },
             { "credited", credited ? nlohmann::json { { "coins", TotalCoin }, { "rotate", TotalUndoCounts }, { "bomb", TotalBlockChangeCounts } }
                                    : nlohmann::json(nullptr) },
             { "videoPaid", videoPaid },
             { "coinText", coins ? coins->GetText() : "" },
             { "buttons", buttons } };
}

// Tournament over

const PropertyTable& LeaderBoardTournamentOver::Properties()
{
    using P = PropertyOf<LeaderBoardTournamentOver>;
    using C = LeaderBoardTournamentOver;
    static const PropertyTable table {
        P::Path("txt_title", &C::txt_title), P::Path("txt_Descp", &C::txt_Descp), P::Path("btnClaim", &C::btnClaim),
        P::Path("btnOK", &C::btnOK), P::Path("btnClose", &C::btnClose),
    };
    return table;
}

// Shows one of two faces. A completed tournament gets the "over" text and is closed without
// payment; otherwise the invitation to compete is shown and the stored flags for it are set.
void LeaderBoardTournamentOver::OnEnable()
{
    if (!Claim())
        return;
    LeaderboardSource* source = Locator::Find<LeaderboardSource>();
    // True only with a source, which is why the branch below can use the pointer without another
    // check.
    m_overFace = source && source->View().complete;
    if (m_overFace) {
        LocalizationExtention::setTextWithID(txt_title.Get(Owner()), "txtTournamentOver");
        std::string text = LocalizationExtention::GetTextFromID("txtTournamentOverNoRank");
        // Replaces every "###" in the text with "10". The search goes on at + 2, just behind the
        // two characters put in, so replaced text isn't scanned again.
        for (std::size_t at = text.find("###"); at != std::string::npos; at = text.find("###", at + 2))
            text.replace(at, 3, "10");
        if (Text* d = txt_Descp.Get(Owner()))
            d->SetText(text);
        // Clears the reward flag without a credit: this face pays nothing, and a later CreditOnce
        // must not find a reward left over from this tournament.
        Stored().Set(setting::IsRewardAvailabe, 0);
        source->ResetTournamentdata();
        source->ClaimRewardUpdate();
    } else {
        Stored().Set(setting::LeaderBoardTournamentOver, 1);
        Stored().Set(setting::CompeteWithOther, 1);
        LocalizationExtention::setTextWithID(txt_title.Get(Owner()), "txt_compete_leaderboard");
        LocalizationExtention::setTextWithID(txt_Descp.Get(Owner()), "txtTournamentCompeteDesc");
    }
    // Both faces offer OK alone; the claim button is hidden but is still connected below.
    Show(btnClaim.Get(Owner()), false);
    Show(btnOK.Get(Owner()), true);
    m_connections.Clear();
    Tap(m_connections, btnOK, Owner(), [this] { OnCloseButtonPressed(); });
    Tap(m_connections, btnClose, Owner(), [this] { OnCloseButtonPressed(); });
    Tap(m_connections, btnClaim, Owner(), [this] { OnClaimButtonPressed(); });
    m_dumpId = DumpRegistry::Add(kName, [this] { return DumpState(); });
}

void LeaderBoardTournamentOver::OnCloseButtonPressed()
{
    ButtonPair::Press(*this, "OnCloseButton", [] {
        if (StackManager* stack = StackManager::Instance())
            stack->OnBackButtonPressed(true);
    }, 0.5f, ButtonPair::Sound::Close, 0.75f);
}

void LeaderBoardTournamentOver::OnClaimButtonPressed()
{
    ButtonPair::Press(*this, "OnClaimButton", [] {
        if (StackManager* stack = StackManager::Instance())
            stack->OnBackButtonPressed(true);
    }, 0.5f, ButtonPair::Sound::Close, 0.75f);
}

void LeaderBoardTournamentOver::OnDisable()
{
    m_connections.Clear();
    DumpRegistry::Remove(m_dumpId);
    Release();
}

nlohmann::json LeaderBoardTournamentOver::DumpState() const
{
    auto* self = const_cast<LeaderBoardTournamentOver*>(this);
    const Text* title = self->txt_title.Get(Owner());
    const Text* description = self->txt_Descp.Get(Owner());
    // The texts are read back from the labels, so the dump gives what is displayed, with the
    // placeholders already replaced.
    return { { "face", m_overFace ? "over" : "compete" },
             { "title", title ? title->GetText() : "" },
             { "description", description ? description->GetText() : "" } };
}

// League information

const PropertyTable& LeagueInfoPopup::Properties()
{
    using P = PropertyOf<LeagueInfoPopup>;
    static const PropertyTable table { P::Path("scrollRect", &LeagueInfoPopup::scrollRect),
                                       P::Path("closeButton", &LeagueInfoPopup::closeButton) };
    return table;
}

void LeagueInfoPopup::OnEnable()
{
    // Enabling the popup again would otherwise add a second subscription, and one press would go
    // back twice.
    m_connections.Clear();
    Tap(m_connections, closeButton, Owner(), [this] { OnCloseButtonPressed(); });
}

void LeagueInfoPopup::Start()
{
    // Scrolling is switched on one second after the start. The link is resolved when the call
    // runs, and a missing object or ScrollRect is passed over.
    Invoke("EnableScroll", 1, [this] {
        if (GameObject* o = scrollRect.Get(Owner()))
            if (auto* scroll = o->GetComponent<ScrollRect>())
                scroll->SetEnabled(true);
    });
}

void LeagueInfoPopup::OnCloseButtonPressed()
{
    // Goes back at once, without the ButtonPair press the result screens use. This popup takes no
    // result slot, so there is none to give back.
    if (StackManager* stack = StackManager::Instance())
        stack->OnBackButtonPressed(true);
}

} // namespace tessivo
