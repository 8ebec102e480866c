#include "gameplay/GameplayScreenFixture.h"

#include "ads/RecordingAdController.h"
#include "core/Settings.h"
#include "gameplay/screen/AnimatorController.h"
#include "services/links/ConnectivityLink.h"
#include "services/ReadyAnalytics.h"

namespace tessivo {
namespace {

using test::CellAt;

// Handed to Deal as a block template number, like the 0 that deals one-cell blocks. The rotation
// test relies on the four turns.
constexpr int kCorner3 = 3; // a three-cell corner with four turns

// Gift bars, the powers and the level-up, through the driver on the real app.
class GameplayPowersTest : public GameplayScreenFixture {
protected:
    // Takes a new dump on each call, so a result kept in a local variable shows the moment it was
    // taken and doesn't follow later waits.
    nlohmann::json Powers() { return Dump()["powers"]; }
    nlohmann::json LevelUp() { return Dump()["levelUp"]; }
    // The power the shop on top was opened for.
    std::string ShopKind()
    {
        const auto dump = nlohmann::json::parse(Run("dump").at(0));
        // This finds a shop anywhere in the stack, so the tests check Top() first to know that it
        // is the one in front.
        for (const auto& screen : dump["screens"])
            if (screen["name"] == "PowerShopPopup")
                return screen["state"]["kind"];
        // With no shop open the kind is empty, and a comparison with a power's name fails instead
        // of throwing.
        return "";
    }
    std::string Top() { return stack->PeekScreenName(); }
    // The count in the profile, as opposed to the running game's own count in Rules(). Tests
    // compare the two to see that a grant reached both.
    int Stored(GameDataType kind) { return profile->GetPowerCount(kind); }
    void Tap(const std::string& path) { Run("tap Gameplay/" + path); }
    // How a tray block shows whether it fits: whole or half transparent.
    float Alpha(int slot)
    {
        BlocksHandler* block = GameplayTestAccess::Slot(*game, slot);
        GameObject* image = block && block->Cell(0) ? block->Cell(0)->Find("img_Block") : nullptr;
        // A slot without a block or image gives -1, which can't be mistaken for a real alpha.
        return image ? image->GetComponent<Image>()->GetColor().a : -1;
    }
    // Places a one-cell block of slot 0 that blasts a row of three with the two cells put there.
    void BlastATriple()
    {
        // Slot 0 must already hold a one-cell block, because its colour decides which two cells
        // are put down.
        const int target = PrepareTriple(0, Rules().Tray()[0].colours[0]);
        Place(0, std::span(&target, 1));
    }
    // Waits in small steps until the level-up sequence starts; the seconds it took.
    double UntilTheLevelUp()
    {
        // The first look comes before any wait, and the steps are 0.05 s, so the sequence may be
        // up to one step old on return. Checks timed from here need at least that much slack.
        for (double t = 0; t < 5; t += 0.05) {
            if (LevelUp()["running"].get<bool>())
                return t;
            Run("wait 0.05");
        }
        // This marks the test as failed without stopping it, so the checks that follow still run
        // and may fail too.
        ADD_FAILURE() << "no level-up";
        return 0;
    }
    // Drags the bomb out of its panel and drops it on a board cell.
    void DropBombOn(int cell)
    {
        // The finger is still down when this returns, so that the caller can look at the marked
        // area first and then run "release" itself. Screen y grows downwards, so adding 128 puts
        // the finger below the cell and the bomb on it.
        const nlohmann::json g = Dump();
        const auto& bomb = g["powers"]["bomb"];
        const auto& at = g["cells"][cell];
        // The bomb rides a tenth of the screen's height above the finger.
        Run("press " + bomb["x"].dump() + " " + bomb["y"].dump() + "\nwait 0.1\nmove " + at["x"].dump() + " "
            + std::to_string(at["y"].get<int>() + 128) + " 0.4\nwait 0.1");
    }
};

// The checks fall at 1.2, 4.1, 6.2, 6.7 and 7.2 s after the sequence starts.
TEST_F(GameplayPowersTest, ReachingTheGoalPlaysTheLevelUpOnItsTimetableAndItsRewardFillsTheBar)
{
    // The panels' closing animation ends the sequence; without it the timeline does, a little later.
    for (const bool closingEvent : { true, false }) {
        SCOPED_TRACE(closingEvent ? "closing event" : "no closing event");
        Open("square");
        // With the closing state's name cleared, the sequence has to end by its own timeline. That
        // is why it is still running at 6.7 s in this pass and over at 7.2 s.
        if (!closingEvent)
            app->CanvasRoot().Find("Gameplay/LevelUpContainer")->GetComponent<AnimatorController>()->closingState.clear();
        GameplayTestAccess::Deal(*game, { 0, 0, 0 });
        Run("wait 0.6");
        const int rotate = Stored(GameDataType::RotatePower);
        // The blast brings three tokens of one point each. The second one reaches 118 + 2 = 120,
        // and the third no longer counts, so the score shown later is exactly 120.
        GameplayTestAccess::SetProgress(*game, 118);
        // The flag picks the bar, true for rotate and false for bomb. A bar holds 5 points, so at
        // 4 a single point fills it.
        GameplayTestAccess::SetBar(*game, true, 4); // 120 pays one rotate point: the bar fills
        BlastATriple();
        EXPECT_EQ(Stored(GameDataType::RotatePower), rotate + 1) << "granted and saved with the move";
        UntilTheLevelUp();

        Run("wait 1.2");
        nlohmann::json l = LevelUp();
        EXPECT_EQ(l["panel"], "achive");
        EXPECT_EQ(l["score"], "120");
        EXPECT_EQ(Dump()["score"].get<int>(), 120) << "banked";
        Run("wait 2.9"); // 4.1 s
        l = LevelUp();
        EXPECT_EQ(l["panel"], "reach");
        EXPECT_EQ(l["score"], "500");
        EXPECT_EQ(Powers()["bars"]["rotate"]["fill"].get<float>(), 1) << "the reward landed and filled the bar";
        Run("wait 2.1"); // 6.2 s: the panel is leaving
        EXPECT_TRUE(LevelUp()["running"].get<bool>());
        EXPECT_EQ(Powers()["bars"]["rotate"]["fill"].get<float>(), 0) << "the full bar emptied into its power";
        Run("wait 0.5");
        // The only moment at which the two passes differ: the closing event has already ended the
        // sequence, the timeline alone has not.
        EXPECT_EQ(LevelUp()["running"].get<bool>(), !closingEvent);
        Run("wait 0.5"); // 7.2 s
        EXPECT_FALSE(LevelUp()["running"].get<bool>());
        EXPECT_FALSE(Rules().Score().LevelUpRunning()) << "points count again";
        EXPECT_TRUE(Dump()["inputOpen"].get<bool>());
        EXPECT_EQ(Powers()["badges"]["rotate"], std::to_string(rotate + 1)) << "the power flew to its button";
        // Each pass opens its own app, so nothing changed in one scene is carried into the next.
        // The driver goes before the app it drives.
        driver.reset();
        app.reset();
    }
}

// The app is closed 0.05 s after the move, long before the tokens land at about 1.35 s. The power
// can therefore only have been saved by the move itself, not by the end of an animation.
TEST_F(GameplayPowersTest, AGoalsRewardIsKeptWhenTheAppClosesRightAfterTheGrant)
{
    Open("square");
    GameplayTestAccess::Deal(*game, { 0, 0, 0 });
    Run("wait 0.6");
    const int rotate = Stored(GameDataType::RotatePower);
    GameplayTestAccess::SetProgress(*game, 118);
    GameplayTestAccess::SetBar(*game, true, 4);
    BlastATriple();
    Run("wait 0.05");
    driver.reset();
    app.reset();
    // The old profile object goes too, so the count checked at the end has to come from what was
    // stored.
    profile.reset();

    AppOptions options;
    options.headless = true;
    // The same directory as before the restart, which is what makes the saved count available.
    // UserProfile is given no path here, so the app that is told the directory is built first.
    options.dataDir = m_dir.string();
    app = std::make_unique<App>(options);
    profile = std::make_unique<UserProfile>();
    EXPECT_EQ(profile->GetPowerCount(GameDataType::RotatePower), rotate + 1);
}

// 4 + 3 = 7 points in a bar of 5 give one bomb and leave 2, which shows as a fill of 2 / 5 = 0.4.
// The rules hold this result at once. The screen is checked at 3, 4 and 6 s, each 0.4 s after the
// step it looks for at 2.6, 3.6 and 5.6 s.
TEST_F(GameplayPowersTest, ARewardBeyondAFullBarGrantsAndCarriesOver)
{
    Open("square");
    Run("wait 0.6");
    const int bombs = Stored(GameDataType::BombPower);
    GameplayTestAccess::SetBar(*game, false, 4);
    GameplayTestAccess::FlyReward(*game, false, 3); // 7 of 5
    EXPECT_EQ(Stored(GameDataType::BombPower), bombs + 1);
    EXPECT_EQ(Rules().Bars().bombgift_progress(), 2);

    Run("wait 3"); // landed at 2.6 s
    EXPECT_FLOAT_EQ(Powers()["bars"]["bomb"]["fill"].get<float>(), 1);
    Run("wait 1"); // emptied 1 s after the landing
    EXPECT_FLOAT_EQ(Powers()["bars"]["bomb"]["fill"].get<float>(), 0);
    Run("wait 2"); // 3 s after the landing the carried points show
    const nlohmann::json bar = Powers()["bars"]["bomb"];
    EXPECT_EQ(bar["points"].get<int>(), 2);
    EXPECT_FLOAT_EQ(bar["fill"].get<float>(), 0.4f);
    EXPECT_EQ(Powers()["badges"]["bomb"], std::to_string(bombs + 1));
}

// Which bar a gift goes to isn't fixed here, so the test works with sums over both powers and
// accepts either bar as the full one.
TEST_F(GameplayPowersTest, GiftCellsFlyIntoTheBarsOneAfterTheOtherAndAFullBarGrants)
{
    Open("square");
    GameplayTestAccess::Deal(*game, { 0, 0, 0 });
    Run("wait 0.6");
    // Both bars one short of full: the first gift fills whichever bar it goes to.
    GameplayTestAccess::SetBar(*game, true, 4);
    // With both bars at 4 of 5 the first gift always grants a power. The second grants another
    // only if it goes to the other bar, so one or two powers are granted.
    GameplayTestAccess::SetBar(*game, false, 4);
    const int powers = Rules().RotatePowers() + Rules().BombPowers();
    // The gifts lie beside the triple and are blasted along with it.
    test::Put(Board(), { { 1, 0, kGiftColour }, { 1, 1, kGiftColour } });
    BlastATriple();
    const int granted = Rules().RotatePowers() + Rules().BombPowers() - powers;
    EXPECT_GE(granted, 1);

    Run("wait 0.5");
    EXPECT_EQ(Powers()["giftsInFlight"].get<int>(), 1) << "the second waits for the first to fill its bar";
    Run("wait 2.5"); // the first landed at 2.55 s
    const nlohmann::json bars = Powers()["bars"];
    const bool toRotate = bars["rotate"]["fill"].get<float>() == 1;
    EXPECT_TRUE(toRotate || bars["bomb"]["fill"].get<float>() == 1) << bars.dump();
    Run("wait 0.5");
    EXPECT_EQ(Powers()["giftsInFlight"].get<int>(), 1) << "the second is on its way";
    Run("wait 3"); // the second landed at 5.55 s
    EXPECT_EQ(Powers()["giftsInFlight"].get<int>(), 0);
    // Leaves time for a full bar to empty and show its new points, which takes 3 s from the
    // landing: 5.55 + 3 = 8.55 s, and this wait ends at 10.5 s.
    Run("wait 4");
    const nlohmann::json end = Powers();
    EXPECT_EQ(end["bars"]["rotate"]["points"].get<int>(), Rules().Bars().rotategift_progress());
    EXPECT_EQ(end["bars"]["bomb"]["points"].get<int>(), Rules().Bars().bombgift_progress());
    EXPECT_EQ(end["badges"]["rotate"], std::to_string(Rules().RotatePowers()));
    EXPECT_EQ(end["badges"]["bomb"], std::to_string(Rules().BombPowers()));
    EXPECT_EQ(Stored(GameDataType::RotatePower) + Stored(GameDataType::BombPower), powers + granted);
}

TEST_F(GameplayPowersTest, TheBombButtonOpensTheShopWithoutABombAndWithOneBlastsTheArea)
{
    test::ReadyAnalytics analytics;
    fresh.Provide<Analytics>(analytics.analytics);
    Open("square");
    // A one-cell block that fits the only free cell, and two corners that fit nowhere until the bomb makes room.
    GameplayTestAccess::Deal(*game, { 0, kCorner3, kCorner3 });
    Run("wait 0.6");
    // A chequered fill, so cells that share a side never match in colour and no group exists. The
    // one free cell keeps the one-cell block playable, so the game goes on while the corners don't
    // fit.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            Board().SetColour(CellAt(Board(), row, col), (row + col) % 2 ? 3 : 4);
    Board().SetColour(CellAt(Board(), 7, 7), kEmptyColour);
    // The colours were written straight into the rules' board, so the screen has to be told to
    // redraw it and then to work out again which blocks fit.
    GameplayTestAccess::ShowBoard(*game);
    GameplayTestAccess::CheckMoves(*game);
    // The arguments are rotate powers first, then bombs.
    GameplayTestAccess::SetPowers(*game, 2, 0);
    Run("wait 1");
    // The button stays usable at a count of zero, because tapping it is the way into the shop. The
    // badge shows a plus sign in place of a number.
    EXPECT_TRUE(Powers()["bombUsable"].get<bool>());
    EXPECT_EQ(Powers()["badges"]["bomb"], "+");

    Tap("PowerContainer/BombPower");
    Run("wait 0.6");
    EXPECT_EQ(Top(), "PowerShopPopup");
    EXPECT_EQ(ShopKind(), "BombPower");
    EXPECT_FALSE(Powers()["bombMode"].get<bool>());
    Run("key back\nwait 0.6");
    ASSERT_EQ(Top(), "Gameplay");

    GameplayTestAccess::SetPowers(*game, 2, 1);
    Tap("PowerContainer/BombPower");
    Run("wait 0.8");
    ASSERT_TRUE(Powers()["bombMode"].get<bool>());
    // One event in total, so the earlier tap that only opened the shop was not reported as a use.
    ASSERT_EQ(analytics.events().size(), 1u);
    EXPECT_EQ(analytics.events()[0].name, "power_used_bombpower");
    EXPECT_EQ(analytics.events()[0].value, (nlohmann::json { { "gamemode", "classic" } }));
    EXPECT_FLOAT_EQ(Alpha(1), 0.5f) << "the corner fits nowhere yet";

    // A cell away from the edges, so the whole 3 x 3 area lies on the board and all 9 cells are
    // listed.
    const int target = CellAt(Board(), 4, 4);
    DropBombOn(target);
    const nlohmann::json area = Powers()["bombArea"];
    EXPECT_EQ(area.size(), 9u) << "the area shows before it blasts";
    // The dump numbers cells from 1 while the board counts from 0, hence the + 1 here and the - 1
    // where the blasted cells are looked up.
    EXPECT_NE(std::find(area.begin(), area.end(), target + 1), area.end());
    Run("release");
    EXPECT_EQ(Rules().BombPowers(), 0);
    EXPECT_EQ(Stored(GameDataType::BombPower), 0) << "spent";
    for (const auto& id : area)
        EXPECT_EQ(Board().Colour(id.get<int>() - 1), kEmptyColour);
    EXPECT_TRUE(Powers()["bombMode"].get<bool>());
    // From here the checks stand at 0.3, 0.8 and 1.1 s after the blast, around the end of bomb
    // mode at 0.25 s and the move check at 1 s.
    Run("wait 0.3");
    EXPECT_FALSE(Powers()["bombMode"].get<bool>()) << "bomb mode ends 0.25 s after the blast";
    Run("wait 0.5");
    EXPECT_FLOAT_EQ(Alpha(1), 0.5f) << "the move check waits a second";
    Run("wait 0.3");
    EXPECT_FLOAT_EQ(Alpha(1), 1) << "and then finds the corner a place";
}

// The turn state runs 1, 2, 3, 0 while the count starts at 2, drops to 1 on the first turn and is
// 2 again after the fourth. Turning a block full circle thus costs nothing.
TEST_F(GameplayPowersTest, TurningABlockThroughAllItsTurnsGivesThePowerBack)
{
    Open("square");
    GameplayTestAccess::Deal(*game, { kCorner3, kCorner3, kCorner3 });
    GameplayTestAccess::SetPowers(*game, 2, 0);
    Run("wait 0.6");
    const std::string button = "BottomContainer/img_block_bg_0/btn_Rotate";
    Tap(button);
    Run("wait 0.4");
    EXPECT_EQ(Rules().Tray()[0].rotationState, 1);
    EXPECT_EQ(Stored(GameDataType::RotatePower), 1) << "the first turn spends a power";
    EXPECT_EQ(Powers()["badges"]["rotate"], "1");
    for (int turn = 2; turn <= 4; ++turn) {
        Tap(button);
        Run("wait 0.4");
    }
    EXPECT_EQ(Rules().Tray()[0].rotationState, 0);
    EXPECT_EQ(Stored(GameDataType::RotatePower), 2) << "back where it started: the power comes back";
    EXPECT_EQ(Powers()["badges"]["rotate"], "2");

    // Without a power the same button opens the shop and leaves the block unturned. Slot 1 is used
    // because its block is still in its first position.
    GameplayTestAccess::SetPowers(*game, 0, 0);
    Tap("BottomContainer/img_block_bg_1/btn_Rotate");
    Run("wait 0.2");
    EXPECT_EQ(Top(), "PowerShopPopup");
    EXPECT_EQ(ShopKind(), "RotatePower");
    EXPECT_EQ(Rules().Tray()[1].rotationState, 0);
}

// The two refreshes are asked for with no wait in between, so one still pending must not be
// dropped for the other. Unequal counts, 5 and 7, would also show up badges that got swapped.
TEST_F(GameplayPowersTest, RefreshesOfBothKindsInQuickSuccessionBothShow)
{
    Open("square");
    Rules().SetPowers(5, 7);
    game->SyncPowers();
    game->UpdatePowerUICount(GameDataType::BombPower, false);
    game->UpdatePowerUICount(GameDataType::RotatePower, false);
    Run("wait 1.1");
    EXPECT_EQ(Powers()["badges"]["rotate"], "5");
    EXPECT_EQ(Powers()["badges"]["bomb"], "7");
}

// The combo button goes from "help" to "free" to "hidden" on the first screen, and to "video" on
// the next one. Each state is reached by the step before it, so the order of the taps matters.
TEST_F(GameplayPowersTest, TheComboExplainsItselfThenIsFreeOnceThenAsksForAVideo)
{
    test::ReadyAnalytics analytics;
    RecordingAdController ads;
    RecordingConnectivityLink online;
    fresh.Provide<Analytics>(analytics.analytics).Provide<AdController>(ads).Provide<ConnectivityLink>(online);
    Open("square");
    Run("wait 0.5");
    const int rotate = Stored(GameDataType::RotatePower), bombs = Stored(GameDataType::BombPower);
    EXPECT_EQ(Powers()["combo"], "help");
    Tap("ComboPower");
    Run("wait 0.7");
    EXPECT_EQ(Top(), "ComboPowerHelpPopup");
    EXPECT_EQ(Stored(GameDataType::RotatePower), rotate) << "the help grants nothing";
    Run("wait 1");
    EXPECT_EQ(Powers()["combo"], "free");

    // The help lifts the button above itself: the tap it points at reaches the button and closes it.
    Tap("ComboPower");
    Run("wait 0.7");
    EXPECT_EQ(Top(), "Gameplay");
    EXPECT_EQ(Stored(GameDataType::RotatePower), rotate + 1);
    EXPECT_EQ(Stored(GameDataType::BombPower), bombs + 1);
    EXPECT_EQ(Rules().BombPowers(), bombs + 1) << "the game has them too";
    EXPECT_TRUE(ads.shown.empty()) << "no video for the free use";
    ASSERT_EQ(analytics.events().size(), 1u);
    EXPECT_EQ(analytics.events()[0].value["location"], "combopower_gameplay");
    Run("wait 2");
    EXPECT_EQ(Powers()["combo"], "hidden") << "once a game screen";
    EXPECT_EQ(Powers()["badges"]["bomb"], std::to_string(bombs + 1));

    // The next game screen asks for a video, and grants when it was watched.
    Open("square");
    Run("wait 0.5");
    EXPECT_EQ(Powers()["combo"], "video");
    Tap("ComboPower");
    Run("wait 0.7");
    EXPECT_EQ(ads.shown, (std::vector<AdPlacement> { AdPlacement::ComboPower }));
    // Showing the video grants nothing yet; the powers come with its completion.
    EXPECT_EQ(Stored(GameDataType::BombPower), bombs + 1);
    // A completion is told apart by its placement, so one for another screen must leave the
    // combo's powers alone.
    RewardedAdListener::VideoCompleted(AdPlacement::Achievement);
    EXPECT_EQ(Stored(GameDataType::BombPower), bombs + 1) << "another placement's video";
    RewardedAdListener::VideoCompleted(AdPlacement::ComboPower);
    EXPECT_EQ(Stored(GameDataType::BombPower), bombs + 2);
    EXPECT_EQ(Stored(GameDataType::RotatePower), rotate + 2);
}

TEST_F(GameplayPowersTest, TheGiftRewardScreenGrantsAsItsBoxOpensAndAVideoDoublesTheCoins)
{
    RecordingAdController ads;
    RecordingConnectivityLink online;
    fresh.Provide<AdController>(ads).Provide<ConnectivityLink>(online);
    Open("square");
    const int coins = profile->GetTotalCoin(), bombs = Stored(GameDataType::BombPower);
    ASSERT_NE(stack->SpawnUIScreen("GiftBarRewardPopup"), nullptr);
    Run("wait 0.6");
    // The built-in "coin_100,bombpower_1": credited and saved as the box opens, long before its animation ends.
    EXPECT_EQ(profile->GetTotalCoin(), coins + 100);
    EXPECT_EQ(Stored(GameDataType::BombPower), bombs + 1);
    EXPECT_EQ(Rules().BombPowers(), bombs + 1);
    {
        // A second profile object reads what was stored, which proves that the reward was saved
        // and not just counted in memory.
        UserProfile saved;
        EXPECT_EQ(saved.GetTotalCoin(), coins + 100);
        EXPECT_EQ(saved.GetPowerCount(GameDataType::BombPower), bombs + 1);
    }

    Run("wait 4.6\ntap GiftBarRewardPopup/MainContent/btn_Video\nwait 0.6");
    EXPECT_EQ(ads.shown, (std::vector<AdPlacement> { AdPlacement::GiftBarRewardPopup }));
    RewardedAdListener::VideoCompleted(AdPlacement::GiftBarRewardPopup);
    // Completing the same video a second time must pay nothing more: the coins stand at 200 above
    // the start, 100 from the box and 100 from the video.
    RewardedAdListener::VideoCompleted(AdPlacement::GiftBarRewardPopup);
    EXPECT_EQ(profile->GetTotalCoin(), coins + 200) << "the coins once more, once";
    EXPECT_EQ(Stored(GameDataType::BombPower), bombs + 1) << "only coins double";
    Run("wait 0.6");
    ASSERT_EQ(ads.thanks.size(), 1u) << "the thanks screen says so, once";
    EXPECT_EQ(ads.thanks[0].coins, 100);
    EXPECT_EQ(ads.thanks[0].parentScreen, "GiftRewardPopup");

    // Continue: a new game, which shows the goal to reach.
    Run("wait 1.9\ntap GiftBarRewardPopup/MainContent/btn_Continue\nwait 3");
    EXPECT_EQ(Top(), "Gameplay");
    const nlohmann::json l = LevelUp();
    EXPECT_EQ(l["panel"], "reach");
    // 120 is the first goal, so the new game starts again from the first level.
    EXPECT_EQ(l["score"], "120");
}

} // namespace
} // namespace tessivo
