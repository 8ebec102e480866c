/*
 * Runs the game screen: it joins the rules in m_game to the board, tray, bars, sounds and stored
 * profile. OnEnable binds the parts and the events, then StartRoutine_ leads through
 * SetCurrentModeGameplay to SetEndlessMode, which sets up a game. LoadNextLevel enters at the same
 * point for a further game, while OnRescueLevelForObjectives carries on with the one that ended.
 * Layout flows from SetBoardAreaRect, which fills m_layout, to the scales read from it. Delayed
 * steps are named Invokes, so that ResetGrid and others can cancel them by name before they touch
 * a newer game.
 */
#include "gameplay/screen/Gameplay.h"

#include "gameplay/effects/BlockChangeParticle.h"
#include "gameplay/effects/OnFireAnim.h"
#include "gameplay/effects/RocketSlerp.h"
#include "gameplay/effects/RocketTween.h"
#include "gameplay/effects/SpareBlockHighlighter.h"

#include "economy/CustomizeShopEvents.h"

#include "ads/AdController.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "economy/CustomizeShopEvents.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/blocks/BlocksHandler.h"
#include "gameplay/boards/GridManager.h"
#include "gameplay/rules/SquareTutorial.h"
#include "gameplay/popups/LevelCompletedPopup.h"
#include "gameplay/popups/PausePopup.h"
#include "gameplay/popups/ReviewRewardPopup.h"
#include "gameplay/screen/AnimatorController.h"
#include "gameplay/screen/GameplayParts.h"
#include "gameplay/screen/GameplayUIHandler.h"
#include "gameplay/screen/ComboPowerHelpPopup.h"
#include "gameplay/screen/GiftRewardPopup.h"
#include "gameplay/screen/PowerUIHandler.h"
#include "gameplay/preview/TempPieceHandler.h"
#include "gameplay/preview/TempScene.h"
#include "gameplay/screen/HelpInfoPanel.h"
#include "gameplay/screen/HelpInfoPopup.h"
#include "gameplay/screen/SliderHelpInfoPopup.h"
#include "locale/LocaleManager.h"
#include "platform/driver/DumpRegistry.h"
#include "profile/UserProfile.h"
#include "services/RemoteConfig.h"
#include "shell/InputController.h"
#include "shell/LoadingContent.h"
#include "shell/OrientationDetector.h"
#include "shell/ParticleSpawner.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"

#include <algorithm>

