/*
 * Opens the two sale popups over the shipped catalogue and checks what a player sees, what is
 * counted in the cloud and how each popup closes. The spend level on the sale controller decides
 * which offers the tiered popup shows; the single offer needs a sale that is running by the clock.
 * The fixture provides the clock and the catalogue before it creates the controllers, then tests
 * adjust catalogue entries, settings or the sale list before a popup opens. The screen stack
 * carries over between openings within a test, so popups are popped before the next case.
 */
#include "EconomySceneFixture.h"

#include "core/SettingKeys.h"
#include "core/WallClock.h"
#include "economy/InAppDataManager.h"
#include "economy/scene/SaleScreens.h"
#include "economy/scene/SingleDaySaleController.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <chrono>

namespace tessivo::test {
namespace {

// The two sale popups opened by name over the shipped catalogue, with the sale
// controller and the show counter of the main scene and a recorded cloud.
class SalePopupsTest : public EconomySceneFixture {
protected:
    SalePopupsTest()
    {
        scope.Provide<WallClock>(clock);
        // Reads the shipped file for each test, so a reward changed through Entry does not reach
        // the next one.
        catalogue.GetInAppData();
        scope.Provide<InAppDataManager>(catalogue);
        settings.Set(setting::TotalGamesPlayed, 5);
        sale = scene.CreateObject("SingleDaySaleController")->AddComponent<SingleDaySaleController>();
        scene.CreateObject("ShopScreenDataController")->AddComponent<ShopScreenDataController>();
    }
    // Returns the catalogue's own entry, so a change made through it shows in popups opened
    // afterwards. An unknown name throws and fails the test at once.
    SkuData& Entry(const std::string& name)
    {
        for (SkuData& d : catalogue.InAppData)
            if (d.sku == "com.tessivo.game." + name)
                return d;
        throw std::runtime_error(name);
    }
    // The level has to be set first, because the popup picks its offers while it opens.
    GameObject* OpenTiered(double spendLevel)
    {
        sale->HighestInAppAmount = spendLevel;
        GameObject* popup = stack->SpawnUIScreen("festivalsale_SaleScreenPortrait");
        Frame();
        return popup;
    }
    // What an offer object shows: its catalogue price and picture, or "hidden".
    std::string Shown(GameObject& popup, const std::string& path)
    {
        // Counts an offer as hidden when it or a parent is off. Price and coin picture are joined
        // into one text, so a right price beside the wrong pile still fails.
        GameObject* offer = popup.Find(path);
        if (!offer || !offer->ActiveInHierarchy())
            return "hidden";
        const Image* coin = offer->Find("RewardsContainer/coin/img-coin")->GetComponent<Image>();
        return TextOf(*offer, "btnBuy/Text") + " " + coin->Sprite();
    }

