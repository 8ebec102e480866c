/*
 * Drives the power shop through its buttons and checks what reaches the profile, the ad controller
 * and the screen stack. OpenShop spawns the screen, sets the power kind and lets the opening run,
 * then TapRow presses a row's button. Time moves only through Step, so each wait decides whether a
 * tap gate or a closing delay has passed. Prices and counts come from offer lists in the remote
 * values, which one test replaces before opening the shop.
 */
#include "EconomySceneFixture.h"

#include "economy/scene/CoinShopPopup.h"
#include "economy/scene/PowerShopPopup.h"

namespace tessivo::test {
namespace {

class PowerShopTest : public EconomySceneFixture {
protected:
    PowerShopPopup* OpenShop(GameDataType kind)
    {
        GameObject* screen = stack->SpawnUIScreen(PowerShopPopup::ScreenName);
        shop = screen ? screen->GetComponent<PowerShopPopup>() : nullptr;
        if (shop)
            shop->thisPowerDataType = kind; // as the game sets it, right after the stack hands it over
        // The kind is set before time moves on, so the rows are filled for the right power. The
        // wait also gets past the opening before a test taps.
        Step(0.6);
        return shop;
    }
    void TapRow(int row) { Tap(shop->Owner(), "MainContent/Power" + std::to_string(row) + "/btn"); }
    std::string Desc(int row) { return TextOf(shop->Owner(), "MainContent/Power" + std::to_string(row) + "/desc"); }
    PowerShopPopup* shop = nullptr;
};

TEST(PowerOffersTest, ListsSplitIntoPricesAndCounts)
{
    const auto offers = ParsePowerOffers("VIDEO_3,100_3,x_2,500");
    ASSERT_EQ(offers.size(), 4u);
    EXPECT_TRUE(offers[0].video);
    EXPECT_EQ(offers[0].count, 3);
    EXPECT_EQ(offers[1].coins, 100);
    // A price that cannot be read leaves the coins unset but the entry in place, so later offers
    // keep their row numbers.
    EXPECT_FALSE(offers[2].coins); // sells nothing
    EXPECT_EQ(offers[3].count, 0);
}

TEST_F(PowerShopTest, TheOffersFollowThePowerTheGameAskedFor)
{
    ASSERT_NE(OpenShop(GameDataType::BombPower), nullptr);
    EXPECT_EQ(Desc(0), "1 Power"); // the video row's single bomb
    EXPECT_EQ(Desc(2), "7 Powers");
    EXPECT_EQ(TextOf(shop->Owner(), "MainContent/Power2/btn/value"), "500");
    const auto state = shop->DumpState();
    EXPECT_EQ(state["rows"][4]["picture"], "power_bomb");
    EXPECT_TRUE(shop->Owner().Find("MainContent/txtTitleBomb")->ActiveSelf());
    EXPECT_FALSE(shop->Owner().Find("MainContent/txtTitleRotate")->ActiveSelf());
}

TEST_F(PowerShopTest, ACoinOfferIsBoughtWithEnoughCoinsAndSendsToTheCoinShopWithout)
{
    // The price is 100, so 100 coins buy and leave 0. With 99 nothing is charged or given, and the
    // coin shop opens instead.
    for (const auto& [coins, bought] : { std::pair { 100, true }, { 99, false } }) {
        SCOPED_TRACE(coins);
        SetCoins(coins);
        const int rotate = profile->GetPowerCount(GameDataType::RotatePower);
        ASSERT_NE(OpenShop(GameDataType::RotatePower), nullptr);
        TapRow(1); // 3 for 100
        Step(0.6);
        EXPECT_EQ(Coins(), bought ? 0 : coins);
        EXPECT_EQ(profile->GetPowerCount(GameDataType::RotatePower), rotate + (bought ? 3 : 0));
        EXPECT_EQ(Top(), bought ? "" : CoinShopPopup::ScreenName);
        // Empties the stack one screen at a time, since the coin shop may still be open and the
        // next case expects to start with none.
        while (!stack->GameWindowStack().empty())
            stack->OnBackButtonPressed(true), Step(0.6);
    }
}

TEST_F(PowerShopTest, TheOfferTakenIsTheOneWhoseTapPassedTheGate)
{
    SetCoins(2000);
    const int rotate = profile->GetPowerCount(GameDataType::RotatePower);
    ASSERT_NE(OpenShop(GameDataType::RotatePower), nullptr);
    TapRow(1);
    Step(0.2);
    TapRow(4); // during the block: 75 for 1000, which must not be what is charged
    Step(0.6);
    // 2000 less the first row's 100. Had the dropped tap changed the offer, 1000 would be left and
    // 75 powers gained.
    EXPECT_EQ(Coins(), 1900);
    EXPECT_EQ(profile->GetPowerCount(GameDataType::RotatePower), rotate + 3);
}

TEST_F(PowerShopTest, ACompletedVideoClosesTheShopAndPaysOnlyAVideoOffer)
{
    // Row 0 plays a video in both cases, even where its offer is 50_2. Completing it then closes
    // the shop but adds no power, as that offer is for coins.
    for (const auto& [list, gained] : { std::pair { std::string("video_3,100_3"), 3 }, { std::string("50_2,100_3"), 0 } }) {
        SCOPED_TRACE(list);
        Step(2); // past the block of the last video
        ads.shown.clear();
        // Must be set before the shop opens. The lower-case video here has to work like the VIDEO
        // of the parsing test.
        remote.data.rotatepower_coin_shopvalue = list;
        const int rotate = profile->GetPowerCount(GameDataType::RotatePower);
        ASSERT_NE(OpenShop(GameDataType::RotatePower), nullptr);
        TapRow(0);
        Step(0.6);
        ASSERT_EQ(ads.shown, std::vector<AdPlacement> { AdPlacement::PowerShopPopup });
        // A completion for another placement must neither pay nor close this shop, which is why it
        // is sent before the real one.
        RewardedAdListener::VideoCompleted(AdPlacement::CoinShopPopup); // not this shop's
        Step(0.5);
        EXPECT_EQ(Top(), PowerShopPopup::ScreenName);
        ads.CompleteVideo();
        Step(0.3);
        EXPECT_EQ(profile->GetPowerCount(GameDataType::RotatePower), rotate + gained);
        EXPECT_EQ(Top(), "");
    }
}

TEST_F(PowerShopTest, CloseTakesThreeQuartersOfASecond)
{
    ASSERT_NE(OpenShop(GameDataType::BombPower), nullptr);
    Tap(shop->Owner(), "MainContent/btnClose");
    // The two steps bracket the delay: still open at 0.7 seconds, gone at 0.8.
    Step(0.7);
    EXPECT_EQ(Top(), PowerShopPopup::ScreenName);
    Step(0.1);
    EXPECT_EQ(Top(), "");
}

} // namespace
} // namespace tessivo::test
