#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Property.h"
#include "engine/Tween.h"
#include "engine/ui/EventHandlers.h"
#include "gameplay/rules/Game.h"
#include "gameplay/rules/ContactSnap.h"
#include "engine/TweenSequence.h"
#include "gameplay/screen/BlastTimeline.h"
#include "gameplay/screen/BoardLayout.h"
#include "profile/GameDataType.h"
#include "shell/GameplayLink.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessivo {

class BlocksHandler;
class BoxCollider2D;
class Canvas;
class GameplayParts;
class GridManager;
class HexaGridManager;
class SquareGridManager;
class Image;
class RectTransform;
class SliderHelpInfoPopup;
class Text;
struct TutorialStep;

// The controller of the screen "Gameplay": one endless game after another on
// the square or the hexagonal board. The rules model decides every move; this
// lays the board out, deals the tray onto the screen, turns pointer drags and
// contacts into moves, and animates what the rules decided: blasts, tokens,
// score, goal ring and multiplier.
class Gameplay final : public Component,
                       public GameplayLink,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
    static inline Event<GameDataType> s_powerCounterUIUpdate; // raised here only; the widgets connect to the sink

public:
    static Gameplay* Instance();
    static void Register(); // the template components of the game screen and its popups
    static const PropertyTable& Properties();

    // What other screens read and set.
    bool isLevelCompletedFlag = false; // the game-over screen is up
    bool isHomeButtonPressedFlag = false;
    bool canGamePlayInputFlag = false;
    bool isTutorialHelpAvailable = false;
    bool isStart = false;
    bool isOutOffMove = false;

    // The shell's link.
    bool isLevelCompleted() const override { return isLevelCompletedFlag; }
    bool hasTutorialHelp() const override { return isTutorialHelpAvailable; }
    bool isHomeButtonPressed() const override { return isHomeButtonPressedFlag; }
    bool canGamePlayInput() const override { return canGamePlayInputFlag; }
    void StopBarOnPause() override;
    void DisableToolTip() override;
    void EnableBarFromPauseExit();

    // For the end of a game: a new game on this screen on the board of the
    // profile's mode, and a continue after game over with a free bomb (false
    // when the rules allow none: the game stays over).
    void LoadNextLevel();
    bool OnRescueLevelForObjectives();
    // Raised when the out-of-moves sequence starts (the blocks grey) and when
    // it is time for the game-over screen, 3 s later.
    static inline Event<> OnOutOfMoves;
    static inline Event<> OnLevelCompletedEvent;

    void OnAppPauseResumeHandle(bool isPaused);
    void HandleOnOrientationChanged(ScreenOrientation orientation) override;
    void OnPausePlay();

    // Pointer events of the whole screen.
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    // From the cells of a drag copy.
    void OnCopyContact(int blockCell, BoxCollider2D& other, bool entered);
    // From the boards: a token landed with the points the rules gave it.
    void OnScoreUpdate(int points, bool goalReached);
    // A score past the remote first_review_score: the store is asked once for a review.
    void RequestForNativeReviewInGame();

    void OnBlockRotateClicked(int slot);
    // The current block skin changed: the board in play takes its pictures.
    void SetCurrentBlocks();
    int currentBlockId = 0;

    // Gift bars, powers and the level-up sequence (GameplayGifts.cpp,
    // GameplayPowers.cpp, GameplayLevelUp.cpp).
    // The power widgets redraw their count when their kind is raised.
    static inline Sink<GameDataType> PowerCounterUIUpdate { s_powerCounterUIUpdate };
    bool isBombDragPowerAvail = false; // bomb mode: the bomb is out to be dragged
    bool isComplementryPower = false;  // the bomb out is the free one of a continue
    bool isGiftBeenCollected = false;  // gifts land or a bar grants: new multiplier drains wait
    bool isPowerAdding = false;        // a flight on its way will fill a bar; later gifts wait
    int totalGifts = 0;                // gift icons in flight

    void OnBombPowerButtonPressed();
    // Bomb mode on or off; a continue turns it on with its free bomb 0.5 s later.
    void OnBombPowerUsed();
    // Leaves bomb mode without a blast (the tutorial panel's back action).
    void OnBombPowerSkipped();
    void UpdateBombPowerAvailability(bool isAvail);
    void OpenPowerShop(GameDataType kind);
    // The power widgets show the new count of a kind a moment later.
    void UpdatePowerUICount(GameDataType kind, bool isPurchased);
    // An earned power flies from a gift bar or the combo button to its button.
    void OnBombAddingFromCombo(float delay, bool fromGiftBar);
    void OnRoateAddingFromCombo(float delay, bool fromGiftBar);
    // The power shop calls these after it added powers to the profile.
    void BombAddFromShopScreen() override;
    void RotatePowerVideoCompleteAnim() override;
    void PowerUseFirebaseEvent(const std::string& power);
    // The played mode as analytics names it: "classic", "classicfun" or "levelmode".
    static const char* AnalyticsMode();
    // Powers that changed in the game or in the profile since the last call
    // (shop, combo, rewards) end up in both; the profile saves at once.
    void SyncPowers();
    float GiftBarFill(bool rotate) const;

    // The level-up sequence: a reached goal's panel and reward, then the next goal's.
    void SetDetails(bool reachOnly);
    void ShowLevelUpTip();
    void DisableAnimation();
    bool isLevelUpAvailable() const { return m_levelUpShowing; }

    // The tutorials (GameplayTutorial.cpp). tutorialLevel is the step: 0 not
    // started in this run of the screen, 1 to 6 the square board's, 7 to 9 the
    // gift cell's, -1 ended.
    int tutorialLevel = 0;
    void ShowTutorialHelp();
    // A turn of the step's block; true when it moved the tutorial on.
    bool ShowRotateDrageHelp(int rotateState);
    // The panel's skip and back key: the step is skipped, or the tutorial ends.
    void OnTutorialLevelHelpSkipped();
    void OnGiftRewardHelpDone();
    // The tutorial's panel closed by any path; the gift tutorial's steps end with it.
    void OnTutorialPanelClosed();
    // The help tips close: the multiplier bar the bomb tip hid comes back; the goal tip leads nowhere.
    void OnBombPowerHelpSkipped();
    void CheckForComboPowerHelp() {}
    // The turn step was skipped after its block was turned: its power comes back.
    void ResetpowercountonSkipRotate();
    // The scale in world units of a block laid on the board, for the demonstrations.
    float BlockScaleOnBoard() const;
    // The board's fit to its area; effects over it undo it to keep their size.
    float CurrentScale() const { return m_fitScale; }

    // The rules and what the screen shows, for tests, the benchmark and the dump.
    Game* Rules() const { return m_game.get(); }
    GridManager* Board() const;
    nlohmann::json DumpState() const;
    int ShownScore() const { return totalScore; }
    int ShownMultiplier() const { return m_shownStage; }
    float MultiplierFill() const;
    // The player's best on this board, as the profile keeps it.
    int BestScore() const;
    bool IsDragging() const { return m_drag.copy.Get() != nullptr; }
    const BoardLayout& Layout() const { return m_layout; }

    // Effects from the pool, placed at the parent's origin and scaled for the
    // board; one asked to be disabled is placed, then switched off.
    GameObject* SpawnParticle(const std::string& name, GameObject& parent, bool disable = false);
    void PlaySound(const std::string& clip);
    RectTransform* BirdTransform() const;
    Vec2 BirdWorldPosition() const;
    GameObject* EffectsLayer() const;
    float WorldUnit() const;
    Vec2 CanvasSize() const;

    // Score shown on the screen: points land as their tokens do.
    int totalScore = 0;
    int ScoreCounter = 0;
    int ScoreToAchive = 120;
    int ScoreAchived = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool m_gameEndReported = false; // this game's end went to the achievements
    friend class GameplayTestAccess;

    struct Drag {
        Ref<GameObject> copy;
        Ref<BlocksHandler> source;
        int slot = -1;           // 0..2, or Game::kSpareSlot
        int pointerId = -1;
        bool begun = false;
        float offsetY = 0;       // raise above the finger, world units
        std::vector<CollidedPiece> contacts;
        std::vector<CollidedPiece> snap;
        std::optional<Vec2> anchor; // where the last contact changed
        float maxDistance = 0.25f;  // world units
        bool spareHovered = false;
        int hoveredSlot = -1;       // a tray slot touched by the spare block
        bool bomb = false;          // the copy is the bomb
        int bombTarget = -1;        // the board cell under it
        std::vector<int> bombTouching; // the board cells its contact point touches now
    };
    // What a reached goal pays into the bars, for the level-up to show.
    struct PendingReward {
        GoalReward reward;
        bool granted[2] = { false, false }; // rotate, bomb
        int after[2] = { 0, 0 };            // the bar's points once the reward is in
    };

    // Set-up.
    void BindParts();
    Routine StartRoutine_();
    void SetCurrentModeGameplay();
    void SetEndlessMode();
    void ResetGrid();
    void SetScalePropertyOfBoard();
    void SetCurrentScale();
    void SetBoardAreaRect();
    GameSetup MakeSetup() const;
    BoardKind CurrentKind() const;

    // Tray.
    void ShowTray(bool intro);
    void ShowSlot(int slot, bool grow, float delay);
    void ShowSpare();
    void UpdateRotateButtons();
    void ShowMoveCheck();
    void CheckForNextMove(bool fromRotateClick = false);
    void GenerateAllBlocksAlong();

    // Drag and drop.
    int SlotAt(const PointerEventData& e) const;
    void PickUp(int slot, const PointerEventData& e);
    void MoveCopyTo(Vec2 screen);
    Vec2 CopyWorldPosition() const;
    void AfterContact(bool blockForm, bool entered);
    void Release();
    bool TryPlace();
    bool TryPark();
    bool TryUnpark();
    void SetPieceBack();
    void EndDrag();
    void enableCollision(bool panes);

    // What a move did.
    void AnimateMove(const MoveResult& result, const std::vector<int>& coloursBefore, bool bomb);
    void AfterTrayChange(bool newTray, double delay);
    void StartOutOfMoves();
    void OutOfSpaceForClassicMode();
    void OnLevelCompleted();
    void DimBackground(float alpha, float seconds);
    // A tap on a board cell drops the continue's free bomb there, as a drag would.
    bool TryFreeBomb(const PointerEventData& e);

    // Gift bars.
    void OnGiftCollected(const GiftFlight& gift, int count);
    Routine GiftFlight_(GiftFlight gift, int count);
    Routine CollectOnLevelUp(bool rotate, float x);
    Routine CollectPowerBarGift(bool rotate);
    void FillBar(bool rotate, float seconds);
    void ResetGiftBars();
    GameObject* SpawnIcon(const std::string& sprite, Vec2 world, Vec2 size);
    Tween FlyIcon(GameObject& icon, Vec2 to, float seconds);

    // Bomb mode and the bomb's drag.
    void OnBombPowerButton();
    void EnterBombMode();
    void OpenBombOverlay();
    void LeaveBombMode(bool skipped);
    void ShowTraySlots(bool shown, bool grow);
    bool IsOnDragBomb(const PointerEventData& e) const;
    void PickUpBomb(const PointerEventData& e);
    void OnBombContact(BoxCollider2D& other, bool entered);
    void ReleaseBomb();
    bool HoldBombTarget();
    void SetDraggedPowerBack();
    void OnBombPowerPlaced(int cell);
    void SetDim(float alpha, float seconds, float delay = 0);
    Routine PowerFlight(GameDataType kind, float delay, bool fromGiftBar);

    // The level-up sequence.
    void IntroAnimAchive(int score);
    void IntroAnimReach(int score);
    void ExitAnimAchive();
    void OnGiftReward();
    void StopLevelUp();
    Routine ScoreAddOnMainAnimation();

    // Score, goal and multiplier.
    void ScoreUpdateUI(bool bank);
    void SetGoalTexts();
    void TweenRing(float fill);
    void SettingLevelUpScreen(float delay);
    void ShowMultiplier(int stage);
    void ResetMultiplierBar();

    // The square tutorial: SetEndlessMode opens a square game at its step.
    bool StartSquareTutorial();
    bool SpareSlotShown() const;
    void SetClassicSquareHelp();
    void OnSpareBlockHelp();
    void SetDefaultBlocks();
    void AfterTutorialPlacement(const MoveResult& result, const std::vector<int>& cells, const TrayBlock& block);
    // The gift cell's tutorial: step 7 shows where its block fits, step 8 what its gift does once placed.
    void OnGiftBlockHelp();
    void AfterGiftBlockPlaced(bool giftBlasted);
    void OnGiftCollectionEnded();
    void EndGiftTutorial(int level);
    // A step holds the game: only its block lifts, only its cells take it, no turn but the taught one.
    bool TutorialHoldsTheGame() const { return isTutorialHelpAvailable && tutorialLevel >= 1 && tutorialLevel <= 7; }
    void AfterTutorialPark();
    const TutorialStep* CurrentStep() const;
    SliderHelpInfoPopup* OpenTutorialPanel();
    void CloseTutorialPanel();
    void EndTutorialLimits();
    nlohmann::json TutorialJson() const;

    nlohmann::json TrayJson(int slot) const;
    nlohmann::json PowersJson() const;
    nlohmann::json LevelUpJson() const;
    void ApplyTexts();
    Vec2 ToScreen(Vec2 world) const;

    Ref<GameplayParts> m_parts;
    Ref<SquareGridManager> m_square;
    Ref<HexaGridManager> m_hexa;
    Ref<Canvas> m_canvas;
    std::unique_ptr<Game> m_game;
    BoardLayout m_layout;
    bool m_landscape = false;
    bool m_landscapeLeft = false; // the raise of a dragged block is larger on this side
    float m_fitScale = 1;
    Drag m_drag;
    Connections m_connections;        // the template's buttons, for the screen's life
    Connections m_enabledConnections; // outside events, while enabled
    std::uint64_t m_dumpId = 0;
    std::uint64_t m_gameCount = 0;
    std::vector<Ref<BlocksHandler>> m_slots; // 0..2 tray, 3 spare
    Tween m_multiplierTween;
    Tween m_ringTween;
    int m_shownStage = 0;
    bool m_multiplierPaused = false;
    bool m_levelUpShowing = false;
    bool m_overRaised = false;
    bool m_unlockInputAtIntro = false; // a new game from the game-over screen
    TweenSequence m_levelUpSequence;
    Tween m_dimTween;
    PendingReward m_pendingReward;
    int m_barShown[2] = { 0, 0 };     // the points each bar's fill shows: rotate, bomb
    int m_addAfterFill[2] = { 0, 0 }; // a reward's points beyond a full bar, carried into it
    int m_syncedPowers[2] = { -1, -1 }; // rotate and bomb counts as last synced, -1 not yet
    int m_flightCount = 0;              // names the routines of flights running side by side
    bool m_scoreBanked = false;
};

} // namespace tessivo
