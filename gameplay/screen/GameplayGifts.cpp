// Gift bars: gift cells and goal rewards fly into the rotate and bomb bars
// around the power buttons; a full bar empties and its power flies to its button.
// The rules have already counted every point and granted every power at the
// move (so nothing is lost if the app closes mid-flight); this shows it.

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/boards/GridManager.h"
#include "gameplay/screen/Gameplay.h"
#include "gameplay/screen/GameplayParts.h"
#include "gameplay/screen/RectTweens.h"
#include "shell/InputController.h"
#include "shell/ParticleSpawner.h"

#include <algorithm>

namespace tessivo {

namespace {
// These index the pairs m_barShown, m_addAfterFill and the pending reward's granted, so they have
// to stay 0 and 1 and agree across the three.
constexpr int kRotate = 0;
constexpr int kBomb = 1;
constexpr Vec2 kIconSize { 64, 64 };

int Bar(bool rotate) { return rotate ? kRotate : kBomb; }

void BlockInput(float seconds)
{
    if (auto* input = InputController::Instance())
        input->DisableInputForDelay(seconds);
}

int GiftBlockHelp() { return Locator::Get<Settings>().Get(setting::GiftBlockHelp); }
} // namespace

// Takes an icon from the pool and gives null if the layer, the pool or the icon is missing. A
// pooled icon may carry its last use, so size, position, rotation and sprite are set anew. It
// starts at scale zero and stays unseen until the caller grows it.
GameObject* Gameplay::SpawnIcon(const std::string& sprite, Vec2 world, Vec2 size)
{
    GameObject* layer = EffectsLayer();
    ParticleSpawner* pool = Locator::Find<ParticleSpawner>();
    GameObject* icon = layer && pool ? pool->Spawn("GiftIcon", *layer) : nullptr;
    if (!icon)
        return nullptr;
    auto& rect = RectOf(*icon);
    rect.SetSizeDelta(size);
    rect.SetWorldPosition(world);
    rect.SetLocalScale({ 0, 0, 1 });
    rect.SetRotation(0);
    if (auto* image = icon->GetComponent<Image>())
        image->SetSprite(sprite);
    return icon;
}

// A straight flight with a small swing back first, as an icon gathers itself.
Tween Gameplay::FlyIcon(GameObject& icon, Vec2 to, float seconds)
{
    auto& rect = RectOf(icon);
    const float unit = WorldUnit();
    const Vec2 from = rect.WorldPosition();
    // With a unit of 2, an icon at (10, 10) first goes to (9, 9.4) and then on to its target. The
    // tween is returned so that callers can add their own delay and easing.
    return RectTweens::WorldPath(rect, { { from.x - 0.5f * unit, from.y - 0.3f * unit }, to }, seconds, PathType::Linear)
        .SetUnscaled();
}

// Works from the number shown on screen, not from the progress in the rules, which is ahead while
// gifts are in flight. Showing 3 of 5 gives 0.6; 7 of 5 is held at 1.
float Gameplay::GiftBarFill(bool rotate) const
{
    if (!m_game)
        return 0;
    const int capacity = rotate ? m_game->Bars().RotateCapacity() : m_game->Bars().BombCapacity();
    return std::clamp(static_cast<float>(m_barShown[Bar(rotate)]) / static_cast<float>(capacity), 0.0f, 1.0f);
}

// The target is worked out at the call, so m_barShown must be updated before it. Changing the
// number afterwards does not disturb a fill already running, and the flights rely on that when
// they reset a full bar.
void Gameplay::FillBar(bool rotate, float seconds)
{
    Image* fill = m_parts ? m_parts->giftBarFill(rotate) : nullptr;
    if (!fill)
        return;
    if (seconds <= 0)
        fill->SetFillAmount(GiftBarFill(rotate));
    else
        TweenTo(*fill, "fillAmount", GiftBarFill(rotate), seconds);
}

void Gameplay::ResetGiftBars()
{
    // The routines stop first, so none of them resumes to move an icon or raise a count after the
    // reset below.
    StopRoutine("GiftFlight");
    StopRoutine("CollectOnLevelUp");
    StopRoutine("CollectPowerBarGift");
    StopRoutine("PowerFlight");
    if (ParticleSpawner* pool = Locator::Find<ParticleSpawner>())
        if (GameObject* layer = EffectsLayer())
            for (std::size_t i = layer->ChildCount(); i-- > 0;)
                if (GameObject* child = layer->Child(i); child && child->Name() == "GiftIcon")
                    pool->Despawn(*child);
    totalGifts = 0;
    isPowerAdding = false;
    isGiftBeenCollected = false;
    m_barShown[kRotate] = m_barShown[kBomb] = 0;
    m_addAfterFill[kRotate] = m_addAfterFill[kBomb] = 0;
    FillBar(true, 0);
    FillBar(false, 0);
}

void Gameplay::OnGiftCollected(const GiftFlight& gift, int count)
{
    StartRoutine("GiftFlight", GiftFlight_(gift, count));
}

// Takes the gift by value because the routine outlives the caller's reference. Flights can
// overlap: totalGifts counts those under way, and only the one that brings it to zero runs the
// closing steps.
Routine Gameplay::GiftFlight_(GiftFlight gift, int count)
{
    BlockInput(0.5f);
    // The first collection of the player's life holds play until it is over.
    const bool firstCollection = GiftBlockHelp() <= 2;
    if (firstCollection)
        canGamePlayInputFlag = false;
    // Spreads gifts of one move in time: count 0 starts after 0.25 s, count 2 after 1.25 s.
    co_await Wait::Seconds(count * 0.5 + 0.25);
    // A flight about to fill a bar lands and empties it before this one.
    if (isPowerAdding) {
        BlockInput(0.5f);
        co_await Wait::Seconds(2.5);
    }
    StopBarOnPause();
    isGiftBeenCollected = true;
    ++totalGifts;
    GridManager* board = Board();
    const Vec2 at = board ? board->CellWorldPosition(gift.cell) : Vec2 {};
    if (GameObject* layer = EffectsLayer())
        if (GameObject* box = SpawnParticle(board && board->Kind() == BoardKind::Hexa ? "gift_box_hexa" : "gift_box", *layer))
            RectOf(*box).SetWorldPosition(at);
    const bool rotate = gift.toRotate;
    if (gift.granted)
        isPowerAdding = true;
    // Held as a reference and fetched again after each wait, since the icon can go back to the
    // pool or disappear in between.
    Ref<GameObject> icon = SpawnIcon(rotate ? "icon_rotate" : "icon_bomb", at, kIconSize);
    BlockInput(0.5f);
    co_await Wait::Seconds(1);

    if (GameObject* o = icon.Get()) {
        TweenTo(RectOf(*o), "scale", Vec3 { 1, 1, 1 }, 0.4f);
        GameObject* landing = m_parts->giftIcon(rotate);
        if (landing)
            FlyIcon(*o, RectOf(*landing).WorldPosition(), 0.8f).SetDelay(0.5f).SetEase(Ease::InQuart).OnStart([this, icon] {
                if (GameObject* flying = icon.Get())
                    TweenTo(RectOf(*flying), "scale", Vec3 { 2, 2, 1 }, 0.5f);
            });
    }
    PlaySound("gift_collect");
    co_await Wait::Seconds(0.5);
    // The cell is free again as the icon leaves it.
    if (m_game && m_game->FinishGiftCollection(gift.cell))
        if (GridManager* b = Board())
            b->ShowCell(gift.cell, m_game->Board().Colour(gift.cell));
    // Together with the 0.5 s before, this makes 1.3 s, the flight's 0.5 s delay plus its 0.8 s of
    // travel, so the icon is removed as it lands.
    co_await Wait::Seconds(0.8);

    if (ParticleSpawner* pool = Locator::Find<ParticleSpawner>())
        if (GameObject* o = icon.Get())
            pool->Despawn(*o);
    if (GameObject* landing = m_parts->giftIcon(rotate))
        SpawnParticle("score_add", *landing);
    PlaySound("gift_release");
    // The order matters for a granted gift: the number goes up, the fill starts towards it, and
    // only then does the number drop to 0 for the next gift. The bar is seen to fill although its
    // count has already restarted.
    m_barShown[Bar(rotate)] += 1;
    FillBar(rotate, 0.35f);
    if (gift.granted) {
        StartRoutine("CollectPowerBarGift", CollectPowerBarGift(rotate));
        m_barShown[Bar(rotate)] = 0;
        isPowerAdding = false;
    }
    --totalGifts;
    if (totalGifts > 0)
        co_return;

    // The last gift is in.
    SetDim(0, 0.35f, 0.15f);
    co_await Wait::Seconds(0.5);
    EnableBarFromPauseExit();
    if (GiftBarFill(true) < 0.99f && GiftBarFill(false) < 0.99f)
        isGiftBeenCollected = false;
    // The setting is read again because another overlapping flight may have finished the first
    // collection in the meantime.
    if (firstCollection && GiftBlockHelp() <= 2) {
        Locator::Get<Settings>().Set(setting::GiftBlockHelp, 3);
        canGamePlayInputFlag = true;
        OnGiftCollectionEnded();
    }
    // Whatever landed in which order, the bars end as the rules have them.
    if (totalGifts == 0 && !IsRoutineRunning("CollectOnLevelUp") && m_game) {
        // Skipped while a level-up reward is in flight, as its points are already in the rules but
        // not yet on screen. Only the numbers change here; a later FillBar draws them.
        m_barShown[kRotate] = m_game->Bars().rotategift_progress();
        m_barShown[kBomb] = m_game->Bars().bombgift_progress();
    }
}

// Flies one bar's share of the goal reward. OnGiftReward passes x as 50 and -50 when both bars are
// rewarded, so the two icons rise side by side, and 0 when there is one.
Routine Gameplay::CollectOnLevelUp(bool rotate, float x)
{
    // Read before the first wait, so a later change to the pending reward does not alter this
    // flight.
    const int points = rotate ? m_pendingReward.reward.rotateCount : m_pendingReward.reward.bombCount;
    const bool granted = m_pendingReward.granted[Bar(rotate)];
    co_await Wait::Seconds(0.8);

    const int capacity = rotate ? m_game->Bars().RotateCapacity() : m_game->Bars().BombCapacity();
    m_barShown[Bar(rotate)] += points;
    if (granted) {
        isPowerAdding = true;
        // With 3 shown, 4 points and a capacity of 5, the number becomes 7 and 2 is kept for
        // later. FillBar draws 7 as a full bar; after it empties, the 2 show as 0.4.
        m_addAfterFill[Bar(rotate)] = m_barShown[Bar(rotate)] - capacity;
    }
    // The reward rises out of the reached goal's panel, then flies to its bar.
    GameObject* panel = m_parts->achive();
    const Vec2 origin = panel ? RectOf(*panel).WorldPosition() : Vec2 {};
    GameObject* container = m_parts->levelUp();
    // Half the container's height less 60, at most 300: a height of 600 gives 240, a height of
    // 1000 gives 300.
    const float rise = container ? std::min(300.0f, RectOf(*container).Size().y * 0.5f - 60) : 300.0f;
    Ref<GameObject> icon = SpawnIcon(rotate ? "icon_rotate" : "icon_bomb", origin, kIconSize);
    if (GameObject* o = icon.Get()) {
        if (GameObject* count = o->Find("Count"))
            if (auto* text = count->GetComponentInChildren<Text>(true)) {
                count->SetActive(true);
                text->SetText(std::to_string(points));
            }
        auto& rect = RectOf(*o);
        const Vec2 up = rect.AnchoredPosition();
        TweenTo(rect, "anchoredPosition", Vec2 { up.x + x, up.y + rise }, 0.8f).SetEase(Ease::InOutQuint);
        TweenTo(rect, "scale", Vec3 { 1.5f, 1.5f, 1 }, 0.8f).SetEase(Ease::OutQuart);
    }
    co_await Wait::Seconds(0.98);

    if (GameObject* o = icon.Get()) {
        auto& rect = RectOf(*o);
        const Vec2 up = rect.AnchoredPosition();
        TweenTo(rect, "scale", Vec3 { 2, 2, 1 }, 0.3f).SetEase(Ease::InQuad);
        TweenTo(rect, "anchoredPosition", Vec2 { up.x, up.y + 40 }, 0.3f).SetEase(Ease::InOutQuad);
    }
    PlaySound("gift_collect");
    co_await Wait::Seconds(0.3);

    if (GameObject* o = icon.Get())
        if (GameObject* landing = m_parts->giftIcon(rotate)) {
            FlyIcon(*o, RectOf(*landing).WorldPosition(), 0.5f).SetEase(Ease::InOutQuart);
            if (GameObject* trail = SpawnParticle("GiftRewardTrail", *o))
                RectOf(*trail).SetAnchoredPosition({ 0, 0 });
        }
    co_await Wait::Seconds(0.5);

    if (ParticleSpawner* pool = Locator::Find<ParticleSpawner>())
        if (GameObject* o = icon.Get()) {
            // The count is hidden before the icon returns to the pool, because gift cells use the
            // same icons and show no number.
            if (GameObject* count = o->Find("Count"))
                count->SetActive(false);
            pool->Despawn(*o);
        }
    if (GameObject* landing = m_parts->giftIcon(rotate))
        SpawnParticle("score_add", *landing);
    PlaySound("gift_release");
    FillBar(rotate, 0.35f);
    const int carried = std::max(0, m_addAfterFill[Bar(rotate)]);
    if (granted) {
        StartRoutine("CollectPowerBarGift", CollectPowerBarGift(rotate));
        isPowerAdding = false;
        m_barShown[Bar(rotate)] = carried;
    }
    // CollectPowerBarGift waits 1 s and drains the bar in 0.25 s, so after 3 s the carried points
    // rise from an empty bar.
    co_await Wait::Seconds(3);

    // What the reward brought beyond the full bar shows in the emptied one.
    if (granted && carried > 0) {
        if (GameObject* landing = m_parts->giftIcon(rotate))
            SpawnParticle("score_add", *landing);
        FillBar(rotate, 0.35f);
    }
    m_addAfterFill[Bar(rotate)] = 0;
}

Routine Gameplay::CollectPowerBarGift(bool rotate)
{
    isGiftBeenCollected = true;
    BlockInput(1);
    // Leaves the 0.35 s fill time to finish, so the bar is seen full before it drains.
    co_await Wait::Seconds(1);
    // The rules granted the power with the move; it now flies to its button.
    if (Image* fill = m_parts->giftBarFill(rotate))
        TweenTo(*fill, "fillAmount", 0.0f, 0.25f);
    co_await Wait::Seconds(0.25);
    if (rotate) {
        OnRoateAddingFromCombo(0.01f, true);
    } else {
        UpdatePowerUICount(GameDataType::BombPower, false);
        OnBombAddingFromCombo(0.01f, true);
    }
    co_await Wait::Seconds(3);
    isGiftBeenCollected = false;
}

} // namespace tessivo
