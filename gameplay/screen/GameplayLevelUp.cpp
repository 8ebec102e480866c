// The level-up sequence: the progress banks into the main score, the reached
// goal's panel shows while its reward flies into the gift bars, then the next
// goal's panel. A timeline of the engine sets the panels' animator on a fixed
// timetable; the animation's end closes the sequence, and the timeline closes
// it too if that never comes, so points never stay blocked.

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/screen/Gameplay.h"
#include "gameplay/screen/GameplayParts.h"
#include "gameplay/screen/HelpInfoPopup.h"
#include "gameplay/screen/RectTweens.h"
#include "services/Analytics.h"
#include "shell/InputController.h"
#include "shell/StackManager.h"

namespace tessivo {

namespace {
// Seconds from the goal set-up.
constexpr float kAnimatorOn = 0.7f; // the banking has begun
constexpr float kAchivePanel = 1.1f;
constexpr float kAchiveHide = 3.6f;
constexpr float kReachPanel = 4.0f;
constexpr float kReachHide = 6.0f;
// A game opened without its flag shows only the goal to reach.
constexpr float kOnlyReachPanel = 0.4f;
constexpr float kOnlyReachHide = 3.4f;
// The closing animation takes 0.4 s; past this the timeline ends the sequence itself.
constexpr float kClosingAllowance = 1.0f;

void SetText(Text* text, int value)
{
    if (text)
        text->SetText(std::to_string(value));
}
} // namespace

void Gameplay::SetDetails(bool reachOnly)
{
    Animator* animator = m_parts->levelUpAnimator();
    GameObject* container = m_parts->levelUp();
    m_levelUpSequence.Kill();
    m_levelUpShowing = true;
    m_scoreBanked = false;
    if (m_game)
        m_game->SetLevelUpRunning(true);
    // Both panels carry their numbers before they show.
    SetText(m_parts->achiveScore(), ScoreAchived);
    SetText(m_parts->reachScore(), ScoreToAchive);
    if (animator) {
        animator->SetEnabled(false);
        for (const char* parameter : { "OnlyReach", "Achive_Hide", "Reach_Hide" })
            animator->SetBool(parameter, false);
    }
    if (container)
        container->SetActive(true);
    const int reached = ScoreAchived;
    const int next = ScoreToAchive;
    auto setBool = [this](const char* parameter, bool value) {
        if (Animator* a = m_parts->levelUpAnimator())
            a->SetBool(parameter, value);
    };
    auto enableAnimator = [this, setBool](bool onlyReach) {
        setBool("OnlyReach", onlyReach);
        if (Animator* a = m_parts->levelUpAnimator())
            a->SetEnabled(true);
    };
    TweenSequence sequence = GetScene().Tweens().Sequence();
    if (!reachOnly) {
        sequence.InsertCallback(0, [this] { StartRoutine("ScoreAddOnMainAnimation", ScoreAddOnMainAnimation()); })
            .InsertCallback(kAnimatorOn, [enableAnimator] { enableAnimator(false); })
            .InsertCallback(kAchivePanel,
                            [this, reached] {
                                IntroAnimAchive(reached);
                                OnGiftReward();
                            })
            .InsertCallback(kAchiveHide, [setBool] { setBool("Achive_Hide", true); })
            .InsertCallback(kReachPanel, [this] { ExitAnimAchive(); })
            .InsertCallback(kReachHide, [setBool] { setBool("Reach_Hide", true); })
            .InsertCallback(kReachHide + kClosingAllowance, [this] { DisableAnimation(); });
    } else {
        sequence.InsertCallback(0, [enableAnimator] { enableAnimator(true); })
            .InsertCallback(kOnlyReachPanel,
                            [this, next] {
                                ScoreCounter = 0;
                                SetGoalTexts();
                                IntroAnimReach(next);
                            })
            .InsertCallback(kOnlyReachHide, [setBool] { setBool("Reach_Hide", true); })
            .InsertCallback(kOnlyReachHide + kClosingAllowance, [this] { DisableAnimation(); });
    }
    sequence.SetId("LevelUp").SetTarget(Owner().Id());
    m_levelUpSequence = sequence;
}

void Gameplay::IntroAnimAchive(int score)
{
    Settings& stored = Locator::Get<Settings>();
    if (stored.Get(setting::MaxScoreAchieved) < score) {
        stored.Set(setting::MaxScoreAchieved, score);
        Locator::Get<Analytics>().SetUserProperty("ScoreAchieved", std::to_string(score));
    }
    SetText(m_parts->achiveScore(), score);
    SetText(m_parts->progressCount(), score);
    Invoke("PlaySoundAchiveIn", 0.35, [this] { PlaySound("levelup_in"); });
}

void Gameplay::IntroAnimReach(int score)
{
    SetText(m_parts->reachScore(), score);
    Invoke("PlaySoundReach", 0.35, [this] { PlaySound("levelup_reach"); });
}

void Gameplay::ExitAnimAchive() { IntroAnimReach(ScoreToAchive); }

void Gameplay::OnGiftReward()
{
    // The rules worked the reward out with the move that reached the goal.
    const int flag = m_pendingReward.reward.rewardFlag;
    const float x = flag == 3 ? 50.0f : 0.0f;
    if (flag & 1)
        StartRoutine("CollectOnLevelUp", CollectOnLevelUp(true, x));
    if (flag & 2)
        StartRoutine("CollectOnLevelUp", CollectOnLevelUp(false, -x));
}

void Gameplay::DisableAnimation()
{
    if (!m_levelUpShowing)
        return;
    PlaySound("levelup_out");
    StopLevelUp();
    EnableBarFromPauseExit();
    SetGoalTexts();
    if (auto* input = InputController::Instance())
        input->EnableInput(true);
    // The tutorial's goal reached: a tip tells what the goals are for, for 2 s.
    if (ScoreAchived == ScoreKeeper::kTutorialGoal && ScoreToAchive == ScoreKeeper::FirstGoal(CurrentKind()))
        ShowLevelUpTip();
}

void Gameplay::ShowLevelUpTip()
{
    StackManager* stack = StackManager::Instance();
    GameObject* screen = stack ? stack->SpawnUIScreen("HelpInfoPopup") : nullptr;
    auto* tip = screen ? screen->GetComponent<HelpInfoPopup>() : nullptr;
    if (!tip)
        return;
    tip->SetCurrentHelpDetails(6, screen, nullptr, false);
    StopBarOnPause();
    if (GameObject* bar = m_parts->multiplierBar())
        bar->SetActive(false);
    Ref<GameObject> shown(screen);
    CancelInvoke("DisableHelpPopupHelp");
    Invoke("DisableHelpPopupHelp", 2, [this, shown] {
        if (GameObject* bar = m_parts->multiplierBar())
            bar->SetActive(!isOutOffMove);
        EnableBarFromPauseExit();
        if (StackManager* s = StackManager::Instance(); s && shown && s->PeekScreen() == shown.Get())
            s->OnBackButtonPressed(true);
    });
}

void Gameplay::StopLevelUp()
{
    m_levelUpSequence.Kill();
    StopRoutine("ScoreAddOnMainAnimation");
    if (m_parts) {
        if (Animator* animator = m_parts->levelUpAnimator())
            animator->SetEnabled(false);
        for (GameObject* panel : { m_parts->achive(), m_parts->reach() })
            if (panel)
                panel->SetActive(false);
        if (GameObject* container = m_parts->levelUp())
            container->SetActive(false);
        if (Text* count = m_parts->progressCount()) {
            RectOf(count->Owner()).SetLocalScale({ 1, 1, 1 });
            RectOf(count->Owner()).SetAnchoredPosition({ 0, 0 });
        }
    }
    // A sequence cut short still banks what it was banking.
    if (m_levelUpShowing && !m_scoreBanked)
        ScoreUpdateUI(true);
    m_levelUpShowing = false;
    if (m_game)
        m_game->SetLevelUpRunning(false);
}

Routine Gameplay::ScoreAddOnMainAnimation()
{
    co_await Wait::NextFrame();
    Text* count = m_parts->progressCount();
    Text* score = m_parts->score();
    if (!count || !score) {
        m_scoreBanked = true;
        ScoreUpdateUI(true);
        co_return;
    }
    // The goal's progress flies into the main score.
    auto& rect = RectOf(count->Owner());
    TweenTo(rect, "scale", Vec3 { 2, 2, 1 }, 0.3f).SetEase(Ease::InQuart);
    Invoke("ScoreAchievedSound", 0.3, [this] { PlaySound("score_achieved"); });
    co_await Wait::Seconds(0.5);
    RectTweens::WorldPosition(rect, RectOf(score->Owner()).WorldPosition(), 0.4f);
    co_await Wait::Seconds(0.3);
    TweenTo(rect, "scale", Vec3 { 0, 0, 1 }, 0.3f).SetEase(Ease::InQuart);
    co_await Wait::Seconds(0.3);
    SpawnParticle("score_add_add", score->Owner());
    rect.SetAnchoredPosition({ 0, 0 });
    m_scoreBanked = true;
    ScoreUpdateUI(true);
}

} // namespace tessivo
