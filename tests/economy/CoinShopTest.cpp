#include "EconomySceneFixture.h"

#include "economy/InAppDataManager.h"
#include "economy/scene/CoinShopPopup.h"
#include "engine/ui/RectTransform.h"

namespace tessivo::test {
namespace {

class CoinShopTest : public EconomySceneFixture {
protected:
    CoinShopPopup* OpenShop()
    {
        shop = Open<CoinShopPopup>(CoinShopPopup::ScreenName);
        Step(0.6);
        return shop;
    }
    GameObject& Root() { return shop->Owner(); }
    std::string Row(int i, const char* part)
    {
        return TextOf(Root(), "MainContent/MainContentPortrait/Scroll View/Viewport/Content/Row" + std::to_string(i) + "/" + part);
    }
    void TapFreeVideo()
    {
        Tap(Root(), "MainContent/MainContentPortrait/VideoRow/btn");
        Step(0.6);
    }
    CoinShopPopup* shop = nullptr;
};

TEST_F(CoinShopTest, RowsShowTheCoinOffersPastTheBundleInBothLayouts)
{
    ASSERT_NE(OpenShop(), nullptr);
    // Rows 0 to 4 show the offers at the same positions. From row 5 on the position is one higher,
    // because the bundle at 5 is passed over.
    const std::pair<int, const char*> shown[] = { { 0, "500 Coins" }, { 1, "1,200 Coins" }, { 4, "14,000 Coins" }, { 5, "30,000 Coins" },
                                                  { 6, "75,000 Coins" } };
    for (const auto& [row, desc] : shown) {
        EXPECT_EQ(Row(row, "desc"), desc) << row;
        EXPECT_EQ(TextOf(Root(), "MainContent/MainContentLandscape/Scroll View/Viewport/Content/Card" + std::to_string(row) + "/desc"), desc) << row;
    }
    EXPECT_EQ(Row(1, "btn/value"), "$3.99");
    EXPECT_EQ(Row(5, "btn/value"), "$49.99"); // position 6: the bundle at 5 is skipped
    EXPECT_EQ(TextOf(Root(), "MainContent/MainContentPortrait/VideoRow/desc"), "100 Coins");
}

TEST_F(CoinShopTest, RowsWithoutAnOfferAreHiddenAndAnOddCountShowsAsWritten)
{
    InAppDataManager shortList;
    // Six offers, the last at the bundle's position 5, so five rows are filled and rows 5 and 6
    // have nothing to show. A count that is not a number is shown unchanged.
    for (const char* count : { "10", "many", "30", "40", "50", "bundle" })
        shortList.InAppData.emplace_back("sku" + std::string(count), "USD", "$1", 1, 0, count, "", 0.0f, std::vector<PurchaseRewards> {}, "1", 0, "$1");
    Locator::Scope provided;
    // Provided before the shop opens, so that its rows are filled from this list. The scope is
    // declared after the list and so withdraws it before it is destroyed.
    provided.Provide<InAppDataManager>(shortList);
    ASSERT_NE(OpenShop(), nullptr);
    EXPECT_EQ(Row(1, "desc"), "many Coins");
    const auto state = shop->DumpState();
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(state["rows"][row]["shown"], row < 5) << row; // row 5 would show position 6, past the list
}

TEST_F(CoinShopTest, ABuyButtonAnswersTheTapAndBuysNothing)
{
    ASSERT_NE(OpenShop(), nullptr);
    const int coins = Coins();
    const auto before = audio.OneShots().size();
    Tap(Root(), "MainContent/MainContentPortrait/Scroll View/Viewport/Content/Row2/btn");
    Step(1);
    EXPECT_EQ(audio.OneShotsSince(before), std::vector<std::string> { "tap" });
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Top(), CoinShopPopup::ScreenName);
}

TEST_F(CoinShopTest, TheFreeVideoPaysItsOwnCompletedVideoOnce)
{
    ASSERT_NE(OpenShop(), nullptr);
    const int coins = Coins();

    net.online = false;
    // Offline, the tap ends in the connection popup and no ad is asked for. The popup is then
    // closed so that the shop is on top again for the next tap.
    TapFreeVideo();
    EXPECT_EQ(Top(), "ConnectionLostPopup");
    EXPECT_TRUE(ads.shown.empty());
    stack->OnBackButtonPressed(true);
    Step(0.6);

    net.online = true;
    ads.available = false;
    TapFreeVideo();
    EXPECT_EQ(ads.watchMore, std::vector<AdPlacement> { AdPlacement::CoinShopPopup }) << "the no-video popup, for the shop";
    Step(0.6);

    ads.available = true;
    TapFreeVideo();
    EXPECT_EQ(ads.shown, std::vector<AdPlacement> { AdPlacement::CoinShopPopup });
    RewardedAdListener::VideoCompleted(AdPlacement::PowerShopPopup); // another screen's video
    // Neither another placement's video nor a failure of the shop's own pays anything, and neither
    // stops the completed video below from being paid.
    RewardedAdListener::VideoFailed(AdPlacement::CoinShopPopup);
    Step(1);
    EXPECT_EQ(Coins(), coins);

    ads.CompleteVideo();
    Step(0.4);
    EXPECT_EQ(Coins(), coins); // paid half a second after the video
    Step(0.2);
    EXPECT_EQ(Coins(), coins + 100);
    ASSERT_EQ(ads.thanks.size(), 1u);
    EXPECT_EQ(ads.thanks[0].coins, 100) << "the thanks popup counts up what was paid";
    EXPECT_EQ(analytics.events, std::vector<std::string> { "watchvideo_other_location free_coin_purchasescreen" });

    // The payment used up the tap that asked for the video, so a report without a new tap gives
    // nothing.
    RewardedAdListener::VideoCompleted(AdPlacement::CoinShopPopup); // a repeated report
    Step(1);
    EXPECT_EQ(Coins(), coins + 100);
}

TEST_F(CoinShopTest, TheShadowsTellWhereTheListsGoOn)
{
    ASSERT_NE(OpenShop(), nullptr);
    auto& portrait = *Root().Find("MainContent/MainContentPortrait/Scroll View/Viewport/Content");
    // The top shadow is off at 5 and on at 10, so a tiny scroll does not show it. The bottom one
    // goes at the end of the list, between 110 and 111.
    const std::tuple<float, bool, bool> ys[] = { { 0, false, true }, { 5, false, true }, { 10, true, true }, { 110, true, true },
                                                 { 111, true, false } };
    for (const auto& [y, top, bottom] : ys) {
        RectOf(portrait).SetAnchoredPosition({ 0, y });
        shop->OnScrollValueChanged(RectOf(portrait));
        EXPECT_EQ(shop->DumpState()["shadows"]["topshadow"], top) << y;
        EXPECT_EQ(shop->DumpState()["shadows"]["bottomshadow"], bottom) << y;
    }
    auto& landscape = *Root().Find("MainContent/MainContentLandscape/Scroll View/Viewport/Content");
    // The landscape list moves to the left as it scrolls, so its positions are negative: the left
    // shadow is on at -10 and the right one is gone at -300.
    const std::tuple<float, bool, bool> xs[] = { { 0, false, true }, { -10, true, true }, { -290, true, true }, { -300, true, false } };
    for (const auto& [x, left, right] : xs) {
        RectOf(landscape).SetAnchoredPosition({ x, 0 });
        shop->OnScrollValueChangedLandscape(RectOf(landscape));
        EXPECT_EQ(shop->DumpState()["shadows"]["leftshadow"], left) << x;
        EXPECT_EQ(shop->DumpState()["shadows"]["rightshadow"], right) << x;
    }
}

TEST_F(CoinShopTest, CloseTakesHalfASecondAndNeverTakesAnotherScreen)
{
    ASSERT_NE(OpenShop(), nullptr);
    Tap(Root(), "MainContent/btnClose");
    // Just short of the half second the shop is still there; 0.1 s later, at 0.55 s, it is gone.
    Step(0.45);
    EXPECT_EQ(Top(), CoinShopPopup::ScreenName);
    Step(0.1);
    EXPECT_NE(Top(), CoinShopPopup::ScreenName);

    ASSERT_NE(OpenShop(), nullptr);
    Tap(Root(), "MainContent/btnClose");
    // The close is already under way when the other popup takes the top. Once it falls due it must
    // not remove whatever is on top, so the popup stays and the shop remains in the stack beneath
    // it.
    stack->SpawnUIScreen("QuitGamePopup"); // something opens over the shop meanwhile
    Step(1);
    EXPECT_EQ(Top(), "QuitGamePopup");
    EXPECT_NE(std::find(StackNames().begin(), StackNames().end(), CoinShopPopup::ScreenName), StackNames().end());
}

} // namespace
} // namespace tessivo::test
