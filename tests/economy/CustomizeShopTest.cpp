/*
 * Drives the customise shop as a player would: opens it on the UI stack, presses the buttons of
 * its cells, lets time run and checks the profile, settings, ads and analytics. The constructor
 * provides recording services and loads the texts before a shop is spawned. Open keeps the new
 * shop in the fixture, and Cells and Cell read that one, so they need Open first. Buttons act
 * after a delay and screens take time to open and close, so a press is followed by Step before its
 * result is read.
 */
#include "CustomiseSceneFixture.h"

#include "ads/RecordingAdController.h"
#include "core/SettingKeys.h"
#include "economy/scene/S_AvatarItem.h"
#include "economy/scene/S_BlockItem.h"
#include "economy/scene/S_ThemeItem.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"
#include "locale/LocalizationExtention.h"
#include "services/links/AnalyticsLink.h"
#include "services/links/ConnectivityLink.h"
#include "tournament/links/TournamentLink.h"

namespace tessivo::test {
namespace {

class CustomizeShopTest : public CustomiseSceneFixture {
protected:
    CustomizeShopTest()
    {
        scope.Provide<AdController>(ads).Provide<ConnectivityLink>(net).Provide<AnalyticsLink>(analytics);
        scope.Provide<TournamentLink>(tournament);
        net.online = true;
        // The titles come by id from the text tables.
        auto* locale = scene.CreateObject("LocaleManager")->AddComponent<LocaleManager>();
        // The load may need several frames; the limit of 100 keeps one that never finishes from
        // hanging the test.
        for (int i = 0; i < 100 && locale->IsLoading(); ++i) {
            locale->WaitForLoad();
            Frame();
        }
    }

    // Without an origin setTab is not called at all, which differs from Origin::none: with 2
    // stored, none opens tab 2, while no call leaves tab 0. Returns null if the screen does not
    // spawn.
    CustomizeShopPopup* Open(std::optional<Origin> origin)
    {
        GameObject* screen = stack->SpawnUIScreen(CustomizeShopPopup::ScreenName);
        shop = screen ? screen->GetComponent<CustomizeShopPopup>() : nullptr;
        if (shop && origin)
            shop->setTab(*origin);
        Step(0.6);
        return shop;
    }
    // The built cells of one copy, in list order.
    std::vector<std::string> Cells(const char* copy)
    {
        std::vector<std::string> names;
        // Kept in a local because the loop holds references into it; looping over part of a
        // temporary would leave them dangling before C++23.
        const nlohmann::json state = shop->DumpState();
        for (const auto& cell : state["cells"][copy])
            names.push_back(cell["name"]);
        return names;
    }
    // Looks in the portrait copy, and a kind other than Block is sought among the avatars. Null if
    // the cell has not been built.
    CustomiseItem* Cell(CustomiseKind kind, int id)
    {
        GameObject* o = shop->Owner().Find("Content_Portrait/Panes_Portrait/"
                                           + std::string(kind == CustomiseKind::Block ? "Blocks" : "Avatars")
                                           + "/Scroll View/Viewport/" + CellNameOf(kind, id));
        return o ? o->GetComponent<CustomiseItem>() : nullptr;
    }
    int Unlocks() const
    {
        // rfind from position 0 can match at the start only, so this counts events such as
        // "customization block=2".
        return static_cast<int>(std::count_if(analytics.events.begin(), analytics.events.end(),
                                              [](const std::string& e) { return e.rfind("customization", 0) == 0; }));
    }

