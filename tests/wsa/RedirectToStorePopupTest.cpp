#include "SpotAdHarness.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/render/ArtLibrary.h"
#include "shell/ShellFixture.h"
#include "wsa/scene/RedirectToStorePopup.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

// The store question over the real template, with a catalogue whose one
// shown game has its banner cached.
class RedirectToStorePopupTest : public test::ShellFixture {
protected:
    RedirectToStorePopupTest()
    {
        RegisterSpotAdComponents();
        provided.Provide<ArtLibrary>(art);
        SpotAdController& spot = world.Run();
        SpotAdDetails game;
        game.GameId = "HEXLINK";
        game.PackageName = "com.tessivo.hexlink";
        game.BannerName = "hexlink_banner.png";
        spot.SpotAdDataList = spot.ParentGameList = { game };
        const std::string png = test::ReadFixture("SpotAdBannerGoogle/hexlink_banner.png");
        std::filesystem::create_directories(world.File("/SpotAdData/Banner"));
        Files::WriteAtomically(world.File("/SpotAdData/Banner/hexlink_banner.png"), std::string(png.rbegin(), png.rend()));
    }

    RedirectToStorePopup* Open(const std::string& gameId)
    {
        GameObject* screen = stack->SpawnUIScreen("RedirectHouseAdPopup", false, true);
        auto* popup = screen ? screen->GetComponent<RedirectToStorePopup>() : nullptr;
        if (popup)
            popup->GameId = gameId; // as the openers do, right after opening it
        Step(0.1);
        return popup;
    }
    void Tap(const std::string& path) { stack->PeekScreen()->Find("MainContent/" + path)->GetComponent<Button>()->OnClick.Invoke(); }
    std::string Sprite() { return stack->PeekScreen()->Find("MainContent/BannerFrame/imgBanner")->GetComponent<Image>()->Sprite(); }

    Settings worldSettings;
    test::SpotAdWorld world { worldSettings };
    ArtLibrary art;
};

TEST_F(RedirectToStorePopupTest, YesOpensTheShownGamesStorePageAndNothingWithoutAGame)
{
    struct Case {
        std::string gameId, banner;
        std::vector<std::string> opened;
    };
    const std::vector<Case> cases = {
        { "HEXLINK", "hexlink_banner.png", { "market://details?id=com.tessivo.hexlink&referrer=utm_source%3DSA%26utm_campaign%3D" } },
        { "hexlink", "hexlink_banner.png", {} }, // the banner is found in any case, the store page by the exact id
        { "", "", {} },
        { "UNKNOWN", "", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameId);
        world.services->openedUrls.clear();
        RedirectToStorePopup* popup = Open(c.gameId);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->ShownBanner(), c.banner);
        EXPECT_EQ(Sprite(), c.banner.empty() ? "banner_placeholder" : "spotad/banner/" + c.banner) << "no banner: the drawn stand-in, never a blank frame";
        Tap("btnYes");
        Step(1);
        EXPECT_EQ(world.services->openedUrls, c.opened);
        EXPECT_EQ(stack->PeekScreenName(), "RedirectHouseAdPopup") << "Yes keeps the question open";
        stack->OnBackButtonPressed(true);
        Step(0.6);
    }
}

TEST_F(RedirectToStorePopupTest, LaterClosesOnlyThePopupAndOnlyWhileItIsOnTop)
{
    Open("HEXLINK");
    Tap("btnLater");
    Tap("btnLater"); // the second within the gate's block: dropped
    Step(1);
    EXPECT_TRUE(StackNames().empty());

    // A screen opened over the popup before Later acts stays open, and so does the popup.
    Open("HEXLINK");
    Tap("btnLater");
    stack->SpawnUIScreen("ConnectionLostPopup", false, true);
    Step(1);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "RedirectHouseAdPopup", "ConnectionLostPopup" }));
}

} // namespace
} // namespace tessivo
