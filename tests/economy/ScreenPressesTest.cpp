#include "EconomySceneFixture.h"

namespace tessivo::test {
namespace {

using ScreenPressesTest = EconomySceneFixture;

// Each screen's closing button as its template declares it: the sound and the
// delay before the screen goes.
TEST_F(ScreenPressesTest, EachClosingButtonPlaysItsSoundAndClosesAfterItsDelay)
{
    const struct {
        const char* screen;
        const char* button;
        const char* sound;
        double delay;
    } cases[] = {
        { "CoinShopPopup", "MainContent/btnClose", "close", 0.5 },
        { "PowerShopPopup", "MainContent/btnClose", "close", 0.75 },
        { "CustomizeShopPopup", "btn_Close", "close", 0.5 },
        { "DailyRewardPopup", "MainContent/btnClose", "close", 0.5 },
        { "PurchaseSuccessfulPopup", "MainContent/btn_Great", "tap", 0.5 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        GameObject* screen = stack->SpawnUIScreen(c.screen);
        ASSERT_NE(screen, nullptr);
        Step(0.6);
        ASSERT_EQ(Top(), c.screen);
        ExpectClosingPress(*screen, c.button, c.sound, c.delay);
        Step(0.6);
    }
}

} // namespace
} // namespace tessivo::test