    RecordingAdController ads;
    RecordingConnectivityLink net;
    RecordingAnalyticsLink analytics;
    RecordingTournamentLink tournament;
    // Not owned. Open replaces it, and once the shop is closed it must not be used until then.
    CustomizeShopPopup* shop = nullptr;
};

TEST_F(CustomizeShopTest, TheOpenerPicksTheTabAndAStoredTabOfNoneOpensNothing)
{
    // An opener with a tab of its own overrides the stored one: with 1 stored, profile opens 3 and
    // stores 3. A stored 4 names no tab, so under none the shop stays on 0 and the setting is left
    // as it was.
    const struct {
        int stored;
        std::optional<Origin> origin;
        int tab, storedAfter;
    } cases[] = {
        { 0, Origin::none, 0, 0 },    { 4, Origin::none, 0, 4 },    { 2, std::nullopt, 0, 2 }, // no setTab
        { 2, Origin::GamePlay, 2, 2 }, { 1, Origin::profile, 3, 3 }, { 1, Origin::customiseAvatarPurchase, 3, 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        settings.Set(setting::LastOpenedCustomiseTab, c.stored);
        ASSERT_NE(Open(c.origin), nullptr);
        EXPECT_EQ(shop->curruntTab, c.tab);
        EXPECT_EQ(settings.Get(setting::LastOpenedCustomiseTab), c.storedAfter);
        EXPECT_EQ(Cells("portrait").empty(), c.tab == 0) << "no list is built without a tab";
        if (c.tab == 0) {
            shop->onBlockBtnPressed(); // the tab buttons still open tabs
            Step(0.1);
            EXPECT_EQ(shop->curruntTab, 2);
            EXPECT_EQ(Cells("landscape").size(), static_cast<std::size_t>(profile->CatalogueSize(CustomiseKind::Block)));
        }
        stack->OnBackButtonPressed(true);
        Step(1);
    }
}

TEST_F(CustomizeShopTest, SkinTitlesSkipTheirOwnNumbersAfterTheSecond)
{
    settings.Set(setting::LastOpenedCustomiseTab, 2);
    Open(Origin::none);
    // Skin 2 takes the text numbered 10, and from there the number lags by one: skin 3 has
    // txtBlock_2 and skin 4 has txtBlock_3.
    const char* ids[] = { "txtBlock_0", "txtBlock_1", "txtBlock_10", "txtBlock_2", "txtBlock_3" };
    for (int id = 0; id < 5; ++id) {
        ASSERT_NE(Cell(CustomiseKind::Block, id), nullptr);
        const Text* title = Cell(CustomiseKind::Block, id)->Owner().Find("txt_Title")->GetComponent<Text>();
        EXPECT_EQ(LocalizationExtention::GetTextID(title), ids[id]) << id;
    }
}

TEST_F(CustomizeShopTest, TheSelectedItemTopsItsListOnlyWhenTheListIsBuilt)
{
    // Key 4 says selected, but 4 is not among the owned ids. Building its cell adds it and sets
    // the key to 0, and as skin 0 has a key of 0 too, CurrentItem gives -1.
    Own(CustomiseKind::Block, { "0" }, { { 0, "0" }, { 4, "1" } });
    settings.Set(setting::LastOpenedCustomiseTab, 2);
    Open(Origin::none);
    // The skin owned from the start but not yet granted is granted as its cell is built, not selected.
    EXPECT_TRUE(profile->IsOwned(CustomiseKind::Block, 4));
    EXPECT_EQ(settings.Get(Key(CustomiseKind::Block, 4)), "0");
    EXPECT_EQ(profile->CurrentItem(CustomiseKind::Block), -1) << "nothing was selected";

    // Now 4 is owned before the shop is opened, so its key survives the build and the cell goes to
    // the front.
    Own(CustomiseKind::Block, { "0", "4" }, { { 0, "0" }, { 4, "1" } });
    stack->OnBackButtonPressed(true);
    Step(1);
    Open(Origin::none);
    const auto order = Cells("portrait");
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "blockItem_4");
    EXPECT_EQ(Cells("landscape"), order);

    shop->onCheckOffBtnPressed(*Cell(CustomiseKind::Block, 0));
    Step(1);
    EXPECT_EQ(profile->CurrentItem(CustomiseKind::Block), 0);
    EXPECT_EQ(settings.Get(Key(CustomiseKind::Block, 4)), "0");
    EXPECT_EQ(Cells("portrait"), order) << "a later selection keeps the order";
}

TEST_F(CustomizeShopTest, AVideoUnlocksOnlyTheCellItWasAskedForAndOnlyOnce)
{
    settings.Set(setting::LastOpenedCustomiseTab, 3);
    Open(Origin::none);
    const auto completed = [this](AdPlacement placement) {
        RewardedAdListener::VideoCompleted(placement);
        Step(2.1);
    };
    completed(AdPlacement::CustomiseShopPopup);
    EXPECT_EQ(Unlocks(), 0) << "no video was asked for";

    shop->onVideoBtnPressed(*Cell(CustomiseKind::Avatar, 3));
    Step(0.6);
    ASSERT_EQ(ads.shown, std::vector<AdPlacement> { AdPlacement::CustomiseShopPopup });
    // A failure does not drop the request: the later completion for this placement still unlocks
    // avatar 3.
    RewardedAdListener::VideoFailed(AdPlacement::CustomiseShopPopup);
    completed(AdPlacement::RescueTimePopup);
    EXPECT_EQ(Unlocks(), 0) << "a failure, and a video of another screen";
    completed(AdPlacement::CustomiseShopPopup);
    EXPECT_EQ(Unlocks(), 1);
    EXPECT_EQ(profile->CurrentItem(CustomiseKind::Avatar), 3);
    EXPECT_EQ(profile->playerAvatarImage, "3");
    EXPECT_EQ(tournament.avatarIdUpdates, 1) << "the tournament row takes the new avatar";
    EXPECT_EQ(stack->PeekScreenName(), "PurchaseSuccessfulPopup");
    // With the success popup closed the shop is on top again, so a second unlock would not be held
    // back by a screen above it. What prevents it is that the first completion used up the
    // request.
    stack->OnBackButtonPressed(true);
    Step(1);
    completed(AdPlacement::CustomiseShopPopup);
    EXPECT_EQ(Unlocks(), 1) << "a repeated outcome";

    // Asked, then the shop closed and opened again: the new shop waits for nothing.
    shop->onVideoBtnPressed(*Cell(CustomiseKind::Avatar, 4));
    Step(0.6);
    stack->OnBackButtonPressed(true);
    Step(1);
    Open(Origin::none);
    completed(AdPlacement::CustomiseShopPopup);
    EXPECT_EQ(Unlocks(), 1);
    EXPECT_FALSE(profile->IsOwned(CustomiseKind::Avatar, 4));
}

TEST_F(CustomizeShopTest, DelayedButtonsActOnlyWhileTheShopIsOnTop)
{
    profile->_UserProfileData->_TotalCoins = 1000;
    settings.Set(setting::LastOpenedCustomiseTab, 2);
    Open(Origin::none);
    shop->onCoinBtnPressed(*Cell(CustomiseKind::Block, 2));
    stack->SpawnUIScreen("CommonPopup"); // over the shop before the delay runs out
    Step(1);
    EXPECT_FALSE(profile->IsOwned(CustomiseKind::Block, 2));
    EXPECT_EQ(profile->GetTotalCoin(), 1000);

    // The shop is still under the popup, so its close button has to leave the stack alone.
    shop->onCloseBtnPressed();
    Step(1);
    EXPECT_EQ(stack->PeekScreenName(), "CommonPopup") << "the shop's close took another screen away";
}

TEST_F(CustomizeShopTest, ACoinUnlockTellsOfTheItemBeforeItTellsOfTheCoins)
{
    // Exactly the price of skin 2, so the balance after the unlock is 300 - 300 = 0.
    profile->_UserProfileData->_TotalCoins = 300;
    settings.Set(setting::LastOpenedCustomiseTab, 2);
    Open(Origin::none);
    std::vector<std::string> heard;
    Connections listening;
    listening.Add(CustomizeShopPopup::OnBlockChanged, [&] {
        // Owned and paid for in one change of the record; the balance's listeners hear of it later.
        heard.push_back("skin, record " + std::to_string(profile->_UserProfileData->_TotalCoins));
    });
    listening.Add(UserProfile::OnGameDataUpdatedEvent, [&](GameDataType type, int value) {
        if (type == GameDataType::Coin)
            heard.push_back("coins " + std::to_string(value));
    });
    shop->onCoinBtnPressed(*Cell(CustomiseKind::Block, 2));
    Step(1);
    // The skin's event comes first but already sees 0 in the record, so its listeners read the
    // final balance.
    EXPECT_EQ(heard, (std::vector<std::string> { "skin, record 0", "coins 0" }));
    EXPECT_TRUE(profile->IsOwned(CustomiseKind::Block, 2));
    EXPECT_EQ(analytics.events, std::vector<std::string> { "customization block=2" });
    ASSERT_EQ(analytics.spends.size(), 1u);
    EXPECT_EQ(analytics.spends[0].value, 300);
}

} // namespace
} // namespace tessivo::test