namespace tessivo {

namespace {
// Each kind's rulebook is loaded on first use and kept until the program ends, so the returned
// reference stays valid from game to game. The fallback is kept in the same way: after a failed
// load the data isn't read again.
const Rulebook& RulesFor(BoardKind kind)
{
    static std::unique_ptr<Rulebook> square;
    static std::unique_ptr<Rulebook> hexa;
    auto& book = kind == BoardKind::Square ? square : hexa;
    if (!book) {
        std::string error;
        book = Rulebook::LoadDefault(kind, &error);
        if (!book) {
            // The shipped data is broken: play on one one-cell block rather than not at all.
            Log::Error("game: the block data would not load (", error, "); playing with single cells");
            BlockLibrary fallback;
            BlockTemplate one;
            one.name = "Single";
            // One turn with one cell at 0, 0 is enough for the deal, which picks any template
            // below the template count. The palette offers nine colours, the most that
            // TrayGenerator::ColoursInPlay asks for.
            one.rotationDetails.push_back({ { PieceAlignment { 0, 0 } } });
            fallback.MutableTemplates().push_back(one);
            fallback.MutablePalettes().push_back({ { 0, 1, 2, 3, 4, 5, 6, 7, 8 } });
            book = std::make_unique<Rulebook>(kind, std::move(fallback));
        }
    }
    return *book;
}

Settings& Stored() { return Locator::Get<Settings>(); }
} // namespace

Gameplay* Gameplay::Instance() { return Locator::Find<Gameplay>(); }

// Has to run before anything looks these classes up by name.
void Gameplay::Register()
{
    ComponentRegistry::Register<Gameplay>("Gameplay");
    ComponentRegistry::Register<GameplayParts>("GameplayParts");
    ComponentRegistry::Register<SpareBlockHighlighter>("SpareBlockHighlighter");
    ComponentRegistry::Register<RocketTween>("RocketTween");
    ComponentRegistry::Register<RocketSlerp>("RocketSlerp");
    ComponentRegistry::Register<OnFireAnim>("OnFireAnim");
    ComponentRegistry::Register<BlockChangeParticle>("BlockChangeParticle");
    ComponentRegistry::Register<LevelCompletedPopup>("LevelCompletedPopup");
    ComponentRegistry::Register<PausePopup>("PausePopup");
    ComponentRegistry::Register<GameplayUIHandler>("GameplayUIHandler");
    ComponentRegistry::Register<PowerUIHandler>("PowerUIHandler");
    ComponentRegistry::Register<AnimatorController>("AnimatorController");
    ComponentRegistry::Register<GiftRewardPopup>("GiftRewardPopup");
    ComponentRegistry::Register<ReviewRewardPopup>("ReviewRewardPopup");
    ComponentRegistry::Register<ComboPowerHelpPopup>("ComboPowerHelpPopup");
    ComponentRegistry::Register<SliderHelpInfoPopup>("SliderHelpInfoPopup");
    ComponentRegistry::Register<HelpInfoPopup>("HelpInfoPopup");
    ComponentRegistry::Register<HelpInfoPanel>("HelpInfoPanel");
    ComponentRegistry::Register<TempScene>("TempScene");
    ComponentRegistry::Register<TempPieceHandler>("TempPieceHandler");
}

const PropertyTable& Gameplay::Properties()
{
    // Its parts are named on GameplayParts; the controller has no settings of its own.
    static const PropertyTable table {};
    return table;
}

// Null until BindParts has run, and also when the template has no board root. Both managers sit on
// the same root, and the current mode picks between them.
GridManager* Gameplay::Board() const
{
    if (!m_parts)
        return nullptr;
    return CurrentKind() == BoardKind::Hexa ? static_cast<GridManager*>(m_hexa.Get()) : static_cast<GridManager*>(m_square.Get());
}

// Read from the profile on each call, so the kind can change while m_game still holds rules for
// the other one; SetEndlessMode compares the two. Without a profile the board is square.
BoardKind Gameplay::CurrentKind() const
{
    const UserProfile* profile = UserProfile::Instance();
    return profile && profile->thisMode == GameMode::ClassicHexa ? BoardKind::Hexa : BoardKind::Square;
}

void Gameplay::Awake()
{
    // Registered under both types so that code knowing only GameplayLink finds the same object.
    // OnDestroy must withdraw both, or a lookup would return a destroyed screen.
    Locator::Provide<Gameplay>(this);
    Locator::Provide<GameplayLink>(this);
}

void Gameplay::OnDestroy()
{
    Locator::Withdraw<Gameplay>(this);
    Locator::Withdraw<GameplayLink>(this);
}

void Gameplay::BindParts()
{
    // OnEnable calls this each time, but the binding must happen once: a second pass would add
    // more grid managers and make each button press count twice. That is why these handlers go
    // into m_connections, which OnDisable leaves alone.
    if (m_parts)
        return;
    // The template names the parts on its GameplayParts; without one the screen shows nothing, but runs.
    GameplayParts* parts = Owner().GetComponent<GameplayParts>();
    m_parts = parts ? parts : Owner().AddComponent<GameplayParts>();
    if (Canvas* nearest = Owner().GetComponentInParent<Canvas>())
        m_canvas = nearest->RootCanvas();
    if (GameObject* root = m_parts->boardRoot()) {
        m_square = root->AddComponent<SquareGridManager>();
        m_hexa = root->AddComponent<HexaGridManager>();
    }
    if (Button* pause = m_parts->pause())
        m_connections.Add(pause->OnClick, [this] { OnPausePlay(); });
    for (int slot = 0; slot < 3; ++slot)
        if (Button* b = m_parts->rotate(slot))
            m_connections.Add(b->OnClick, [this, slot] { OnBlockRotateClicked(slot); });
    if (Button* bomb = m_parts->bombButton())
        m_connections.Add(bomb->OnClick, [this] { OnBombPowerButtonPressed(); });
    // Four entries stay for the life of the screen; ResetGrid empties them without changing the
    // size.
    m_slots.resize(4);
}

void Gameplay::OnEnable()
{
    // Comes first because the rest of the method uses m_parts without checking it. What is
    // connected below goes into m_enabledConnections, which OnDisable clears, so enabling the
    // screen again doesn't double it.
    BindParts();
    OrientationDetector* detector = OrientationDetector::Instance();
    HandleOnOrientationChanged(detector ? detector->currentOrientation
                                        : OrientationLayout::Landscape() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait);
    // The detector tells the game first, but only while someone listens: be told in any case.
    m_enabledConnections.Add(OrientationDetector::OnOrientationChanged, [this](ScreenOrientation o) {
        if (OrientationDetector::IsLandscape(o) != m_landscape)
            HandleOnOrientationChanged(o);
    });
    m_enabledConnections.Add(OrientationDetector::OnAppPauseResumeHandle, [this](bool paused) { OnAppPauseResumeHandle(paused); });
    // The pause screen gives the multiplier bar back when it closes.
    m_enabledConnections.Add(StackManager::OnScreenStatusChangedEvent, [this](bool opened, const std::string& name) {
        if (!opened && (name == "PausePopup" || name == "PowerShopPopup"))
            EnableBarFromPauseExit();
    });
    m_enabledConnections.Add(LocaleManager::OnLocaleChangedEvent, [this](const Locale&) { ApplyTexts(); });
    ApplyTexts();
    m_enabledConnections.Add(CustomizeShopEvents::OnBlockChanged, [this] { SetCurrentBlocks(); });
    SetCurrentBlocks();
    if (AdController* ads = Locator::Find<AdController>()) {
        m_enabledConnections.Add(ads->BannerAdStatusChanged(), [this](bool showing) { m_parts->OnBannerAdsShowing(showing); });
        // The event reports changes only, so the present state is asked for once here.
        m_parts->OnBannerAdsShowing(ads->isBannerShowing());
    } else {
        m_parts->OnBannerAdsShowing(false);
    }
    m_dumpId = DumpRegistry::Add("game", [this] { return DumpState(); });
}

void Gameplay::SetCurrentBlocks()
{
    const UserProfile* profile = UserProfile::Instance();
    if (!profile || !profile->_UserProfileData)
        return;
    const int skin = profile->CurrentItem(CustomiseKind::Block);
    if (skin < 0)
        return;
    // The id is kept even when the list has no look for it; in that case the sprite stays as it
    // was. The sprite is a static member of the grid manager, shared by all boards of that kind.
    currentBlockId = skin;
    const bool hexa = profile->thisMode == GameMode::ClassicHexa;
    const auto& looks = hexa ? profile->gameplayThemeData.HexaBlocksDataList : profile->gameplayThemeData.SquareBlocksDataList;
    if (skin < static_cast<int>(looks.size()))
        (hexa ? HexaGridManager::hexBlocksSprite : SquareGridManager::squareBlocksSprite) = looks[skin].blockImage;
}

bool Gameplay::SpareSlotShown() const
{
    // A tutorial that ended by its skip leaves "SpareBlockHelpDone" unset; the slot is the player's all the same.
    return Stored().Get(setting::SpareBlockHelpDone) == 1 || Stored().Get(setting::ClassicSquareTutorialHelp) == 1;
}

void Gameplay::OnDisable()
{
    if (auto* sound = UIAudioController::Instance())
        sound->DisableBGSoundForUI(false);
    m_ringTween.Kill();
    // Tweens and handlers that reach into this screen are stopped before the tutorial lock and the
    // score are dealt with.
    StopLevelUp();
    m_enabledConnections.Clear();
    DumpRegistry::Remove(m_dumpId);
    // A tutorial step locked the screen's orientation; a game left during it gives it back.
    if (isTutorialHelpAvailable)
        if (OrientationDetector* detector = OrientationDetector::Instance())
            detector->UnlockOrientation(true);
    // A game left from the pause screen keeps its score as a best score.
    if (!isLevelCompletedFlag && m_game)
        if (UserProfile* profile = UserProfile::Instance())
            profile->UpdateGameplayScore(m_game->Score().totalScore());
}

void Gameplay::Start() { StartRoutine("StartRoutine", StartRoutine_()); }

// Input is shut first, the board is built after 0.25 seconds, and the veil goes 0.3 seconds later,
// at about 0.55. The EnableInput call in SetCurrentModeGameplay answers the DisableInput here, so
// a change to one needs the other.
Routine Gameplay::StartRoutine_()
{
    if (auto* input = InputController::Instance())
        input->DisableInput(true);
    canGamePlayInputFlag = false;
    co_await Wait::Seconds(0.25);
    // Set before the game is built because SetEndlessMode reads it when it picks the level-up
    // delay.
    isStart = true;
    SetCurrentModeGameplay();
    co_await Wait::Seconds(0.3);
    LoadingContent::SetShown(false); // the veil the menu put up while the board was built
}

// Called only when a new Game object is made, for the first game or after a change of board kind.
// A replay goes through NewGame instead and doesn't read the remote settings, stored values and
// power counts again here.
GameSetup Gameplay::MakeSetup() const
{
    const RemoteConfigData& remote = Locator::Get<RemoteConfig>().remoteConfigData();
    GameSetup setup;
    GameRandom* random = Locator::Find<GameRandom>();
    // Without a GameRandom the seed follows the count of games. SetEndlessMode raises that count
    // after this call, so the first game gets seed 1.
    setup.seed = random ? random->NextU64() : 1 + m_gameCount;
    setup.settings.hexamodeUnlockScore = remote.hexamode_unlockscore;
    setup.settings.classicRescueCount = remote.classic_rescuecount;
    setup.settings.rotateGiftBarCount = remote.rotategiftbar_count;
    setup.settings.bombGiftBarCount = remote.bombgiftbar_count;
    setup.settings.giftBlockProbability = remote.giftblock_probability;
    setup.settings.minimumScoreForGiftBlock = remote.minimum_score_for_giftblock;
    setup.settings.firstReviewScore = remote.first_review_score;
    Settings& stored = Stored();
    setup.giftBlockHelp = stored.Get(setting::GiftBlockHelp);
    setup.lifetimeScore = stored.Get(setting::TotalScore);
    setup.hexaUnlocked = stored.Get(setting::HexaModeUnlocked) == 1;
    if (UserProfile* profile = UserProfile::Instance()) {
        setup.rotatePowers = profile->GetPowerCount(GameDataType::RotatePower);
        setup.bombPowers = profile->GetPowerCount(GameDataType::BombPower);
        // The flag is read and then set at once, so only the first setup of a run counts as the
        // first game. TrayGenerator::PickPalette returns palette 0 for that case.
        setup.firstGameOfRun = !profile->FlagforColor;
        profile->FlagforColor = true;
    } else {
        setup.firstGameOfRun = m_gameCount == 0;
    }
    return setup;
}

void Gameplay::SetCurrentModeGameplay()
{
    // A first value for the goal; SetEndlessMode replaces it with the one the game reports.
    ScoreToAchive = ScoreKeeper::FirstGoal(CurrentKind());
    if (auto* input = InputController::Instance())
        input->EnableInput(true);
    SetEndlessMode();
}

void Gameplay::LoadNextLevel()
{
    // These flags are cleared before SetEndlessMode because they still describe the game that has
    // just ended.
    isLevelCompletedFlag = false;
    isOutOffMove = false;
    // The game-over screen closed the input gate for the new game; its intro opens it.
    m_unlockInputAtIntro = true;
    DimBackground(0, 0.25f);
    if (GameObject* bar = m_parts->multiplierBar())
        bar->SetActive(true);
    SetEndlessMode();
}

// Sets up a game from start to finish, and the order matters. The old pieces and pending calls go
// first, then the rules start, then the counters and the board are drawn from the rules' state,
// and last the tray is scheduled. Drawing before m_game is ready would show the old game or find
// no game at all.
void Gameplay::SetEndlessMode()
{
    ResetGrid();
    const BoardKind kind = CurrentKind();
    // A Game is tied to its rulebook, so a change of board kind needs a new one; otherwise the
    // same object starts over.
    if (!m_game || m_game->Rules().Kind() != kind) {
        m_game = std::make_unique<Game>(RulesFor(kind), MakeSetup());
        // The new game's power counts came from the profile in MakeSetup, so they are noted here
        // as already in step with it.
        m_syncedPowers[0] = m_game->RotatePowers();
        m_syncedPowers[1] = m_game->BombPowers();
    } else {
        m_game->NewGame();
    }
    // Until the square tutorial is done every goal is the tutorial's.
    isTutorialHelpAvailable = false;
    m_game->MutableScore().SetTutorialGoal(Stored().Get(setting::ClassicSquareTutorialHelp) == 0 && !TutorialBook::Default().Empty());
    StopLevelUp();
    if (isBombDragPowerAvail)
        LeaveBombMode(true);
    isComplementryPower = false;
    ResetGiftBars();
    ++m_gameCount;
    isOutOffMove = false;
    m_overRaised = false;
    totalScore = 0;
    ScoreCounter = 0;
    ScoreAchived = 0;
    // Read after SetTutorialGoal, so that the screen takes over the goal that is in force.
    ScoreToAchive = m_game->Score().ScoreToAchive();

    // Fills m_layout for the current kind before the grid is made. CreateGrid then has to come
    // before ShowBoard, which needs cells to show the state on.
    SetScalePropertyOfBoard();
    if (GridManager* board = Board())
        if (GameObject* root = m_parts->boardRoot()) {
            board->CreateGrid(*root);
            board->ShowBoard(m_game->Board());
        }
    if (Image* bird = m_parts->bird()) {
        bird->SetSprite(kind == BoardKind::Hexa ? "goal_flower" : "goal_bird");
        // Enabled again, so that a look applier on it paints the new board's marker.
        bird->Owner().SetActive(false);
        bird->Owner().SetActive(true);
    }
    if (Text* best = m_parts->best())
        if (UserProfile* profile = UserProfile::Instance())
            best->SetText(std::to_string(kind == BoardKind::Hexa ? profile->UserBestScore_Hexa() : profile->UserBestScore_Square()));
    ScoreUpdateUI(false);
    SetGoalTexts();
    if (Image* ring = m_parts->ring())
        ring->SetFillAmount(0);
    ResetMultiplierBar();
    if (GameObject* spare = m_parts->spareContainer())
        spare->SetActive(SpareSlotShown());
    if (auto* sound = UIAudioController::Instance())
        sound->EnableBGSoundForGamePlay();
    if (AdController* ads = Locator::Find<AdController>())
        ads->SetVideoWatchedForThisLevel(false);
    SyncPowers();
    s_powerCounterUIUpdate.Invoke(GameDataType::RotatePower);
    s_powerCounterUIUpdate.Invoke(GameDataType::BombPower);
    UpdateBombPowerAvailability(false);

    StackManager* stack = StackManager::Instance();
    // A game set up underneath the leaderboard takes no input yet.
    canGamePlayInputFlag = !(stack && stack->PeekScreenName() == "LeaderboardPopup");
    // The tray arrives 0.3 s after the board, unless a tutorial step deals its own.
    CancelInvoke("DelayInBottomBlocksDisplay");
    // A tray still due from an earlier setup would otherwise arrive in this game as well.
    CancelInvoke("SetEndlessMode");
    if (!StartSquareTutorial()) {
        const bool intro = m_gameCount == 1 || kind == BoardKind::Square;
        Invoke("DelayInBottomBlocksDisplay", 0.3, [this, intro] { ShowTray(intro && CurrentKind() == BoardKind::Square); });
    }
    SettingLevelUpScreen(isStart ? 1.5f : 2.0f);
}

void Gameplay::ResetGrid()
{
    // The drag ends before the blocks are destroyed, so that it doesn't go on with a block that is
    // gone.
    EndDrag();
    m_gameEndReported = false;
    for (auto& slot : m_slots)
        if (BlocksHandler* b = slot.Get())
            b->Owner().Destroy();
    for (auto& slot : m_slots)
        slot = nullptr;
    // Both boards are cleared, not just the current one, because the mode may have changed since
    // the last game and the other manager would keep its old cells.
    if (GridManager* board = m_square.Get())
        board->ResetGrid();
    if (GridManager* board = m_hexa.Get())
        board->ResetGrid();
    // These calls were scheduled by the old game. Left running, they could check for moves, deal
    // blocks or end the game on the new board.
    CancelInvoke("CheckForNextMove");
    CancelInvoke("GenerateAllBlocksAlong");
    CancelInvoke("OutOfSpaceForClassicMode");
    CancelInvoke("OnLevelCompleted");
    m_parts->SetSpareHint(false);
}

bool Gameplay::OnRescueLevelForObjectives()
{
    // When there is no game or the rules refuse to continue, nothing on the screen has been
    // touched yet and the caller gets false.
    if (!m_game || !m_game->Continue())
        return false;
    if (auto* sound = UIAudioController::Instance())
        sound->EnableBGSoundForGamePlay();
    // From here the marks of the game over are undone: flags, grey cells, grey blocks and the
    // dimmed background. The board and the tray blocks stay where they were.
    isLevelCompletedFlag = false;
    isOutOffMove = false;
    m_overRaised = false;
    canGamePlayInputFlag = true;
    if (GridManager* board = Board())
        board->SetGrey(0);
    for (auto& slot : m_slots)
        if (BlocksHandler* b = slot.Get())
            b->SetGrey(0);
    // The game's points were banked at the decision; the goal counts on from 0.
    SetGoalTexts();
    // The combo bar went with the game over; the game goes on, so does the bar.
    if (GameObject* bar = m_parts->multiplierBar())
        bar->SetActive(true);
    DimBackground(0, 0.1f);
    SyncPowers();
    ShowMoveCheck();
    // The free bomb comes out at once.
    isComplementryPower = true;
    CancelInvoke("OnBombPowerUsed");
    // The test is made when the half second is over, because bomb mode may have been entered by
    // then and must not be started twice.
    Invoke("OnBombPowerUsed", 0.5, [this] {
        if (!isBombDragPowerAvail)
            OnBombPowerUsed();
    });
    return true;
}

// Layout.

void Gameplay::HandleOnOrientationChanged(ScreenOrientation orientation)
{
    m_landscape = OrientationDetector::IsLandscape(orientation);
    m_landscapeLeft = orientation == ScreenOrientation::LandscapeLeft;
    SetBoardAreaRect();
    // The rectangle has its new size once the layout pass has run.
    CancelInvoke("SetCurrentScale");
    Invoke("SetCurrentScale", 0.15, [this] { SetCurrentScale(); });
    // Scales at once with the size known now, so the board isn't left at its old scale for 0.15
    // seconds; the delayed call then corrects it.
    SetCurrentScale();
}

void Gameplay::SetBoardAreaRect()
{
    if (!m_parts)
        return;
    // Without a canvas the defaults of 720 by 1280 stand.
    BoardLayout::Screen screen;
    screen.landscape = m_landscape;
    if (Canvas* canvas = m_canvas.Get()) {
        const Vec2 size = RectOf(canvas->Owner()).Size();
        screen.width = size.x;
        screen.height = size.y;
        // Strictly more than twice as tall as wide: 720 by 1560 gives 2.17 and counts, 720 by 1280
        // gives 1.78 and doesn't. The floor of 1 keeps a canvas without width from dividing by
        // zero.
        screen.extraTall = !m_landscape && size.y / std::max(1.0f, size.x) > 2.0f;
    }
    screen.adsRemoved = Stored().Get(setting::RemoveAds) == 1;
    // With these sizes BoardLayout gives a square board 0.665 and a hexagonal one 0.687, or 0.725
    // on an extra tall screen.
    const int rows = CurrentKind() == BoardKind::Hexa ? 9 : 8;
    m_layout = BoardLayout::For(CurrentKind(), rows, CurrentKind() == BoardKind::Hexa ? 9 : 8, screen);
    if (RectTransform* area = m_parts->boardArea()) {
        area->SetOffsetMin({ m_layout.offsetMin.x, m_layout.offsetMin.y });
        area->SetOffsetMax({ m_layout.offsetMax.x, m_layout.offsetMax.y });
    }
    // The level-up panel takes the same rectangle, so it lies over the board in both orientations.
    if (GameObject* levelUp = m_parts->levelUp()) {
        RectOf(*levelUp).SetOffsetMin({ m_layout.offsetMin.x, m_layout.offsetMin.y });
        RectOf(*levelUp).SetOffsetMax({ m_layout.offsetMax.x, m_layout.offsetMax.y });
    }
}

void Gameplay::SetCurrentScale()
{
    RectTransform* area = m_parts ? m_parts->boardArea() : nullptr;
    RectTransform* container = m_parts ? m_parts->boardContainer() : nullptr;
    if (!area || !container)
        return;
    // This is the measured size after layout, not the offsets just set, which is why the call is
    // repeated after a turn. An area of 560 by 700 gives a scale of 1.
    const Vec2 size = area->Size();
    m_fitScale = BoardLayout::FitScale(size.x, size.y);
    container->SetLocalScale({ m_fitScale, m_fitScale, 1 });
}

void Gameplay::SetScalePropertyOfBoard()
{
    // Must come first: the root's scale and the slide's starting point below are read from the
    // m_layout it fills.
    SetBoardAreaRect();
    if (GameObject* root = m_parts->boardRoot())
        RectOf(*root).SetLocalScale({ m_layout.currentScale1, m_layout.currentScale1, 1 });
    SetCurrentScale();
    // The board slides in when a game is set up.
    if (RectTransform* slide = m_parts->boardSlide()) {
        // The board jumps to its starting point at once, waits 0.1 seconds and slides for half a
        // second. The sound hangs on the tween's start so that it follows the delay.
        slide->SetAnchoredPosition({ m_layout.slideFrom.x, m_layout.slideFrom.y });
        TweenTo(*slide, "anchoredPosition", Vec2 { 0, 0 }, 0.5f).SetDelay(0.1f).SetEase(Ease::OutBack).OnStart([this] {
            PlaySound("board_entry");
        });
    }
}

Vec2 Gameplay::CanvasSize() const
{
    // Before the parts are bound, or without a canvas, a portrait size is assumed, which makes
    // WorldUnit 1280 / 10 = 128.
    Canvas* canvas = m_parts ? m_canvas.Get() : nullptr;
    return canvas ? RectOf(canvas->Owner()).Size() : Vec2 { 720, 1280 };
}

float Gameplay::WorldUnit() const { return BoardLayout::WorldUnit(CanvasSize().y); }

// Pause.

void Gameplay::OnPausePlay()
{
    if (!InputController::canInput() || isLevelCompletedFlag || !canGamePlayInputFlag)
        return;
    // Input is shut for 0.7 seconds and the pause screen opens at 0.75. The delay below has to
    // stay the longer of the two: the callback tests canInput again and would give up while input
    // is still shut.
    if (auto* input = InputController::Instance())
        input->DisableInputForDelay(0.7f);
    if (auto* sound = UIAudioController::Instance())
        sound->OnButtonTap();
    CancelInvoke("OnPauseButton");
    Invoke("OnPauseButton", 0.75, [this] {
        StackManager* stack = StackManager::Instance();
        // A tutorial step may be left through the pause screen too, so that its Home always works.
        const std::string top = stack ? stack->PeekScreenName() : "";
        // The state is tested again because the game may have ended or another screen opened
        // during the wait. With no stack the name is empty and onTop is false, so stack isn't null
        // where it is used below.
        const bool onTop = top == "Gameplay" || (isTutorialHelpAvailable && top == "SliderHelpInfoPopup");
        if (!InputController::canInput() || !onTop || !canGamePlayInputFlag || isLevelCompletedFlag)
            return;
        StopBarOnPause();
        stack->SpawnUIScreen("PausePopup");
    });
}

void Gameplay::StopBarOnPause()
{
    // The flag records that the bar was stopped here, so EnableBarFromPauseExit restarts only a
    // bar that this method paused. It is cleared there even if the tween has gone in the meantime.
    if (m_multiplierTween) {
        m_multiplierTween.Pause();
        m_multiplierPaused = true;
    }
}

void Gameplay::EnableBarFromPauseExit()
{
    if (m_multiplierPaused && m_multiplierTween)
        m_multiplierTween.Play();
    m_multiplierPaused = false;
}

void Gameplay::OnAppPauseResumeHandle(bool isPaused)
{
    StackManager* stack = StackManager::Instance();
    // Runs on leaving and on returning alike. Once the pause screen is open the top screen is no
    // longer "Gameplay", so the second call doesn't open another. During a tutorial step no pause
    // screen is opened.
    if (stack && stack->PeekScreenName() == "Gameplay" && canGamePlayInputFlag && !isLevelCompletedFlag && !isTutorialHelpAvailable) {
        StopBarOnPause();
        stack->SpawnUIScreen("PausePopup");
    }
    // A block held when the app goes away goes back.
    if (isPaused && m_drag.copy)
        SetPieceBack();
}

void Gameplay::ApplyTexts()
{
    // A text not in the table (or a table still loading) leaves the label as it is.
    const LocaleManager* locale = LocaleManager::Instance();
    auto set = [locale](Text* t, const char* id) {
        if (t)
            if (locale && !locale->GetTextFromID(id).empty())
                t->SetText(locale->GetTextFromID(id));
    };
    set(m_parts->bestLabel(), "txtBest");
}

void Gameplay::DisableToolTip()
{
    Stored().Delete(setting::ToolTipActive);
}

// Effects and sounds.

GameObject* Gameplay::SpawnParticle(const std::string& name, GameObject& parent, bool disable)
{
    // Callers must expect null, either because no pool is registered or because it has no such
    // effect.
    ParticleSpawner* pool = Locator::Find<ParticleSpawner>();
    if (!pool)
        return nullptr;
    GameObject* effect = pool->Spawn(name, parent);
    if (!effect)
        return nullptr;
    // Position and scale are set each time, so an effect doesn't keep what an earlier use or
    // another parent gave it.
    if (auto* rect = effect->GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition({ 0, 0 });
        rect->SetLocalScale({ 1, 1, 1 });
    }
    if (disable)
        effect->SetActive(false);
    // The rockets and the fire are drawn to their own size, whatever the board's.
    const std::string& own = effect->Name();
    if (own.find("onfire_active_") != std::string::npos || own.find("plus_rocket") != std::string::npos)
        return effect;
    // Bursts follow the board's size; the rest keep the template's scale.
    std::vector<ParticleEmitter*> emitters;
    effect->GetComponentsInChildren<ParticleEmitter>(emitters, true);
    // For the board sizes used in SetBoardAreaRect the factor is 1; it differs only for square
    // boards whose longer side is 5, 6, 7, 10 or 11.
    for (ParticleEmitter* e : emitters)
        RectOf(e->Owner()).SetLocalScale({ m_layout.particleScaleFactor, m_layout.particleScaleFactor, 1 });
    return effect;
}

void Gameplay::PlaySound(const std::string& clip)
{
    if (auto* sound = UIAudioController::Instance())
        sound->OnPlayAudioOneShot(clip);
}

RectTransform* Gameplay::BirdTransform() const
{
    Image* bird = m_parts ? m_parts->bird() : nullptr;
    return bird ? &bird->Rect() : nullptr;
}

Vec2 Gameplay::BirdWorldPosition() const
{
    // Without a marker the result is the zero position, so a caller that must tell the two apart
    // should ask BirdTransform.
    RectTransform* bird = BirdTransform();
    return bird ? bird->WorldPosition() : Vec2 {};
}

GameObject* Gameplay::EffectsLayer() const { return m_parts ? m_parts->effects() : nullptr; }

} // namespace tessivo
