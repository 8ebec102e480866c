/*
 * Presents the result of a single ranked board and pays its reward. OnEnable takes a copy of the
 * tournament state from the LeaderboardSource, turns the first ranking entry into a rank and
 * reward totals, credits them, and then resets the tournament and marks it claimed.
 * RewardAnimation runs beside this as a routine and reads the same totals after its first wait, so
 * they have to be filled by then. A completed reward video pays three times the totals on top and
 * redraws the rows through ShowRows.
 */
#include "tournament/scene/Congratulation_Leaderboard.h"

#include "ads/RewardedAdListener.h"
#include "core/Locator.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"
#include "shell/OrientationDetector.h"
#include "shell/layout/UIPopup.h"

namespace tessivo {

namespace {
// With no detector present the layout counts as portrait, so the scales below still get a value.
bool Portrait()
{
    const OrientationDetector* detector = OrientationDetector::Instance();
    return !detector || detector->currentOrientation == ScreenOrientation::Portrait;
}
// Scales an object in and then lets its per-orientation scale take over.
void ScaleIn(Component& owner, GameObject* o, float to, float duration, float delay, bool thenPopup = false)
{
    if (!o)
        return;
    // The tween can outlast the object it scales, so its completion goes through a Ref and does
    // nothing once the object is gone.
    Ref<GameObject> ref(o);
    // UIPopup is enabled in the completion and not before, so it does not act on the object while
    // the tween is still changing its scale.
    owner.TweenTo(RectOf(*o), "scale", Vec3 { to, to, 1 }, duration).SetDelay(delay).OnComplete([ref, thenPopup] {
        if (GameObject* done = ref.Get(); done && thenPopup)
            if (auto* popup = done->GetComponent<UIPopup>())
                popup->SetEnabled(true);
    });
}
} // namespace

Congratulation_Leaderboard::Congratulation_Leaderboard()
{
    ShareAndVideoActions();
    ReportState([this] { return DumpState(); });
}

const PropertyTable& Congratulation_Leaderboard::Properties()
{
    using P = PropertyOf<Congratulation_Leaderboard>;
    using C = Congratulation_Leaderboard;
    // The table is built on the first call and shared by every instance. PowerInGift and
    // OrignalPowers are read by index elsewhere, so their entries must stay in the order coin,
    // block change, undo.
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

void Congratulation_Leaderboard::OnEnable()
{
    if (!Claim())
        return; // a second screen of the same result: no buttons, no dump
    ScreenBase::OnEnable();
    Block(5);
    m_connections.Add(RewardedAdListener::OnAdVideoCompleted, [this](AdPlacement p) { AdMobAds_OnAdVideoCompleted(p); });
    // A failed video changes nothing here: videoPaid stays false, so a later completed one can
    // still pay.
    m_connections.Add(RewardedAdListener::OnAdVideoFailed, [](AdPlacement) {});

    // Without a source the view is a default one. Its ranking is then handled like that of a
    // player without a place.
    LeaderboardSource* source = Locator::Find<LeaderboardSource>();
    const LeaderboardView view = source ? source->View() : LeaderboardView {};
    // The rank is set before the routine starts because RewardAnimation copies it first. Rank 0
    // stands for no ranking and selects the fourth gift box.
    currentRank = view.ranking.empty() ? 0 : view.ranking.front().Rank;
    StartRoutine("RewardAnimation", RewardAnimation());
    // The animation is already running at this point, but without a ranking nothing is credited
    // and the tournament is neither reset nor claimed.
    if (!source || view.ranking.empty())
        return;
    // Just the first ranking entry counts on this screen; the controller opens the multi-rank
    // screen when there are more.
    const BoardReward board = RewardOf(*source, view.ranking.front());
    m_mode = board.mode;
    LocalizationExtention::setTextWithID(ModeName.Get(Owner()), board.Square() ? "txtClassicCaps" : "txtClassicFunCaps");
    SetSprite(ModeImage.Get(Owner()), ModeSymbol[board.Square() ? 0 : 1]);
    // Negative amounts from the reward table count as zero. The powers go to one total by board: a
    // square board gives undos, the other one block changes, so one of the two totals stays 0.
    TotalCoin = std::max(0, board.coins);
    (board.Square() ? TotalUndoCounts : TotalBlockChange) = std::max(0, board.powers);
    ShowRows(1);
    GameObject* badge = RankBadge.Get(Owner());
    const int r = board.rank;
    // Ranks 1 to 3 have a badge of their own and everything else shares the fourth. Rank 2 gives
    // index 1, "lb_badge_2"; rank 7 gives index 3, "lb_badge_4", which needs the number texts
    // below to tell the rank.
    SetSprite(badge, BadgeArray[r >= 1 && r <= 3 ? r - 1 : 3]);
    if (badge) {
        Show(badge->Find("txt_Rank"), r > 3);
        Show(badge->Find("txt_RankNo"), r > 3);
        SetText(badge->Find("txt_RankNo"), std::to_string(r));
    }
    // The reward is credited before the tournament is dropped. Rank and totals are copies by now,
    // so the reset cannot change what is paid. The controller's reset leaves its tournament id in
    // place, and the claim that follows needs that id to address the player's row.
    CreditOnce(TotalCoin, TotalUndoCounts, TotalBlockChange);
    source->ResetTournamentdata();
    source->ClaimRewardUpdate();
}

// The factor changes the printed numbers and nothing else: the totals keep the single reward, and
// visibility depends on them. With TotalCoin 50 and factor 3 the coin row reads 150 while
// TotalCoin remains 50.
void Congratulation_Leaderboard::ShowRows(int factor)
{
    GameObject* rows = middle_RewardContainer.Get(Owner());
    if (!rows)
        return;
    // The last column is the index into PowerInGift, so the icon in the gift box shows the same
    // number as its row.
    const struct {
        const char* row;
        int amount;
        std::size_t icon;
    } all[] = { { "Coin", TotalCoin, 0 }, { "BlockChange", TotalBlockChange, 1 }, { "UndoPower", TotalUndoCounts, 2 } };
    for (const auto& r : all) {
        GameObject* row = rows->Find(r.row);
        Show(row, r.amount > 0);
        if (r.amount <= 0)
            continue;
        SetText(row ? row->Find("MainContent/Text") : nullptr, std::to_string(r.amount * factor));
        if (r.icon < PowerInGift.size())
            if (GameObject* icon = PowerInGift[r.icon].Get(Owner()))
                SetText(icon->Find("hint_value"), std::to_string(r.amount * factor));
    }
}

// Timeline from the start: decorations scale in at once, the box shows at 1 s and the flights are
// set up at 1.5 s. An icon then waits 0.3 s, rises for 0.8 s, hovers for 1 s and falls for 0.5 s,
// so it lands at about 4.1 s.
Routine Congratulation_Leaderboard::RewardAnimation()
{
    const int r = currentRank;
    // Ranks 1, 2 and 3 map to boxes 0, 1 and 2. Rank 0 and ranks from 4 on take box 3, which keeps
    // the index inside the four sprite names.
    const std::size_t box = r >= 1 && r <= 3 ? static_cast<std::size_t>(r - 1) : 3;
    if (GameObject* gift = giftParent.Get(Owner())) {
        SetSprite(gift->Find("box_parent/box-bottom"), giftBox_Bottom[box]);
        SetSprite(gift->Find("box_parent/box-cap"), giftBox_Top[box]);
    }
    // The titles and decorations come in while the box waits.
    ScaleIn(*this, modeTypeParent.Get(Owner()), 1, 0.3f, 0.1f);
    ScaleIn(*this, raysObject.Get(Owner()), 1, 0.3f, 0.2f);
    ScaleIn(*this, BadgeObject.Get(Owner()), Portrait() ? 1 : 0.8f, 0.3f, 0.3f, true);
    // Both titles wait 2.4 s and then hand over to UIPopup. Their landscape scale is smaller than
    // the portrait one, and it is chosen once, when the routine gets here.
    ScaleIn(*this, Congratulation.Get(Owner()), Portrait() ? 1 : 0.9f, 0.3f, 2.4f, true);
    ScaleIn(*this, WellDone.Get(Owner()), Portrait() ? 1 : 0.9f, 0.3f, 2.4f, true);
    ScaleIn(*this, share_btn.Get(Owner()), 1, 0.3f, 2.4f);
    ScaleIn(*this, freeCoin_btn.Get(Owner()), 1, 0.3f, 2.4f);
    co_await Wait::Seconds(1);
    Show(giftParent.Get(Owner()), true);
    // These are read after the wait on purpose. OnEnable starts this routine before it fills the
    // totals, so reading them at the top could yield zeros. The order must match PowerInGift and
    // OrignalPowers.
    const int amounts[] = { TotalCoin, TotalBlockChange, TotalUndoCounts };
    for (std::size_t k = 0; k < PowerInGift.size() && k < 3; ++k)
        Show(PowerInGift[k].Get(Owner()), amounts[k] > 0);
    co_await Wait::Seconds(0.5);
    // Each reward rises out of the box and settles on its row.
    for (std::size_t k = 0; k < PowerInGift.size() && k < OrignalPowers.size() && k < 3; ++k) {
        GameObject* icon = PowerInGift[k].Get(Owner());
        GameObject* target = OrignalPowers[k].Get(Owner());
        // A reward that was not granted has no flight, and a missing link skips that one reward
        // without stopping the others.
        if (!icon || !target || amounts[k] <= 0)
            continue;
        // The tweens go on after this loop has ended, so they hold Refs and look the objects up
        // again on every step.
        Ref<GameObject> iconRef(icon), targetRef(target);
        RectTransform& rect = RectOf(*icon);
        const Vec2 landing = RectOf(*target).WorldPosition();
        // The turning point lies 260 units above the icon's start, at the x of its row. An icon at
        // (100, 200) with a row at (40, -300) first goes to (40, 460) and then straight down. Both
        // points are fixed here, so a row that moves later is not followed.
        const Vec2 above { landing.x, rect.WorldPosition().y + 260 };
        TweenTo(rect, "scale", Vec3 { 1, 1, 1 }, 1).SetDelay(0.3f);
        TweenFromTo(0, 1, 0.8f, [iconRef, from = rect.WorldPosition(), above](float t) {
            if (GameObject* i = iconRef.Get())
                RectOf(*i).SetWorldPosition(from + (above - from) * t);
        })
            .SetDelay(0.3f)
            .OnComplete([this, iconRef, targetRef, above, landing] {
                // The fall is created when the rise completes, so the two tweens never set the
                // icon's position at the same time.
                TweenFromTo(0, 1, 0.5f, [iconRef, above, landing](float t) {
                    if (GameObject* i = iconRef.Get())
                        RectOf(*i).SetWorldPosition(above + (landing - above) * t);
                })
                    .SetDelay(1)
                    .OnComplete([iconRef, targetRef] {
                        // The flying icon is hidden and the row's own content set to full scale in
                        // the same step, so the reward seems to settle into the row.
                        Show(iconRef.Get(), false);
                        if (GameObject* t = targetRef.Get())
                            if (GameObject* content = t->Find("MainContent"))
                                RectOf(*content).SetLocalScale({ 1, 1, 1 });
                    });
            });
    }
    if (GameObject* rows = middle_RewardContainer.Get(Owner()))
        if (GameObject* panel = rows->Parent())
            for (const char* bg : { "bg_Image_P", "bg_Image_L" })
                if (GameObject* image = panel->Find(bg))
                    if (auto* g = image->GetComponent<Image>())
                        TweenTo(*g, "alpha", 1.f, 1).SetDelay(1);
}

void Congratulation_Leaderboard::AdMobAds_OnAdVideoCompleted(AdPlacement placement)
{
    // The event serves other placements too, and it can arrive again. A screen that is a duplicate
    // of the same result must not pay either.
    if (placement != AdPlacement::LeaderboardReward || videoPaid || duplicate)
        return;
    // Marked before crediting, so a repeated event is turned away by the check above.
    videoPaid = true;
    Block(2);
    // This comes on top of the credit made at opening: 50 coins bring 150 more, 200 in total. The
    // credit is immediate, and just the change on screen waits half a second.
    Credit(3 * TotalCoin, 3 * TotalUndoCounts, 3 * TotalBlockChange);
    Invoke("OnVideoAdCompleted", 0.5, [this] {
        Show(freeCoin_btn.Get(Owner()), false);
        ShowRows(3);
    });
}

void Congratulation_Leaderboard::OnDisable()
{
    // This also runs for a screen whose Claim failed in OnEnable, so both calls have to cope with
    // that case.
    ScreenBase::OnDisable();
    Release();
}

nlohmann::json Congratulation_Leaderboard::DumpState() const
{
    // The links are resolved through a non-const pointer. The function itself assigns no member.
    auto* self = const_cast<Congratulation_Leaderboard*>(this);
    const GameObject* badge = self->RankBadge.Get(Owner());
    nlohmann::json buttons = nlohmann::json::array();
    for (auto [link, action] : { std::pair { &self->close_btn, "close" }, { &self->share_btn, "share" }, { &self->freeCoin_btn, "video" } })
        if (Shown(link->Get(Owner())))
            buttons.push_back(action);
    // "credited" is null until the reward was paid and then holds the single totals even after a
    // video; "videoPaid" tells whether the triple was added. The key "rotate" carries the undo
    // count and "bomb" the block changes.
    return { { "board", m_mode },
             { "rank", currentRank },
             { "badge", SpriteOf(badge) },
             { "credited", credited ? nlohmann::json { { "coins", TotalCoin }, { "rotate", TotalUndoCounts }, { "bomb", TotalBlockChange } }
                                    : nlohmann::json(nullptr) },
             { "videoPaid", videoPaid },
             { "buttons", buttons } };
}

} // namespace tessivo