    // A fixed time, so that whether a sale runs depends on the test and not on the day it is run.
    ManualWallClock clock { std::chrono::system_clock::from_time_t(1'750'000'000) };
    InAppDataManager catalogue;
    SingleDaySaleController* sale = nullptr;
};

TEST_F(SalePopupsTest, APayerSeesTheOffersOfHisSpendTier)
{
    const std::string p = "MainContent/Payer/Offers/";
    // Each level lists Offer1 to Offer4 in the order shown. At 9 the 12000 pile leads and the
    // smallest comes last; from 19 on there are three offers and the fourth object is hidden.
    // Levels 24 and 60 give the same row, so nothing changes between them.
    const struct {
        double level;
        const char* offers[4];
    } cases[] = {
        { 2, { "$2.99 sale_coins_5000", "$5.99 sale_coins_12000", "$9.99 sale_coins_30000", "$19.99 sale_coins_55000" } },
        { 9, { "$9.99 sale_coins_12000", "$19.99 sale_coins_30000", "$39.99 sale_coins_55000", "$5.99 sale_coins_5000" } },
        { 19, { "$19.99 sale_coins_30000", "$39.99 sale_coins_55000", "$9.99 sale_coins_12000", "hidden" } },
        { 24, { "$39.99 sale_coins_55000", "$19.99 sale_coins_30000", "$9.99 sale_coins_12000", "hidden" } },
        { 60, { "$39.99 sale_coins_55000", "$19.99 sale_coins_30000", "$9.99 sale_coins_12000", "hidden" } },
    };
    for (const auto& c : cases) {
        GameObject* popup = OpenTiered(c.level);
        ASSERT_NE(popup, nullptr);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Shown(*popup, p + "Offer" + std::to_string(i + 1)), c.offers[i]) << "level " << c.level << ", Offer" << i + 1;
        EXPECT_FALSE(popup->Find("MainContent/NonPayer")->ActiveSelf());
        EXPECT_EQ(TextOf(*popup, p + "Offer1/imgDiscount/Text").back(), '%');
        EXPECT_EQ(TextOf(*popup, p + "Offer1/imgDiscount/Text1"), "MORE");
        const auto moved = popup->Find(p + "Offer1/RewardsContainer/coin/img-coin")->GetComponent<RectTransform>()->AnchoredPosition();
        // Offer1 holds the 30000 or 55000 pile from level 19 on and so sits at 20. At 2 and 9 it
        // holds 5000 and 12000, which sit at 14.
        EXPECT_EQ(moved.y, c.level >= 19 ? 20.0f : 14.0f) << "the two biggest piles sit higher";
        stack->PopScreeen();
    }
}

TEST_F(SalePopupsTest, APlayerWhoNeverPaidSeesTwoMultipliersAndTheMostPopular)
{
    Entry("festivalsalenp1").purchaserewardsdata[1].rewardvalue = 0; // no bombs in this one
    GameObject* popup = OpenTiered(0);
    ASSERT_NE(popup, nullptr);
    const std::string np = "MainContent/NonPayer/";
    EXPECT_FALSE(popup->Find("MainContent/Payer/Offers")->ActiveSelf());
    EXPECT_EQ(TextOf(*popup, np + "Offer-1/imgDiscount/Text"), "2x");
    EXPECT_EQ(TextOf(*popup, np + "Offer-1/imgDiscount/Text1"), "VALUE");
    EXPECT_EQ(TextOf(*popup, np + "Offer-2/btnBuy/Text"), "$4.99");
    EXPECT_FALSE(popup->Find(np + "Offer-1/imgDiscount/Offer_Bottom")->ActiveSelf());
    EXPECT_TRUE(popup->Find(np + "Offer-2/imgDiscount/Offer_Bottom")->ActiveSelf());
    EXPECT_EQ(TextOf(*popup, np + "Offer-2/imgDiscount/Offer_Bottom/Text"), "Most popular");
    EXPECT_FALSE(popup->Find(np + "Offer-1/RewardsContainer/Power1")->ActiveSelf()) << "a line of 0 stays hidden";
    EXPECT_EQ(TextOf(*popup, np + "Offer-1/RewardsContainer/Power2/txt-rVal"), "x3");
    EXPECT_EQ(TextOf(*popup, np + "Offer-1/RewardsContainer/coin/txt-rVal"), "1500");
    EXPECT_FALSE(settings.Get(setting::DySaleLastAutoOpenTime).empty()) << "the opening counts for the pacing";

    // A spend level once seen makes a payer of the popup for good.
    for (double level : { 5.0, 0.0 }) {
        popup->SetActive(false);
        // The level is changed while the popup is off, so each turn tests a new opening. The
        // second turn goes back to 0 and must still show the payer side, which a plain check of
        // the current level would not.
        sale->HighestInAppAmount = level;
        popup->SetActive(true);
        EXPECT_TRUE(popup->Find("MainContent/Payer")->ActiveSelf()) << level;
    }
}

TEST_F(SalePopupsTest, TheShowCounterAddsOneUnderThePlatformAndTierWithACloudIdentityOnly)
{
    OpenTiered(0);
    ASSERT_EQ(cloud.updates.size(), 1u);
    const auto& update = cloud.updates[0];
    EXPECT_EQ(update.table, "Tessivo_DySale_Details");
    EXPECT_EQ(update.kind, UpdateExpressionType::ADD);
    // A spend level of 0 puts the player in the NP group, and the platform goes in front of it.
    // The id is sent as text but marked as a number.
    EXPECT_EQ(update.keys, (std::vector<AttributeField> { { "UserType", "Google_Sale_NP", DataType::String }, { "Data_Id", "1", DataType::Number } }));
    EXPECT_EQ(update.values, (std::vector<AttributeField> { { "BestDealShow", "1", DataType::Number } }));

    // The levels sit at the edges of the tiers: 3.99 still belongs to the first key, 4 already to
    // the next. The last row has a level of 20 and the non-paying flag, and the flag wins.
    const struct {
        bool nonPaying;
        double level;
        const char* key;
    } keys[] = { { false, 3.99, "Google_Sale_4.99" }, { false, 4, "Google_Sale_4.99_9.99" }, { false, 49, "Google_Sale_49.99" },
                 { false, 0, "Google_Sale_0" }, { true, 20, "Google_Sale_NP" } };
    for (const auto& k : keys)
        EXPECT_EQ(ShopScreenDataController::UserType(true, k.nonPaying, k.level), k.key);

    stack->PopScreeen();
    // The count stays at 1 from the first opening, so the second popup opened without sending
    // anything.
    cloud.uniqueId.clear();
    OpenTiered(0);
    EXPECT_EQ(cloud.updates.size(), 1u) << "nothing without a cloud identity";
}

TEST_F(SalePopupsTest, TheSingleOfferShowsItsOldPriceOnlyInDollarsAndWritesEveryAmount)
{
    // Opened before any sale runs it has nothing to sell and closes by itself.
    const std::string under = Top();
    // No sale has been added to the controller yet, so the popup finds none and the screen beneath
    // must be on top again a moment later.
    stack->SpawnUIScreen("SingleDaySaleScreen");
    Step(0.1);
    EXPECT_EQ(Top(), under);

    clock.now = std::chrono::system_clock::from_time_t(1'750'000'000);
    // The window runs from an hour before the clock to five hours after it, so the sale is already
    // running when the controller checks.
    sale->lstAllSaleDetails.emplace_back(1, RunnungSale::Christmas, clock.now - std::chrono::hours(1), clock.now + std::chrono::hours(5));
    settings.Set(setting::HighestInAppAmountValue, "5"); // offer 7, festivalsalep5
    // Sets the bomb line to 0 to show the difference from the tiered popup, which hides such a
    // line where this one writes it out.
    Entry("festivalsalep5").purchaserewardsdata[1].rewardvalue = 0;
    sale->CheckforSingleDaySale(false);
    // Gives the check time to finish; the sale is asserted to be available before a popup relies
    // on it.
    Step(0.3);
    ASSERT_TRUE(sale->isSingleDaySaleAvailable());
    // The currency is unknown first and dollars second, so the old price has to appear on a later
    // opening and cannot be left over from an earlier one.
    for (const char* currency : { "Unknown", "USD" }) {
        catalogue.CurruncyCode = currency;
        GameObject* popup = stack->SpawnUIScreen("SingleDaySaleScreen");
        Step(0.6);
        const bool usd = std::string(currency) == "USD";
        EXPECT_EQ(popup->Find("MainContent/Price/previous-discount")->ActiveSelf(), usd) << currency;
        EXPECT_EQ(TextOf(*popup, "MainContent/txtOldPrice"), usd ? "$99.99" : "") << currency;
        EXPECT_EQ(TextOf(*popup, "MainContent/Price/Text"), "$39.99");
        // Matches the prices shown in dollars: 39.99 is about 40% of 99.99, so 60% is taken off.
        EXPECT_EQ(TextOf(*popup, "MainContent/Badge/txtPercentOff"), "60%");
        EXPECT_TRUE(popup->Find("MainContent/Badge")->ActiveSelf()) << "the badge half a second in";
        EXPECT_EQ(TextOf(*popup, "MainContent/RewardPanel/Bomb/Text"), "0") << "the single offer writes a 0 as it is";
        EXPECT_EQ(TextOf(*popup, "MainContent/RewardPanel/Coin/Text"), "65000");
        EXPECT_EQ(TextOf(*popup, "MainContent/txtDescription"), "65000 Coins + All powers");
        stack->PopScreeen();
        popup->SetActive(false);
    }

    // The sale's end closes it.
    stack->SpawnUIScreen("SingleDaySaleScreen");
    Frame();
    // The popup is already open here, so it has to notice the end of the sale by itself within the
    // next frame.
    sale->StopSingleDaySale();
    Frame();
    EXPECT_NE(Top(), "SingleDaySaleScreen");
}

TEST_F(SalePopupsTest, TheCrossOfEachPopupKeepsItsOwnSoundAndDelay)
{
    sale->lstAllSaleDetails.emplace_back(1, RunnungSale::Christmas, clock.now - std::chrono::hours(1), clock.now + std::chrono::hours(5));
    sale->CheckforSingleDaySale(false);
    Step(0.3);
    ASSERT_TRUE(sale->isSingleDaySaleAvailable());
    GameObject* single = stack->SpawnUIScreen("SingleDaySaleScreen");
    Step(0.6);
    ASSERT_EQ(Top(), "SingleDaySaleScreen");
    // The helper taps twice and expects one sound, then checks that the popup is still there at
    // 0.45 seconds and gone at 0.55.
    ExpectClosingPress(*single, "MainContent/btnClose", "tap", 0.5);

    // Lets the gate of the last press run out, so the next popup's cross is not dropped as a
    // second tap.
    Step(1);
    GameObject* tiered = OpenTiered(0);
    Step(0.6);
    // The same helper with other values: this popup must still be there at 0.25 seconds and gone
    // at 0.35.
    ExpectClosingPress(*tiered, "MainContent/btnClose", "close", 0.3);
}

TEST_F(SalePopupsTest, MoreDealsTakesThePlayerToTheCoinShopAndItsCloseClosesIt)
{
    GameObject* popup = OpenTiered(0);
    Step(0.6);
    Tap(*popup, "MainContent/btnMoreDeals");
    Step(0.6);
    // The shop goes by this name on the stack, so a close that asked for it under another name
    // would leave it open. That is what the second half of the test checks.
    EXPECT_EQ(Top(), "CoinShopPopup_WSA");
    EXPECT_EQ(StackNames().size(), 1u) << "the sale popup has gone";

    // The shop's own close works under the name it was opened with.
    GameObject* shop = StackManager::Instance()->PeekScreen();
    // Taken from the stack, since the shop was opened by the button and the test holds no pointer
    // to it.
    ASSERT_NE(shop, nullptr);
    Step(1);
    Tap(*shop, "MainContent/btnClose");
    Step(1.5);
    EXPECT_TRUE(StackNames().empty()) << "the shop closed";
}

} // namespace
} // namespace tessivo::test
