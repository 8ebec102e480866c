// What a move shows: its blasts, the score as tokens land, the goal ring,
// reached goals and the multiplier with its drain.

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/blocks/BlocksHandler.h"
#include "gameplay/boards/GridManager.h"
#include "gameplay/screen/BlastTimeline.h"
#include "gameplay/screen/Gameplay.h"
#include "gameplay/screen/GameplayParts.h"
#include "gameplay/screen/RectTweens.h"
#include "profile/UserProfile.h"
#include "profile/AchievementReport.h"
#include "profile/links/AchievementLink.h"
#include "services/RemoteConfig.h"
#include "shell/InputController.h"
#include "shell/NativeReview_Manager.h"

#include <cmath>

namespace tessivo {

namespace {
// Turns a resolved move into feedback in two stages. AnimateMove plans the blasts, sends the gift
// cells off and stores the goal reward; OnScoreUpdate then adds the points landing by landing, so
// totalScore and ScoreCounter can trail the rules. A landing with goalReached fills the ring,
// reads the next goal from the rules and starts a named routine that waits for open input before
// the level-up sequence. The multiplier runs on a separate timed tween, and that tween ends the
// combo in the rules when it empties.
constexpr float kMultiplierSeconds = 5;

// The six looks of the multiplier's stages: label and its outline.
const Color kMultiplierColours[6] = {
    Color(1.0f, 0.70f, 0.28f), Color(1.0f, 0.55f, 0.78f), Color(0.80f, 0.55f, 1.0f),
    Color(0.45f, 0.75f, 1.0f), Color(0.50f, 0.92f, 0.55f), Color(1.0f, 0.42f, 0.45f),
};
const Color kMultiplierOutline(0.08f, 0.09f, 0.17f);

} // namespace

// Expects a move the rules have already applied: m_game holds the state after it, while result and
// coloursBefore describe what changed. No points are added here; OnScoreUpdate does that.
void Gameplay::AnimateMove(const MoveResult& result, const std::vector<int>& coloursBefore, bool bomb)
{
    GridManager* board = Board();
    if (!board || !m_game)
        return;
    // Sends this move's own count with false, where OnScoreUpdate sends the running total with
    // true.
    if (result.clear.blastCount > 0)
        if (auto* achievements = Locator::Find<AchievementLink>())
            achievements->UpdateAchievementsProgress(AchievementReport::GroupsBlasted, result.clear.blastCount, false);
    const BlastTimeline plan = BlastTimeline::Plan(result, bomb, board->Geometry(), coloursBefore, m_game->CosmeticRandom());
    if (plan.blastSounds > 0)
        board->BlastSimilarBlocks(plan, bomb);
    // Gift cells leave for the bar the rules fed; a reached goal's reward waits for its panel.
    for (const GiftFlight& g : plan.gifts)
        OnGiftCollected(g, g.order);
    if (result.goalsReached > 0) {
        m_pendingReward.reward = result.reward;
        m_pendingReward.granted[0] = result.rewardRotateGranted;
        m_pendingReward.granted[1] = result.rewardBombGranted;
        // Index 0 is the rotate bar and 1 the bomb bar, in granted as in after. The values are
        // read once the rules have fed the bars, so they already include this move.
        m_pendingReward.after[0] = m_game->Bars().rotategift_progress();
        m_pendingReward.after[1] = m_game->Bars().bombgift_progress();
    }
    // A bomb leaves the multiplier alone, so a drain already running goes on.
    if (!bomb)
        ShowMultiplier(m_game->Combo().multiplierBlocksStage());
    SyncPowers();
    UpdateBombPowerAvailability(false);
    // The lifetime score unlocks the hexagonal board and stops there.
    Settings& stored = Locator::Get<Settings>();
    // The flag is set only further down, so the move that unlocks the board still gets its total
    // stored; later moves skip the write.
    if (!stored.Get(setting::HexaModeUnlocked) && stored.Get(setting::TotalScore) != m_game->LifetimeScore())
        stored.Set(setting::TotalScore, m_game->LifetimeScore());
    if (result.hexaUnlocked) {
        stored.Set(setting::HexaModeUnlocked, 1);
        if (auto* achievements = Locator::Find<AchievementLink>())
            achievements->ShowLevelUnlockNotification();
    }
}

// Runs once per landing. With 95 on the counter, a goal of 100 and 10 points landing, the counter
// stops at 100 while totalScore takes all 10.
void Gameplay::OnScoreUpdate(int points, bool goalReached)
{
    // The rules already counted what reached the total; every landing shows
    // its points, also after the moves ran out.
    totalScore += points;
    ScoreCounter = std::min(ScoreCounter + points, ScoreToAchive);
    if (Text* count = m_parts->progressCount())
        count->SetText(std::to_string(ScoreCounter));
    if (auto* achievements = Locator::Find<AchievementLink>())
        achievements->UpdateAchievementsProgress(CurrentKind() == BoardKind::Square ? AchievementReport::ClassicScore : AchievementReport::HexaScore,
                                                 totalScore, true);
    // This stays true for each later landing too, so the gate against repeated requests is in
    // RequestForNativeReviewInGame.
    if (totalScore >= Locator::Get<RemoteConfig>().remoteConfigData().first_review_score)
        RequestForNativeReviewInGame();
    // StartOutOfMoves has banked by now, so late points go straight to the main score and the goal
    // counter returns to 0. No level-up starts, even when goalReached is true.
    if (isOutOffMove) {
        ScoreUpdateUI(true);
        return;
    }
    if (!goalReached) {
        // The ring shows the share of the goal, so 45 of 60 gives 0.75. A goal of 0 gives an empty
        // ring instead of a division by zero.
        TweenRing(ScoreToAchive > 0 ? static_cast<float>(ScoreCounter) / static_cast<float>(ScoreToAchive) : 0);
        return;
    }
    // A goal: a dragged block goes back, the progress is banked and the next goal shows.
    if (m_drag.copy)
        SetPieceBack();
    TweenRing(1);
    // The old goal must be copied before the next line overwrites it; the level-up routine reads
    // both values.
    ScoreAchived = ScoreToAchive;
    ScoreToAchive = m_game->Score().ScoreToAchive(); // the rules moved on to the next goal
    SettingLevelUpScreen(0);
}

void Gameplay::RequestForNativeReviewInGame()
{
    Settings& stored = Locator::Get<Settings>();
    // Goes on only if no first review flow is recorded and at least one game has been counted.
    if (stored.Get(setting::FirstNativeReviewFlow) > 0 || stored.Get(setting::TotalGamesPlayed) <= 0)
        return;
    const UserProfile* profile = UserProfile::Instance();
    NativeReview_Manager* review = NativeReview_Manager::Find();
    if (profile && profile->isInternetAvailable() && review)
        review->RequestReviewFlow(true);
}

// With bank the goal counter and the ring go back to 0; without it only the total and the best are
// refreshed. Nothing is added to totalScore, because OnScoreUpdate added the points as they
// landed.
void Gameplay::ScoreUpdateUI(bool bank)
{
    if (bank) {
        ScoreCounter = 0;
        if (Text* count = m_parts->progressCount())
            count->SetText("0");
        TweenRing(0);
    }
    if (Text* score = m_parts->score())
        score->SetText(std::to_string(totalScore));
    // Only the label rises here; the profile's best score is not written.
    if (BestScore() < totalScore)
        if (Text* bestText = m_parts->best())
            bestText->SetText(std::to_string(totalScore));
}

// The two labels read as one: a count of 40 and a goal of 100 show "40" and "/100".
void Gameplay::SetGoalTexts()
{
    if (Text* goal = m_parts->goalText())
        goal->SetText("/" + std::to_string(ScoreToAchive));
    if (Text* count = m_parts->progressCount())
        count->SetText(std::to_string(ScoreCounter));
}

void Gameplay::TweenRing(float fill)
{
    Image* ring = m_parts->ring();
    if (!ring)
        return;
    // The callbacks hold Refs and test them at each use, since the ring or its marker may be gone
    // before the tween ends.
    Ref<Image> r(ring);
    Ref<RectTransform> marker(m_parts->ringMarker());
    // A fill of 0.25 takes half a second and leaves the marker at -90 degrees.
    m_ringTween = TweenTo(*ring, "fillAmount", std::clamp(fill, 0.0f, 1.0f), 0.5f)
                      .SetEase(Ease::Linear)
                      .SetId("ScoreProgressBar")
                      .OnUpdate([r, marker] {
                          // The marker rides the ring's edge, from the top clockwise.
                          if (r && marker)
                              marker->SetRotation(-360.0f * r->FillAmount());
                      })
                      .OnStart([marker] {
                          // The marker is visible only while the ring moves.
                          if (RectTransform* m = marker.Get())
                              m->Owner().SetActive(true);
                      })
                      .OnComplete([marker] {
                          if (RectTransform* m = marker.Get())
                              m->Owner().SetActive(false);
                      });
}

void Gameplay::SettingLevelUpScreen(float delay)
{
    StopRoutine("SettingLevelUpScreen");
    // The routine gets self and delay as parameters because a coroutine copies those into its
    // frame; captures would die with this temporary lambda.
    StartRoutine("SettingLevelUpScreen", [](Gameplay* self, float delay) -> Routine {
        co_await Wait::Seconds(delay);
        // isOutOffMove must end the wait as well: StartOutOfMoves closes the input flag, and the
        // routine would otherwise hang.
        co_await Wait::Until([self] { return self->canGamePlayInputFlag || self->isOutOffMove; });
        // Works once, and comes before the out-of-moves exit so that input is handed back on that
        // path too.
        if (self->m_unlockInputAtIntro) {
            self->m_unlockInputAtIntro = false;
            if (auto* input = InputController::Instance())
                input->EnableInput(true);
        }
        if (self->isOutOffMove)
            co_return;
        if (self->isStart || self->ScoreToAchive == ScoreKeeper::kTutorialGoal) {
            // A game's first goal, and the tutorial's boards: no level-up sequence.
            self->isStart = false;
            self->ScoreCounter = 0;
            self->SetGoalTexts();
            self->TweenRing(0);
            co_return;
        }
        // A reached goal, or a game that opened without the flag: the level-up
        // sequence; the latter shows only the goal to reach.
        const bool reachOnly = self->ScoreAchived != 30 && self->ScoreToAchive == ScoreKeeper::FirstGoal(self->CurrentKind());
        // ShowMultiplier reads this flag and pauses a bar that starts while the sequence is up.
        self->m_levelUpShowing = true;
        if (auto* input = InputController::Instance())
            input->DisableInputForDelay(2);
        self->StopBarOnPause();
        self->SetDetails(reachOnly);
    }(this, delay));
}

// Stage 0 clears the bar, stage 1 leaves it as it is, and from 2 on the bar starts again full.
void Gameplay::ShowMultiplier(int stage)
{
    if (stage < 2) {
        if (stage == 0)
            ResetMultiplierBar();
        return;
    }
    // Looks repeat every six stages: stage 2 gives k 0 with sound multiplier_1 and sprite
    // multiplier_bar_0, stage 7 gives 5, and stage 8 gives 0 again under the label "8x".
    const int k = (stage - 2) % 6;
    m_shownStage = stage;
    PlaySound("multiplier_" + std::to_string(k + 1));
    // The old drain has to go first, or it would write the same fill and could end the new combo
    // when it ran out.
    m_multiplierTween.Kill();
    if (Text* label = m_parts->multiplierLabel()) {
        label->SetText(std::to_string(stage) + "x");
        label->SetColor(kMultiplierColours[k]);
        label->SetOutlineColor(kMultiplierOutline);
    }
    if (GameObject* glow = m_parts->multiplierGlow())
        glow->SetActive(true);
    Image* fill = m_parts->multiplierFill();
    if (!fill)
        return;
    fill->SetSprite("multiplier_bar_" + std::to_string(k));
    fill->SetFillAmount(1);
    // This tween is the combo's clock: half the bar is left after 2.5 seconds. Without a fill
    // image the method returned above, and no drain ends the combo.
    m_multiplierTween = TweenTo(*fill, "fillAmount", 0.0f, kMultiplierSeconds)
                            .SetEase(Ease::Linear)
                            .SetId("MultiplierBar")
                            .OnComplete([this] {
                                // The bar ran dry: the combo is over.
                                if (m_game)
                                    m_game->MutableCombo().ResetMultiplierBar();
                                ResetMultiplierBar();
                            });
    m_multiplierPaused = false;
    // The new drain begins running, so it is paused at once if a level-up or a gift has the
    // screen.
    if (m_levelUpShowing || isGiftBeenCollected)
        StopBarOnPause();
}

// Clears the screen's side only. The drain's completion resets the combo in the rules before
// calling this.
void Gameplay::ResetMultiplierBar()
{
    m_multiplierTween.Kill();
    m_multiplierPaused = false;
    m_shownStage = 0;
    if (GameObject* glow = m_parts->multiplierGlow())
        glow->SetActive(false);
    if (Image* fill = m_parts->multiplierFill())
        fill->SetFillAmount(0);
    if (Text* label = m_parts->multiplierLabel())
        label->SetText("");
}

// Without a profile the best is 0, so ScoreUpdateUI shows any positive total as the best.
int Gameplay::BestScore() const
{
    UserProfile* profile = UserProfile::Instance();
    return !profile ? 0 : CurrentKind() == BoardKind::Hexa ? profile->UserBestScore_Hexa() : profile->UserBestScore_Square();
}

float Gameplay::MultiplierFill() const
{
    Image* fill = m_parts ? m_parts->multiplierFill() : nullptr;
    return fill ? fill->FillAmount() : 0;
}

} // namespace tessivo
