/*
 * Builds the achievement rows from the store's list and carries a collect from the tap to the
 * finished animation. A row is tied to its record only by the number in its object name, so the
 * list must keep its order while rows exist. A tap marks the tier as collected, has the store
 * update it and opens the reward popup after a short delay. When the popup reports back, a routine
 * moves the row held in CurrentContent on to its next tier or its completed mark. Scrolling goes
 * off at the tap and on again in the routine's last step.
 */
#include "profile/scene/AchievementScreen.h"

#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"
#include "profile/EnUsFormat.h"
#include "profile/scene/AchievementCollectVideo.h"
#include "profile/scene/AchievementRow.h"
#include "profile/scene/UserDataManager.h"
#include "shell/InputController.h"
#include "shell/MainMenu.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"

#include <algorithm>
#include <charconv>

namespace tessivo {

namespace {

// Up to seven significant digits, as the file keeps them: 0/50, 12.5/100.
std::string Number(float value)
{
    char buffer[32];
    // General format drops trailing zeros, so 12.5 prints as 12.5 and 50 as 50. From ten million
    // up it changes to exponent form: 10000000 prints as 1e+07.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

void PlayOneShot(const std::string& clip, float delay = 0)
{
    if (auto* audio = Locator::Find<UIAudioController>())
        delay > 0 ? audio->OnPlayAudioOneShot(clip, delay) : audio->OnPlayAudioOneShot(clip);
}

void SetActive(GameObject* object, bool active)
{
    if (object)
        object->SetActive(active);
}

} // namespace

std::vector<Achievements>* AchievementScreen::Details() const
{
    UserDataManager* store = UserDataManager::instance();
    return store ? &store->achDetails() : nullptr;
}

int AchievementScreen::PositionOf(const GameObject& row)
{
    // Takes the number after the last dash and shifts it to a list index, so "ach-3" gives 2. A
    // name without a dash, or without a readable number after it, gives -1.
    const std::string& name = row.Name();
    const auto dash = name.rfind('-');
    int number = 0;
    if (dash == std::string::npos || std::from_chars(name.data() + dash + 1, name.data() + name.size(), number).ec != std::errc())
        return -1;
    return number - 1;
}

AchievementScreen::AchievementScreen()
{
    Action("OnCloseButton", [] {
        if (StackManager* stack = StackManager::Instance())
            stack->OnBackButtonPressed(true);
    });
    ReportState([this] {
        nlohmann::json rows = nlohmann::json::array();
        // The rows are siblings of the template, so its parent is the container to walk.
        GameObject* container = m_achTemplate.Get(Owner()) ? m_achTemplate.Get(Owner())->Parent() : nullptr;
        for (std::size_t i = 0; container && i < container->ChildCount(); ++i) {
            GameObject* child = container->Child(i);
            auto* row = child->GetComponent<AchievementRow>();
            // Leaves out the inactive template and whatever else in the container is not a shown
            // row.
            if (!row || !child->ActiveSelf())
                continue;
            int stars = 0;
            for (int n = 1; n <= AchievementRow::kStars; ++n)
                stars += row->StarLit(n) ? 1 : 0;
            Button* collect = row->Collect();
            rows.push_back({ { "row", child->Name() },
                             { "title", row->Title() ? row->Title()->GetText() : "" },
                             { "desc", row->Desc() ? row->Desc()->GetText() : "" },
                             { "score", row->Score() ? row->Score()->GetText() : "" },
                             { "reward", row->RewardValue() ? row->RewardValue()->GetText() : "" },
                             { "stars", stars },
                             { "collect", collect && collect->Owner().ActiveInHierarchy() },
                             { "completed", row->Checkmark() && row->Checkmark()->ActiveSelf() } });
        }
        return nlohmann::json { { "rows", rows }, { "collecting", static_cast<bool>(CurrentContent) } };
    });
}

void AchievementScreen::OnDisable()
{
    ScreenBase::OnDisable();
    // The trophy's badge counts again what is left to collect.
    if (MainMenu* menu = MainMenu::Instance()) {
        menu->OnNotificationStatus();
        menu->CallRateUsFromOtherScreens();
    }
}

// The rows are built before the first frame, from the store's list itself.
void AchievementScreen::Start()
{
    BuildRows();
    // Must come after the rows are built, because scrollSet picks one of them by child position.
    Invoke("scrollSet", 0.5, [this] { scrollSet(); });
}

void AchievementScreen::ShowTier(AchievementRow& row, const Achievements& achievement, int tier)
{
    // The index is not checked here; callers must pass a tier the achievement has.
    const Ach_Target& t = achievement.target[tier];
    // The label keeps id and value, so it shows the goal again in a newly picked language.
    LocalizationExtention::setTextWithkey(row.Desc(), t.desc, Number(t.totalScore), "###");
    if (Text* score = row.Score())
        score->SetText(Number(t.currentScore) + "/" + Number(t.totalScore));
    // Only the first completion reward is shown, and a tier without rewards shows 0.
    if (Text* reward = row.RewardValue())
        reward->SetText(EnUsFormat::Integer(t.completionRewards.empty() ? 0 : t.completionRewards.front().Value));
}

void AchievementScreen::BuildRows()
{
    std::vector<Achievements>* list = Details();
    GameObject* rowTemplate = m_achTemplate.Get(Owner());
    if (!list || !rowTemplate)
        return;
    GameObject* container = rowTemplate->Parent();
    const bool multiplayer = Locator::Get<Settings>().Get(setting::IsMultiplayerEnabled) != 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
        Achievements& achievement = (*list)[i];
        // Achievements 5 and 8 are hidden while the multiplayer setting is 0. The flag is written
        // to the store's own record, not to a copy.
        if (!multiplayer && (achievement.id == "5" || achievement.id == "8"))
            achievement.isShow = false;
        // The result is used as an index into target below, so a negative one drops the
        // achievement from the list.
        const int t = achievement.CurrentTier();
        if (!achievement.isShow || t < 0)
            continue;
        // The name carries the list index plus one, which PositionOf turns back: index 0 becomes
        // "ach-1". The child position could not serve, since skipped achievements leave gaps and
        // collectable rows are moved to the front.
        GameObject* object = GetScene().Instantiate(*rowTemplate, container, "ach-" + EnUsFormat::Integer(static_cast<long long>(i) + 1));
        RectOf(*object).SetLocalScale({ 1, 1, 1 });
        auto* row = object->GetComponent<AchievementRow>();
        if (!row)
            continue;
        Ach_Target& tier = achievement.target[t];
        // A completed achievement lights all three stars even if it has fewer tiers, and its score
        // is raised to the goal so that text and bar both read full.
        if (achievement.completed) {
            row->LightStars(AchievementRow::kStars);
            tier.currentScore = tier.totalScore;
        } else {
            row->LightStars(achievement.star);
        }
        LocalizationExtention::setTextWithID(row->Title(), achievement.title);
        ShowTier(*row, achievement, t);
        // A goal of zero would mean dividing by zero, so the bar stays empty then. Otherwise 12.5
        // of 50 fills 0.25, and a score past the goal stops at 1.
        if (Image* bar = row->Bar())
            bar->SetFillAmount(tier.totalScore > 0 ? std::clamp(tier.currentScore / tier.totalScore, 0.0f, 1.0f) : 0);
        // The handler keeps a Ref instead of the bare pointer, so a click that arrives after the
        // row is gone does nothing.
        if (Button* collect = row->Collect())
            m_connections.Add(collect->OnClick, [this, ref = Ref<AchievementRow>(row)] {
                if (AchievementRow* tapped = ref.Get())
                    OnCollect(*tapped);
            });
        // Completed achievements are excluded because their score was just set to the goal, which
        // would make them look ready to collect.
        const bool reachable = !achievement.completed && tier.currentScore >= tier.totalScore;
        if (tier.Collectable() || reachable) {
            row->ShowCollect(true);
            // Each such row goes to the very front, so the last one found ends on top: with rows 3
            // and 7 ready, 7 stands above 3.
            object->SetAsFirstSibling();
        } else if (!tier.targetCompleted) {
            row->ShowCollect(false);
        }
        if (achievement.completed) {
            SetActive(row->Reward(), false);
            SetActive(row->Checkmark(), true);
        }
        object->SetActive(true);
    }
}

// The scroll view takes drags again, and the row at child position 10 (the
// hidden template counts) loses its separator.
void AchievementScreen::scrollSet()
{
    SetScrolling(true);
    GameObject* rowTemplate = m_achTemplate.Get(Owner());
    GameObject* container = rowTemplate ? rowTemplate->Parent() : nullptr;
    if (GameObject* tenth = container ? container->Child(10) : nullptr)
        if (auto* row = tenth->GetComponent<AchievementRow>())
            SetActive(row->Line(), false);
}

void AchievementScreen::SetScrolling(bool on)
{
    if (ScrollRect* scroll = m_scrollRect.Get(Owner()))
        scroll->SetEnabled(on);
}

void AchievementScreen::OnCollect(AchievementRow& row)
{
    std::vector<Achievements>* list = Details();
    const int p = PositionOf(row.Owner());
    if (!list || p < 0 || p >= static_cast<int>(list->size()))
        return;
    Achievements& achievement = (*list)[p];
    // star is also the index of the tier to collect next, so once it reaches the number of tiers
    // there is nothing left to take.
    if (achievement.star >= static_cast<int>(achievement.target.size()))
        return;
    // The popup opens once the row has shown its press.
    if (!Run(*this, "callAchievementCollectVideo", [this] { callAchievementCollectVideo(); }, { 0.5f, Sound::Tap, 0.45f }))
        return;
    // Reached only if Run accepted the press, so a refused tap changes neither the record nor the
    // screen.
    SetScrolling(false);
    coinRemain = 0;
    if (Text* value = row.RewardValue()) {
        const std::string& text = value->GetText();
        std::from_chars(text.data(), text.data() + text.size(), coinRemain);
    }
    SetActive(row.CollectPress(), true);
    // Marked before the store's update below, which works on the same list and so finds the tier
    // already collected.
    achievement.target[achievement.star].rewardCollected = true;
    achievement.toDayDone = false;
    // Remembers the row until the popup reports back, when the animation has to know which one to
    // move on.
    CurrentContent = &row;
    // Recorded and credited now: the popup only shows the coins arrive.
    int id = 0;
    // An id that does not start with a number leaves id at 0.
    std::from_chars(achievement.id.data(), achievement.id.data() + achievement.id.size(), id);
    if (UserDataManager* store = UserDataManager::instance())
        store->UpdateAchievementsData(id);
}

void AchievementScreen::callAchievementCollectVideo()
{
    StackManager* stack = StackManager::Instance();
    GameObject* popup = stack ? stack->SpawnUIScreen(AchievementCollectVideo::ScreenName, false, true) : nullptr;
    // The amount is handed over only once the spawn has returned; until then the popup has its own
    // default.
    if (auto* reward = popup ? popup->GetComponent<AchievementCollectVideo>() : nullptr)
        reward->rewardValue = coinRemain;
}

void AchievementScreen::OnReawrdVideoScreenBack(bool)
{
    AchievementRow* row = CurrentContent.Get();
    std::vector<Achievements>* list = Details();
    const int p = row ? PositionOf(row->Owner()) : -1;
    if (!list || p < 0 || p >= static_cast<int>(list->size()))
        return;
    // Counts on the store having advanced star during the collect, so star - 1 is the tier just
    // taken: star 2 means tier index 1.
    StartRoutine("OnAchievementCollectAnim", OnAchievementCollectAnim(p, row, (*list)[p].star - 1));
}

Routine AchievementScreen::OnAchievementCollectAnim(int id, Ref<AchievementRow> rowRef, int targetID)
{
    // The row may be destroyed while the routine is suspended, so it is held as a Ref and fetched
    // again before its next use after a wait.
    co_await Wait::Seconds(0.5);
    std::vector<Achievements>* list = Details();
    AchievementRow* row = rowRef.Get();
    if (!list || !row || id >= static_cast<int>(list->size()))
        co_return;
    const Achievements& achievement = (*list)[id];
    // Already advanced, so it is the number, counted from 1, of the star being gained.
    const int s = achievement.star;
    GameObject* fx = row->StarEffect(s);

    // The closing step shared by both paths. Resetting CurrentContent is also what ends the
    // "collecting" entry in the reported state.
    auto finish = [this] {
        CurrentContent.Reset();
        SetScrolling(true);
        if (auto* gate = InputController::Instance())
            gate->EnableInput(true);
    };

    // With three tiers, stars 1 and 2 take this branch and move to a next tier; star 3 goes on to
    // the completed part below.
    if (s != achievement.targetCount) {
        if (Image* bar = row->Bar())
            TweenTo(*bar, "fillAmount", 0.0f, 1).SetEase(Ease::InSine);
        if (GameObject* shine = row->BarFill()) {
            shine->SetActive(true);
            RectTransform& rect = RectOf(*shine);
            // The highlight travels to the bar's x over the same second in which the fill drains,
            // keeping its own y. Without a bar the target is its present position, so it stays
            // put.
            const float barX = row->Bar() ? RectOf(row->Bar()->Owner()).AnchoredPosition().x : rect.AnchoredPosition().x;
            TweenTo(rect, "anchoredPosition", Vec2 { barX, rect.AnchoredPosition().y }, 1).SetEase(Ease::InSine);
        }
        if (GameObject* reward = row->Reward())
            for (std::size_t i = 0; i < reward->ChildCount(); ++i) {
                GameObject* child = reward->Child(i);
                RectTransform& rect = RectOf(*child);
                // The collect button shrinks for 0.25 seconds while its siblings, set to zero
                // size, wait just as long before growing, so the two do not overlap.
                if (row->Collect() && child == &row->Collect()->Owner()) {
                    TweenTo(rect, "scale", Vec3 { 0, 0, 1 }, 0.25f).OnComplete([ref = Ref<GameObject>(child)] {
                        if (GameObject* button = ref.Get())
                            button->SetActive(false);
                    });
                } else {
                    rect.SetLocalScale({ 0, 0, 1 });
                    TweenTo(rect, "scale", Vec3 { 1, 1, 1 }, 0.25f).SetDelay(0.25f);
                    child->SetActive(true);
                }
            }
        // Covers the shrinking and the growing, 0.25 seconds each, before the star bursts.
        co_await Wait::Seconds(0.5);
        PlayOneShot(Star_Sound, 0.3f);
        SetActive(fx, true);
        co_await Wait::Seconds(0.5);
        if (!(row = rowRef.Get()))
            co_return;
        SetActive(row->BarFill(), false);
        SetActive(row->CollectPress(), false);
        // After the first tier targetID is 0 and next is 1, the second tier. It has to stay below
        // both the star count and the number of tiers, as it indexes target.
        const int next = targetID + 1;
        if (next != AchievementRow::kStars && next < static_cast<int>(achievement.target.size())) {
            ShowTier(*row, achievement, next);
            const Ach_Target& tier = achievement.target[next];
            // The next tier has counted along: its bar shows as far as its text says.
            if (Image* bar = row->Bar(); bar && tier.totalScore > 0)
                TweenTo(*bar, "fillAmount", std::clamp(tier.currentScore / tier.totalScore, 0.0f, 1.0f), 0.3f);
            if (tier.Collectable() || tier.currentScore >= tier.totalScore) {
                // The next tier is reached already: its button comes back.
                if (Button* collect = row->Collect()) {
                    // The shrink above left the button at zero size, so its scale must be restored
                    // or it would be active but invisible.
                    RectOf(collect->Owner()).SetLocalScale({ 1, 1, 1 });
                    row->ShowCollect(true);
                }
            } else {
                row->ShowCollect(false);
            }
        }
        SetActive(row->Reward(), true);
        co_await Wait::Seconds(0.5);
        if (!(row = rowRef.Get()))
            co_return;
        // The star lights up only now, as its burst goes off, so it stays unlit while the burst
        // plays.
        row->LightStar(s);
        SetActive(fx, false);
        finish();
        co_return;
    }

    // The last tier: the stars a short achievement has no tiers for light up too.
    SetActive(fx, true);
    co_await Wait::Seconds(0.3);
    // Each extra star takes its own 0.3 seconds off this closing pause, so the total stays the
    // same: two extras leave 0.1, and 0.3 + 0.3 + 0.1 is 0.7 again.
    double delay = 0.7;
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    // With one tier this runs for j 1 and 2 and bursts stars 2 and 3; with three tiers it does not
    // run at all.
    for (int j = 1; j <= AchievementRow::kStars - achievement.targetCount; ++j) {
        if (!(row = rowRef.Get()))
            co_return;
        if (row->StarLit(j + 1))
            continue;
        delay -= 0.3;
        GameObject* extra = row->StarEffect(j + 1);
        (first ? second : first) = extra;
        SetActive(extra, true);
        PlayOneShot(Star_Sound, 0.3f);
        co_await Wait::Seconds(0.3);
    }
    co_await Wait::Seconds(std::max(delay, 0.0));
    if (!(row = rowRef.Get()))
        co_return;
    if (GameObject* check = row->Checkmark()) {
        if (auto* animator = check->GetComponent<Animator>())
            animator->SetEnabled(true);
        SetActive(row->CheckParticles(), true);
        check->SetActive(true);
        RectTransform& rect = RectOf(*check);
        // Starts at 0.3 of its size, and the OutBack ease carries it slightly past full size
        // before it settles.
        rect.SetLocalScale({ 0.3f, 0.3f, 1 });
        TweenTo(rect, "scale", Vec3 { 1, 1, 1 }, 0.35f).SetEase(Ease::OutBack);
    }
    PlayOneShot(Green_Check_mark);
    SetActive(row->Reward(), false);
    row->LightStar(s);
    SetActive(fx, false);
    // Set only after two extra bursts; all three stars are then lit together.
    if (second) {
        second->SetActive(false);
        row->LightStars(AchievementRow::kStars);
    }
    if (first)
        first->SetActive(false);
    finish();
}

const PropertyTable& AchievementScreen::Properties()
{
    using P = PropertyOf<AchievementScreen>;
    static const PropertyTable table {
        P::Path("achTemplate", &AchievementScreen::m_achTemplate),
        P::Path("scrollRect", &AchievementScreen::m_scrollRect),
        P::Field("Star_Sound", &AchievementScreen::Star_Sound),
        P::Field("Green_Check_mark", &AchievementScreen::Green_Check_mark),
    };
    return table;
}

} // namespace tessivo
