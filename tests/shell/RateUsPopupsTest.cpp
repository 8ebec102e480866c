/*
 * Opens the like, love, rate-us and star popups, presses their buttons or moves the star slider,
 * and checks the stored answers, the store page and what is left on the screen stack. The popups
 * report to the RateUs_Manage object that the fixture creates, and that keeper's answers end up in
 * the settings. The star popup's inner state is read through the dump registry, while its timed
 * close is watched by stepping the scene.
 */
#include "MenuFixture.h"

#include "core/SettingKeys.h"
#include "engine/ui/Slider.h"
#include "platform/driver/DumpRegistry.h"
#include "shell/RateUs_Manage.h"
#include "shell/RateUsStarPopup.h"

namespace tessivo::test {
namespace {

class RateUsPopupsTest : public MenuFixture {
protected:
    RateUsPopupsTest() { scene.CreateObject("RateUs_Manage")->AddComponent<RateUs_Manage>(); } // as the app makes it at start
    void Open(const std::string& name)
    {
        // A failed ASSERT leaves only this helper, so the calling test carries on after it.
        ASSERT_NE(stack->SpawnUIScreen(name, false, true), nullptr) << name;
        Frame();
    }
    // A tap on a button of the top screen, then long enough for its action and the close.
    void Press(const std::string& path, double wait = 1)
    {
        TapOnTop(path);
        // A usual button acts only after a delay, so one second covers the action and the closing
        // that follows.
        Step(wait);
    }
    std::string Top() { return stack->PeekScreenName(); }
    // The star popup is held by name: it closes itself.
    RateUsStarPopup* Stars()
    {
        // Gives null both for an empty stack and for another screen on top, so a test can ask
        // whether the popup is still there without touching a closed one.
        GameObject* top = stack->PeekScreen();
        return top && top->Name() == "RateUsStarPopup" ? top->GetComponent<RateUsStarPopup>() : nullptr;
    }
    // Needs the star popup on top; there is no check for null here.
    Slider& StarSlider() { return *stack->PeekScreen()->Find("MainContent/StarSlider")->GetComponent<Slider>(); }
    int Stored(const SettingKey<int>& key) { return settings.Get(key); }
};

TEST_F(RateUsPopupsTest, LikeAndLoveAnswersAreRecordedAsThePopupCloses)
{
    struct Case {
        const char* popup;
        const char* button;
        const char* topAfter; // "" for none
        // The keys to compare afterwards. An expected 0 also covers a key that was never written,
        // since the settings are emptied before the case.
        std::vector<std::pair<const SettingKey<int>*, int>> stored;
    };
    const Case cases[] = {
        { "LikeTheGame", "MainContent/btnYes", "RateUsStarPopup",
            { { &setting::LikeTheGameClickedYes, 4 }, { &setting::UserLikeGameAsked, 1 }, { &setting::UserLikeGame, 1 }, { &setting::DoShowRateUs, 1 }, { &setting::UserDislikeGame, 0 } } },
        { "LikeTheGame", "MainContent/btnNo", "", { { &setting::UserLikeGameAsked, 1 }, { &setting::UserLikeGame, 0 }, { &setting::UserDislikeGame, 1 }, { &setting::UserDislikeGameSessionCount, 6 } } },
        { "LoveOurGame", "MainContent/btnHeart", "", { { &setting::UserLikeGame, 1 }, { &setting::DoAskForRateUsOnInterval, 1 }, { &setting::LikeTheGameClickedYes, 0 } } },
        { "LoveOurGame", "MainContent/btnHeartBreak", "", { { &setting::UserLikeGameAsked, 1 }, { &setting::UserDislikeGame, 1 } } },
        { "LoveOurGame", "MainContent/btnAskLater", "",
            { { &setting::PressedAskLater, 1 }, { &setting::AskLaterSessionCount, 6 }, { &setting::UserLikeGameAsked, 0 }, { &setting::UserLikeGame, 0 }, { &setting::UserDislikeGame, 0 } } },
    };
    for (const Case& c : cases) {
        // Each case starts from empty settings with only the session count set, so the stored 6
        // can come from nowhere but that count.
        settings.DeleteAll();
        settings.Set(setting::CurrentSessionCount, 6);
        Open(c.popup);
        Press(c.button);
        // The top name is asked for only when there is a screen, so an empty stack compares as "".
        EXPECT_EQ(stack->PeekScreen() ? Top() : "", c.topAfter) << c.popup << " " << c.button;
        for (const auto& [key, value] : c.stored)
            EXPECT_EQ(Stored(*key), value) << c.popup << " " << c.button << ": " << key->name;
        EXPECT_FALSE(RateUs_Manage::Instance()->hasPressedAskLater);
        // The yes answer leaves the star popup open. It is closed here, and the step after lets
        // the closing finish, so that the next case starts on an empty stack.
        while (stack->PeekScreen())
            stack->OnBackButtonPressed(true);
        Step(0.6);
    }
}

TEST_F(RateUsPopupsTest, AskLaterClosesWithoutTheButtonDelay)
{
    Open("LoveOurGame");
    // Taps directly because Press would wait a full second and hide a delay. One frame has to be
    // enough.
    TapOnTop("MainContent/btnAskLater");
    Frame();
    EXPECT_EQ(stack->PeekScreen(), nullptr);
    EXPECT_EQ(Stored(setting::PressedAskLater), 1);
}

TEST_F(RateUsPopupsTest, RateNowOpensTheStorePageAndNoThanksCounts)
{
    // Any value but 0 would do: it makes the reset visible when the player goes to rate.
    profile->RateUsCountOnLevelComplete = 7;
    Open("RateUsPopup");
    Press("MainContent/btnNoThanks");
    EXPECT_EQ(stack->PeekScreen(), nullptr);
    EXPECT_EQ(Stored(setting::PressedNoThanks), 1);
    // Declining must leave the rated key unwritten, so that the question can come again.
    EXPECT_FALSE(settings.Has(setting::RateUsDone));
    EXPECT_TRUE(services.openedUrls.empty());

    Open("RateUsPopup");
    Press("MainContent/btnRateNow");
    EXPECT_EQ(stack->PeekScreen(), nullptr);
    EXPECT_EQ(services.openedUrls, std::vector<std::string> { profile->RateUsURL });
    EXPECT_EQ(Stored(setting::RateUsDone), 1);
    EXPECT_EQ(profile->RateUsCountOnLevelComplete, 0);
    // Still the 1 from the first half: rating neither clears nor raises it.
    EXPECT_EQ(Stored(setting::PressedNoThanks), 1);
}

// Stars as they are slid and let go: fewer than five thank the player and close
// after 2 s; none count as a no thanks, any as rated.
TEST_F(RateUsPopupsTest, StarsLetGoBelowFiveThankAndCloseAfterTwoSeconds)
{
    struct Case {
        // The slider values set before the release. Only the last one counts, so 4 then 1 gives
        // one star.
        std::vector<float> slid;
        int stars;
        int noThanks, rated;
    };
    const Case cases[] = {
        { { 1, 2, 3 }, 3, 0, 1 },
        { {}, 0, 1, 0 }, // let go where it started
        { { 4, 1 }, 1, 0, 1 }, // down again before the release
    };
    for (const Case& c : cases) {
        settings.DeleteAll();
        Open("RateUsStarPopup");
        nlohmann::json state = DumpRegistry::Call("RateUsStarPopup");
        EXPECT_EQ(state["rateButton"], "faded");
        EXPECT_FALSE(state["thankYou"]);
        for (float v : c.slid)
            StarSlider().SetValue(v);
        // Moving the slider does not finish the rating; the thank-you and the closing timer start
        // with the release.
        StarSlider().OnReleased.Invoke();
        Frame();
        state = DumpRegistry::Call("RateUsStarPopup");
        EXPECT_EQ(state["stars"], c.stars);
        EXPECT_EQ(state["rateButton"], "hidden");
        EXPECT_TRUE(state["thankYou"]);
        Step(1.9);
        // Checked just under and just over the limit, at about 1.9 s and 2.1 s after the release.
        ASSERT_NE(Stars(), nullptr) << c.stars << " stars: not before 2 s";
        Step(0.2);
        EXPECT_EQ(stack->PeekScreen(), nullptr) << c.stars << " stars";
        EXPECT_EQ(Stored(setting::PressedNoThanks), c.noThanks) << c.stars << " stars";
        EXPECT_EQ(Stored(setting::RateUsDone), c.rated) << c.stars << " stars";
        EXPECT_TRUE(services.openedUrls.empty());
        Step(0.5);
    }
}

TEST_F(RateUsPopupsTest, AfterALetGoStarsOnlyGoUpAndAChangeStopsTheClose)
{
    Open("RateUsStarPopup");
    StarSlider().SetValue(3);
    StarSlider().OnReleased.Invoke();
    Step(1);
    StarSlider().SetValue(1); // below what was let go: the stars stay, the close is called off
    // Now 3 s after the release, past the 2 s at which the popup would have closed had the slider
    // not been moved.
    Step(2);
    ASSERT_NE(Stars(), nullptr);
    EXPECT_EQ(DumpRegistry::Call("RateUsStarPopup")["stars"], 3);
    // Above the three stars let go before, so this change is taken, unlike the move down to 1.
    StarSlider().SetValue(4);
    EXPECT_EQ(DumpRegistry::Call("RateUsStarPopup")["stars"], 4);

    StarSlider().SetValue(5);
    StarSlider().OnReleased.Invoke();
    // Longer than the 2 s close, to show that five stars start no timer.
    Step(3);
    ASSERT_NE(Stars(), nullptr) << "five stars wait for the rate button";
    const nlohmann::json state = DumpRegistry::Call("RateUsStarPopup");
    EXPECT_EQ(state["rateButton"], "shown");
    EXPECT_FALSE(state["thankYou"]);
    EXPECT_EQ(state["onPointerUpUpdateValue"], 1);
    StarSlider().SetValue(0); // none after five: refused
    EXPECT_EQ(DumpRegistry::Call("RateUsStarPopup")["stars"], 5);

    profile->RateUsCountOnLevelComplete = 2;
    Press("MainContent/btnRate");
    EXPECT_EQ(stack->PeekScreen(), nullptr);
    EXPECT_EQ(services.openedUrls, std::vector<std::string> { profile->RateUsURL });
    EXPECT_EQ(Stored(setting::RateUsDone), 1);
    EXPECT_EQ(profile->RateUsCountOnLevelComplete, 0);
    // The popup was closed by rating, so it must not also count as a no thanks.
    EXPECT_FALSE(settings.Has(setting::PressedNoThanks));
}

TEST_F(RateUsPopupsTest, ClosedWithNoStarsIsANoThanks)
{
    Open("RateUsStarPopup");
    Press("MainContent/btnClose");
    EXPECT_EQ(stack->PeekScreen(), nullptr);
    EXPECT_EQ(Stored(setting::PressedNoThanks), 1);
    EXPECT_FALSE(settings.Has(setting::RateUsDone));
}

// The menu's rate-us step on a listed session only looks the keeper up: the flow is off, nothing opens.
TEST_F(RateUsPopupsTest, TheMenuOnlyFetchesTheKeeper)
{
    settings.Set(setting::CurrentSessionCount, 3);
    MakeMenu();
    // Long enough for a popup to appear over the menu if the step were going to open one.
    Step(6);
    EXPECT_EQ(Top(), "MainMenu");
    EXPECT_NE(RateUs_Manage::Instance(), nullptr);
    EXPECT_TRUE(DumpRegistry::Has("RateUs"));
}

} // namespace
} // namespace tessivo::test
