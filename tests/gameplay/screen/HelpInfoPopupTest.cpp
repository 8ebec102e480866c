#include "gameplay/GameplayScreenFixture.h"

#include "engine/ui/RectTransform.h"
#include "gameplay/screen/HelpInfoPopup.h"

namespace tessivo {
namespace {

class HelpInfoPopupTest : public GameplayScreenFixture {
protected:
    HelpInfoPopup* OpenTip(int tip)
    {
        GameObject* screen = stack->SpawnUIScreen("HelpInfoPopup");
        auto* popup = screen ? screen->GetComponent<HelpInfoPopup>() : nullptr;
        if (popup)
            popup->SetCurrentHelpDetails(tip, m_parts("TopBar/btn_Pause"), nullptr, true);
        Run("wait 0.8"); // the tip's transition holds the input gate
        return popup;
    }
    GameObject* m_parts(const char* path) { return game->Owner().Find(path); }
    RectTransform& Panel() { return RectOf(*stack->PeekScreen()->Find("TapOnScreenImage/InfoParent")); }
};

// The back key closes the tips that allow it and leaves the others to their
// button; a tap anywhere closes only the goal tip.
TEST_F(HelpInfoPopupTest, BackAndTapsCloseTheTipsThatAllowThem)
{
    Open("square");
    struct Case {
        int tip;
        bool backCloses;
        bool tapCloses;
    } cases[] = { { 0, true, false }, { 1, false, false }, { 2, false, false }, { 3, true, false },
                  { 4, false, false }, { 5, true, true },  { 6, true, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE("tip " + std::to_string(c.tip));
        ASSERT_NE(OpenTip(c.tip), nullptr);
        Run("tapat 40 640\nwait 0.8");
        EXPECT_EQ(stack->PeekScreenName() != "HelpInfoPopup", c.tapCloses);
        if (stack->PeekScreenName() == "HelpInfoPopup") {
            Run("key back\nwait 0.6");
            EXPECT_EQ(stack->PeekScreenName() != "HelpInfoPopup", c.backCloses);
        }
        if (stack->PeekScreenName() == "HelpInfoPopup") {
            Run("tap HelpInfoPopup/TapOnScreenImage/InfoParent/btn_Skip\nwait 0.8");
            EXPECT_EQ(stack->PeekScreenName(), "Gameplay") << "its button closes every tip";
        }
        Run("wait 0.6");
    }
}

// The panel follows the orientation for the goal tip, and the level-up tip
// never moves it; the hand points at its target in both layouts.
TEST_F(HelpInfoPopupTest, ThePanelMovesWithTheOrientationByTip)
{
    Open("square");
    ASSERT_NE(OpenTip(5), nullptr);
    EXPECT_EQ(Panel().AnchoredPosition(), (Vec2 { 0, -140 }));
    Run("resize 1280 720\nwait 0.4");
    EXPECT_EQ(Panel().AnchoredPosition(), (Vec2 { -140, -120 }));
    Run("resize 720 1280\nwait 0.4");
    EXPECT_EQ(Panel().AnchoredPosition(), (Vec2 { 0, -140 }));
    GameObject* hand = stack->PeekScreen()->Find("HandContent");
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_EQ(RectOf(*hand).WorldPosition(), RectOf(*m_parts("TopBar/btn_Pause")).WorldPosition());
    Run("tap HelpInfoPopup/TapOnScreenImage/InfoParent/btn_Skip\nwait 0.8");

    ASSERT_NE(OpenTip(6), nullptr);
    const Vec2 before = Panel().AnchoredPosition();
    Run("resize 1280 720\nwait 0.4");
    EXPECT_EQ(Panel().AnchoredPosition(), before);
    EXPECT_FALSE(stack->PeekScreen()->Find("TapOnScreenImage/InfoParent")->ActiveSelf());
    EXPECT_TRUE(stack->PeekScreen()->Find("LevelUpInfoPanel")->ActiveSelf());
}

} // namespace
} // namespace tessivo
