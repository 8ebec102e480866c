// The leaderboard's rank change: after a fill the list scrolls to the own row;
// when the player's place on the tab differs from the last fill's, the row
// shows at its old place in its old style, lifts above the others, travels to
// its new place with a tick every 100 units while the list follows it, lands
// and takes its new style with a flash and a sound.

#include "tournament/scene/LeaderboardPopup.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/InputController.h"
#include "shell/ParticleSpawner.h"
#include "shell/UIAudioController.h"

#include <cmath>
#include <memory>

namespace tessivo {

namespace {
// Past the longest move (29 places) the input opens anyway.
constexpr double kInputCeilingSeconds = 8;

void Show(GameObject* o, bool shown)
{
    // Callers pass unchecked link results straight in, so a missing object is skipped here.
    if (o)
        o->SetActive(shown);
}
void SetLayoutOn(GameObject* content, bool on)
{
    // With the group off the rows stay where they stand and can be moved by hand; a null content
    // or one without the group is left alone.
    if (content)
        if (auto* group = content->GetComponent<VerticalLayoutGroup>())
            group->SetEnabled(on);
}
void EnableInput()
{
    if (auto* gate = InputController::Instance())
        gate->EnableInput(true);
}
} // namespace

// Blocks input, puts the own row back at its old place and starts the first routine of a chain:
// AdjustScrollPositionFirstTimeLeague, then WaittingForLeaderBoardAnimation, whose tween starts
// OnAnimationComplete. Paths that stop early call EndSequence, because input stays blocked until
// that or the ceiling runs.
void LeaderboardPopup::StartRankChange()
{
    if (auto* gate = InputController::Instance())
        gate->DisableInput(true);
    // A refill during a running sequence drops the old ceiling first, so the new run gets its full
    // 8 seconds.
    CancelInvoke("InputCeiling");
    Invoke("InputCeiling", kInputCeilingSeconds, [] { EnableInput(); });
    GameObject* content = Content.Get(Owner());
    GameObject* own = PlayerContainer.Get(Owner());
    // Only a row the list built can move; a player past it keeps the place stored before.
    if (!content || !own || !m_ownEntry || m_ownEntry->place > m_builtRows) {
        EndSequence();
        return;
    }
    const SettingKey<int>& key = tabNo == 0 ? setting::ClassicOldRank : setting::ClassicFunOldRank;
    Settings& stored = Locator::Get<Settings>();
    // With nothing stored yet the old place equals the new one, so a first fill scrolls to the row
    // but moves nothing.
    UserOldRank = stored.Has(key) ? stored.Get(key) : UserNewRank;
    // Stored before the animation rather than after it, so a move that is cut short does not play
    // again at the next fill.
    stored.Set(key, UserNewRank);
    if (UserOldRank <= static_cast<int>(content->ChildCount())) {
        // An earlier run leaves the row inside the dummy, so it must become a direct child of the
        // content again before it can take an index there.
        own->SetParent(content);
        own->SetSiblingIndex(UserOldRank);
    }
    if (UserOldRank != UserNewRank) {
        if (GameObject* dummy = UserDummyContent.Get(Owner())) {
            dummy->SetParent(content);
            // The own row still stands at its old index, which pushes later children down by one.
            // From place 5 to 2 the dummy takes index 2; from 2 to 5 it takes index 6.
            dummy->SetSiblingIndex(UserNewRank + (UserNewRank >= UserOldRank ? 1 : 0));
            dummy->SetActive(false); // the gap opens as the row arrives
        }
        // The old style goes on without effect; OnAnimationComplete puts on the new one once the
        // row has landed.
        SetDesignAsPerRank(*own, UserOldRank, false);
    }
    m_phase = "scrolling";
    StartRoutine("AdjustScrollPositionFirstTimeLeague", AdjustScrollPositionFirstTimeLeague(UserNewRank, UserOldRank));
}

// The common end of the sequence: the ceiling is cancelled first, so it cannot open the input
// later in the middle of another run.
void LeaderboardPopup::EndSequence()
{
    CancelInvoke("InputCeiling");
    m_phase = "done";
    EnableInput();
}

// Waits 1.2 seconds and the end of a frame, then slides the list until the own row is about
// mid-way in the viewport, and hands over to the move only if the place changed.
Routine LeaderboardPopup::AdjustScrollPositionFirstTimeLeague(int newRank, int previousRank)
{
    co_await Wait::Seconds(0.5);
    co_await Wait::Seconds(0.7);
    co_await Wait::EndOfFrame();
    GameObject* content = Content.Get(Owner());
    GameObject* own = PlayerContainer.Get(Owner());
    GameObject* drag = DragContent.Get(Owner());
    if (!content || !own || !drag) {
        EndSequence();
        co_return;
    }
    const float H = ViewportHeight();
    const float C = RectOf(*content).Size().y;
    const float S = RectOf(*drag).Size().y;
    const float y = RectOf(*own).AnchoredPosition().y;
    const float half = H / 2;
    float target;
    // Rows have negative y going down the list. With H 1000, C 3000 and S 1000, a row at -300
    // gives 0, one at -2700 gives 2500 - 500 = 2000, and one at -1200 gives 1250 - 500 = 750.
    if (std::abs(y) < half)
        target = 0;
    else if (C - S / 2 < -y)
        target = C - S / 2 - half;
    else
        target = std::abs(y - 50) - half;
    // Keeps the target between the list's top and its last full page; a list shorter than the
    // viewport gets 0.
    target = std::max(0.f, std::min(target, std::max(0.f, C - H)));
    RectTransform& list = RectOf(*content);
    auto done = std::make_shared<bool>(false);
    // The callback holds its own share of the flag, so it can still write to it if this routine is
    // gone before the tween ends.
    TweenTo(list, "anchoredPosition", Vec2 { list.AnchoredPosition().x, target }, effectTime)
        .SetEase(Ease::Linear)
        .OnComplete([done] { *done = true; });
    co_await Wait::Until([flag = done.get()] { return *flag; }); // the frame keeps done; a waited condition owns nothing
    if (newRank == previousRank) {
        EndSequence();
        co_return;
    }
    // The two routines take the places in opposite order: new then old above, old then new here.
    StartRoutine("WaittingForLeaderBoardAnimation", WaittingForLeaderBoardAnimation(previousRank, newRank));
}

// Carries the own row from the old place to the new one. It wraps the row in a carrier that the
// layout can shrink and the tween can move, then waits for OnAnimationComplete to set isComplete
// before it takes the lift off and opens the input.
Routine LeaderboardPopup::WaittingForLeaderBoardAnimation(int previousRank, int newRank)
{
    // Cleared before the tween starts, or the wait below would pass at once on the value left by
    // an earlier run.
    isComplete = false;
    Show(OutsidePlayercontent.Get(Owner()), false);
    if (previousRank == newRank) {
        EndSequence();
        co_return;
    }
    GameObject* drag = DragContent.Get(Owner());
    auto* scroll = drag ? drag->GetComponent<ScrollRect>() : nullptr;
    // TravelUpdate writes the list's position itself, so the scroll must not do so at the same
    // time.
    if (scroll)
        scroll->SetEnabled(false);
    rankDiff = std::abs(previousRank - newRank);
    m_phase = "waiting";
    co_await Wait::Seconds(0.6);

    GameObject* content = Content.Get(Owner());
    GameObject* own = PlayerContainer.Get(Owner());
    if (!content || !own) {
        EndSequence();
        co_return;
    }
    // Above the other rows for the journey.
    auto* lift = own->GetComponent<Canvas>() ? own->GetComponent<Canvas>() : own->AddComponent<Canvas>();
    const Canvas* screen = Owner().GetComponent<Canvas>();
    lift->SetOverrideSorting(true);
    lift->SetSortingOrder((screen ? screen->SortingOrder() : 0) + 7);
    m_move.emplace();
    m_move->halfHeight = ViewportHeight() / 2;
    // Where the place lies before the move: the row now showing there.
    if (GameObject* there = content->Child(static_cast<std::size_t>(newRank)))
        m_move->target = RectOf(*there).AnchoredPosition();
    // Height and x are kept from before the gap closes, so TravelUpdate works with steady numbers
    // while the live content height changes.
    m_move->contentHeight = RectOf(*content).Size().y;
    m_move->contentX = RectOf(*content).AnchoredPosition().x;
    // Off while the carrier replaces the row, so the swap does not shift the neighbours; it goes
    // on again once the carrier stands in the slot.
    SetLayoutOn(content, false);
    m_phase = "lifted";
    co_await Wait::EndOfFrame();

    // Read while the row still has its own anchors and parent, since both change below.
    const Vec2 rowSize = RectOf(*own).Size();
    GameObject* carrier = GetScene().CreateObject("ReplaceObject", content);
    auto& carrierRect = *carrier->AddComponent<RectTransform>();
    auto* element = carrier->AddComponent<LayoutElement>();
    element->preferredHeight = rowSize.y;
    carrier->SetActive(false);
    carrierRect.SetLocalScale({ 1, 1, 1 });
    carrierRect.SetAnchors(RectOf(*own).AnchorMin(), RectOf(*own).AnchorMax());
    carrierRect.SetPivot(RectOf(*own).Pivot());
    carrierRect.SetAnchoredPosition(RectOf(*own).AnchoredPosition());
    carrierRect.SetSizeDelta(RectOf(*own).SizeDelta());
    // The carrier copies the row's rectangle and takes its index while the row still holds it;
    // only then does the row move inside.
    carrier->SetSiblingIndex(own->SiblingIndex());
    own->SetParent(carrier);
    RectTransform& ownRect = RectOf(*own);
    // With both anchors at the centre the size delta is the full size, so the row keeps its height
    // when the carrier's layout height shrinks to 0, and it scales about its middle.
    ownRect.SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
    ownRect.SetPivot({ 0.5f, 0.5f });
    ownRect.SetSizeDelta(rowSize);
    ownRect.SetAnchoredPosition({ 0, 0 });
    ownRect.SetLocalScale({ 1, 1, 1 });
    carrier->SetActive(true);
    m_move->carrier = carrier;

    m_move->duration = LeaderboardTable::TravelSeconds(rankDiff);
    // Ticks are measured from the start position, so the first one sounds only after more than 100
    // units of travel.
    m_move->lastTick = carrierRect.AnchoredPosition();
    m_move->landed = false;
    SetLayoutOn(content, true);
    m_phase = "travelling";
    // A downward move aims 50 units past the target: a target y of -600 gives -650, while an
    // upward move keeps -600.
    const float aim = m_move->target.y - (UserNewRank > UserOldRank ? 50.f : 0.f);
    // The gap at the old place closes; then the row lifts and sets off.
    TweenTo(*element, "preferredHeight", 0.f, 0.1f).OnComplete([this, aim] {
        // The move data may have been reset by the time the tween ends.
        if (!m_move)
            return;
        GameObject* carrier = m_move->carrier.Get();
        GameObject* own = PlayerContainer.Get(Owner());
        if (!carrier || !own)
            return;
        // Off the layout for the journey, so the layout does not pull it back.
        carrier->GetComponent<LayoutElement>()->ignoreLayout = true;
        TweenTo(RectOf(*own), "scale", Vec3 { 1.06f, 1.06f, 1 }, 0.15f);
        RectTransform& rect = RectOf(*carrier);
        TweenTo(rect, "anchoredPosition", Vec2 { rect.AnchoredPosition().x, aim }, static_cast<float>(m_move->duration))
            .SetEase(Ease::Linear)
            .SetDelay(0.3f)
            .OnUpdate([this] { TravelUpdate(); })
            .OnComplete([this] {
                // The layout rests during the landing, while the row changes parents;
                // OnAnimationComplete switches it on again.
                SetLayoutOn(Content.Get(Owner()), false);
                StartRoutine("OnAnimationComplete", OnAnimationComplete());
            });
    });
    co_await Wait::Until([this] { return isComplete; });

    // The canvas was needed only to draw the row above the others, so its sorting is undone and
    // the component removed.
    if (Canvas* own = PlayerContainer.Get(Owner()) ? PlayerContainer.Get(Owner())->GetComponent<Canvas>() : nullptr) {
        own->SetSortingOrder(0);
        own->SetOverrideSorting(false);
        own->Destroy();
    }
    // After a climb the input stays blocked for another half second.
    if (previousRank > newRank) {
        m_phase = "settling";
        co_await Wait::Seconds(0.5);
    }
    if (scroll)
        scroll->SetEnabled(true);
    // Without move data, a late TravelUpdate or LandingStep returns at once.
    m_move.reset();
    EndSequence();
}

// Opens the gap once per move. TravelUpdate calls it when the row comes near the target and
// OnAnimationComplete calls it again in case that did not happen; the landed flag makes the second
// call do nothing.
void LeaderboardPopup::LandingStep()
{
    if (!m_move || m_move->landed)
        return;
    m_move->landed = true;
    if (GameObject* carrier = m_move->carrier.Get())
        carrier->GetComponent<LayoutElement>()->ignoreLayout = true;
    Show(UserDummyContent.Get(Owner()), true); // the gap at the new place opens
}

// Runs on each update of the travel tween: sounds the ticks, opens the gap near the target and
// moves the list along with the row.
void LeaderboardPopup::TravelUpdate()
{
    if (!m_move)
        return;
    GameObject* carrier = m_move->carrier.Get();
    GameObject* content = Content.Get(Owner());
    if (!carrier || !content)
        return;
    const Vec2 p = RectOf(*carrier).AnchoredPosition();
    // The next tick counts from the present position, not from an exact multiple of 100: after a
    // tick at -300 and an update at -420, the following one needs more than 100 units from -420.
    if (std::hypot(p.x - m_move->lastTick.x, p.y - m_move->lastTick.y) > 100) {
        m_move->lastTick = p;
        if (auto* sound = UIAudioController::Instance())
            sound->OnPlayAudioOneShot(RankChange);
    }
    if (std::abs(m_move->target.y - p.y) < 100)
        LandingStep();
    // The list keeps the row in view: at the ends it rests, between them the row stays mid-way.
    const float C = RectOf(*content).Size().y;
    const float H = ViewportHeight();
    const float M = m_move->contentHeight;
    const float h = m_move->halfHeight;
    RectTransform& list = RectOf(*content);
    // With M 3000 and h 500, a row at -2700 holds the list at 2000, one at -300 holds it at 0, and
    // one at -1200 puts it at 700. The branches meet at 500 and 2500, so the list does not jump. A
    // viewport at least 15 units taller than the content skips the bottom rest.
    if (H < C + 15 && std::abs(p.y) > M - h)
        list.SetAnchoredPosition({ m_move->contentX, std::max(0.f, M - 2 * h) });
    else if (std::abs(p.y) < h)
        list.SetAnchoredPosition({ m_move->contentX, 0 });
    else
        list.SetAnchoredPosition({ m_move->contentX, std::abs(p.y) - h });
}

// Shrinks the row to its normal size, moves it from the carrier into the dummy that holds its new
// place, then reports the end through isComplete.
Routine LeaderboardPopup::OnAnimationComplete()
{
    m_phase = "landing";
    co_await Wait::Seconds(0.1);
    if (GameObject* own = PlayerContainer.Get(Owner()))
        TweenTo(RectOf(*own), "scale", Vec3 { 1, 1, 1 }, 0.15f);
    // Longer than the 0.15 second shrink, so the scale tween is over before the row is reparented
    // and its scale set directly.
    co_await Wait::Seconds(0.2);
    LandingStep();
    GameObject* content = Content.Get(Owner());
    GameObject* own = PlayerContainer.Get(Owner());
    GameObject* dummy = UserDummyContent.Get(Owner());
    if (content && own && dummy) {
        own->SetParent(content);
        own->SetParent(dummy);
        // It fills its new place, whatever width the list takes later.
        RectTransform& rect = RectOf(*own);
        rect.SetAnchors({ 0, 0 }, { 1, 1 });
        rect.SetPivot({ 0.5f, 0.5f });
        rect.SetSizeDelta({ 0, 0 });
        rect.SetAnchoredPosition({ 0, 0 });
        rect.SetLocalScale({ 1, 1, 1 });
    }
    isComplete = true;
    SetLayoutOn(content, true);
    if (own)
        SetDesignAsPerRank(*own, UserNewRank, true);
    Show(OutsidePlayercontent.Get(Owner()), true);
    m_phase = "landed";
}

// Styles a row for a rank: 1 to 3 have their own badge, backgrounds, colour and gift, while other
// ranks show the number instead of a badge. Parts a row does not have are skipped.
void LeaderboardPopup::SetDesignAsPerRank(GameObject& row, int rank, bool withEffect)
{
    static constexpr const char* markers[] = { "img_RedGift", "img_BlueGift", "img_PurpleGift", "img_OtherGift" };
    // All the gifts go off first because a row is restyled in place: going from rank 2 to 5 must
    // not leave the blue gift showing.
    for (const char* m : markers)
        Show(row.Find(m), false);
    Show(row.Find("imgBadgeBG"), true);
    Show(row.Find("bg_RankBG"), false);
    auto sprite = [&row](const char* path, const std::string& name) {
        if (GameObject* o = row.Find(path))
            if (auto* image = o->GetComponent<Image>())
                image->SetSprite(name);
    };
    auto nameColour = [&row](Color c) {
        if (GameObject* o = row.FindInDescendants("txt_UserName"))
            if (auto* t = o->GetComponent<Text>())
                t->SetColor(c);
    };
    std::string effect = "flash";
    if (rank >= 1 && rank <= 3) {
        sprite("imgBadgeBG/img_Badge", imgRankBadges[rank - 1]);
        sprite("imgBadgeBG", imgRankBGImages[rank - 1]);
        sprite("ScoreBG", imgScoreBGImages[rank - 1]);
        sprite("Avtar", imgAvatarBGImages[rank - 1]);
        nameColour(text_UserNameColors[rank - 1]);
        Show(row.Find(markers[rank - 1]), true);
        effect = rank == 1 ? "flash gold" : rank == 2 ? "flash silver" : "flash bronze";
    } else {
        nameColour(text_UserNameColors[4]);
        sprite("ScoreBG", imgScoreBGImages[4]);
        Show(row.Find("bg_RankBG"), true);
        if (GameObject* o = row.Find("bg_RankBG/img_Rank/txt_Rank"))
            if (auto* t = o->GetComponent<Text>())
                t->SetText(std::to_string(rank));
        // Among the ranks below the top three, only 4 to 10 show a gift.
        Show(row.Find("img_OtherGift"), rank <= 10);
        Show(row.Find("imgBadgeBG"), false);
    }
    if (withEffect) {
        if (auto* pool = Locator::Find<ParticleSpawner>())
            if (GameObject* flash = pool->Spawn(effect, row)) {
                RectOf(*flash).SetAnchoredPosition({ 0, 0 });
                flash->SetActive(true);
            }
        if (auto* sound = UIAudioController::Instance())
            sound->OnPlayAudioOneShot(rank == 1 ? FirstRankSound : OtherRank, 0.2f);
        // Recorded even when there is no particle pool or audio controller to play them.
        m_lastLanding = { effect, rank == 1 ? FirstRankSound : OtherRank };
    }
    // Must come last: the own row keeps the plain name colour and score background at index 4 even
    // in the top three, overriding what was set above, while its badge and gift stay.
    if (row.Name().find("player-container") != std::string::npos) {
        nameColour(text_UserNameColors[4]);
        sprite("ScoreBG", imgScoreBGImages[4]);
    }
}

} // namespace tessivo
