/*
 * Checks the pause screen over a running game: its sound and music switches, and the ways back to
 * the game, into the shop and home. Pause brings the screen up with the back key, and the small
 * helpers read a switch's look from its child objects. Taps go through the script by full path,
 * with waits between them because each tap closes the input gate for a while.
 */
#include "gameplay/popups/PausePopup.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameplayScreenFixture.h"
#include "shell/AudioManager.h"
#include "shell/Constants.h"

namespace tessivo {
namespace {

class PausePopupTest : public GameplayScreenFixture {
protected:
    void Pause()
    {
        Run("wait 0.5\nkey back\nwait 0.6"); // the gate of the last tap first
        ASSERT_EQ(stack->PeekScreenName(), "PausePopup");
    }
    // Searches the screen on top of the stack, so the pause screen must be open and uncovered.
    GameObject* Switch(const char* name) { return stack->PeekScreen()->Find(std::string("MainContent/Switches/") + name); }
    static float KnobX(GameObject& t) { return RectOf(*t.Find("btnOn/btnOn_sliced")).AnchoredPosition().x; }
    static std::string KnobSprite(GameObject& t) { return t.Find("btnOn/btnOn_sliced")->GetComponent<Image>()->Sprite(); }
    static float FillAlpha(GameObject& t) { return t.Find("btnOn/btnEnable_sliced")->GetComponent<Image>()->Alpha(); }
};

TEST_F(PausePopupTest, SwitchesShowTheStoredValueAndToggleOncePerTap)
{
    const struct {
        const char* name;
        bool (*status)();
        void (*set)(bool);
    } switches[] = { { "tSound", &AudioManager::isSoundEnabled, &AudioManager::SetSoundStatus },
                     { "tMusic", &AudioManager::isMusicEnabled, &AudioManager::SetMusicStatus } };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.name);
        Open("square");
        // Changed after the game opened but before the pause screen did, so the switch has to read
        // the value as it appears.
        s.set(false); // switched off elsewhere before the game
        Pause();
        GameObject* t = Switch(s.name);
        ASSERT_NE(t, nullptr);
        EXPECT_FLOAT_EQ(KnobX(*t), -30) << "shown at once, without animation";
        EXPECT_EQ(KnobSprite(*t), "switch_knob_off");
        EXPECT_FLOAT_EQ(FillAlpha(*t), 0);

        // Two taps within half a second: one toggle.
        Run("tap PausePopup/MainContent/Switches/" + std::string(s.name) + "\nwait 0.2\ntap PausePopup/MainContent/Switches/"
            + s.name + "\nwait 0.1");
        // From off, one toggle gives on. Had the second tap counted too, the status would be off
        // again.
        EXPECT_TRUE(s.status());
        EXPECT_EQ(KnobSprite(*t), "switch_knob_on");
        EXPECT_GT(KnobX(*t), 25) << "the knob is moving to +30 over 0.15 s";
        Run("wait 0.3");
        EXPECT_FLOAT_EQ(KnobX(*t), 30);
        EXPECT_FLOAT_EQ(FillAlpha(*t), 1);
        // 0.2 + 0.1 + 0.3 = 0.6 s after the first tap, so the half-second gate is open again.
        Run("tap PausePopup/MainContent/Switches/" + std::string(s.name) + "\nwait 0.2");
        EXPECT_FALSE(s.status()) << "a tap after the gate reopened toggles back";
        driver.reset();
        app.reset();
    }
}

TEST_F(PausePopupTest, ResumeShopAndHome)
{
    Open("square");
    Pause();
    EXPECT_TRUE(Constants::isGamePause);
    Run("tap PausePopup/MainContent/Buttons/btnPlay\nwait 0.6");
    EXPECT_EQ(stack->PeekScreenName(), "Gameplay");
    EXPECT_FALSE(Constants::isGamePause);

    // The shop opens over the pause screen and gives it back.
    Pause();
    Run("tap PausePopup/MainContent/Buttons/btnCustomize\nwait 0.6");
    EXPECT_EQ(stack->PeekScreenName(), "CustomizeShopPopup");
    Run("key back\nwait 0.6");
    EXPECT_EQ(stack->PeekScreenName(), "PausePopup");

    // Home ends the game: its score kept as the board's best, the home screen alone on the stack.
    GameplayTestAccess::Deal(*game, { 0, 0, 0 });
    // Closes the pause screen, since the piece is to be placed in the running game.
    Run("key back\nwait 0.6");
    const int cell = PrepareTriple(0, Rules().Tray()[0].colours[0]);
    Place(0, std::span(&cell, 1));
    Run("wait 2.5");
    const int score = Rules().Score().totalScore();
    // With a score of 0 the check of the best below could pass without anything having been saved.
    ASSERT_GT(score, 0);
    Pause();
    Run("tap PausePopup/MainContent/Buttons/btnHome\nwait 0.5");
    EXPECT_EQ(stack->PeekScreenName(), "MainMenu");
    // A size of 1 shows that the game and pause screens were removed, not just covered by the
    // menu.
    EXPECT_EQ(stack->GameWindowStack().size(), 1u);
    EXPECT_EQ(Gameplay::Instance(), nullptr);
    EXPECT_EQ(profile->UserBestScore_Square(), score);
    EXPECT_FALSE(Constants::isGamePause);
}

} // namespace
} // namespace tessivo
