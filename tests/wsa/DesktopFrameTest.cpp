#include "shell/MenuFixture.h"

#include "core/SettingKeys.h"
#include "engine/ui/Image.h"
#include "economy/scene/SingleDaySaleController.h"
#include "wsa/SpotAdController.h"
#include "wsa/desktop/DesktopComponents.h"
#include "wsa/desktop/SpotAdMainScreenWindows.h"
#include "wsa/desktop/WindowsPanelBgChange.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

using Look = WindowsPanelBgChange::Look;

// The side panels over the real frame template, beside the real menu.
class DesktopPanelsTest : public test::MenuFixture {
protected:
    DesktopPanelsTest()
    {
        RegisterDesktopComponents();
        sale = scene.CreateObject("SingleDaySaleController")->AddComponent<SingleDaySaleController>();
        settings.Set(setting::CurrentSessionCount, 2); // a returning player: the rate button is due
        menu = &MakeMenu();
        frame = Templates::Instantiate("scene/DesktopFrame", scene.CreateObject("Frame"), &scene);
        panels = frame->GetComponent<WindowsPanelBgChange>();
        Step(1.5);
    }
    bool Shown(const char* path) { return frame->Find(path)->ActiveSelf(); }
    std::string Sprite(const char* path) { return frame->Find(path)->GetComponent<Image>()->Sprite(); }

    SingleDaySaleController* sale = nullptr;
    MainMenu* menu = nullptr;
    GameObject* frame = nullptr;
    WindowsPanelBgChange* panels = nullptr;
    static constexpr const char* kSpotAd = "LeftSide/Content/SpotAd";
    static constexpr const char* kRateUs = "LeftSide/Content/RateUs";
    static constexpr const char* kSale = "RightSide/Content/WindowsSale";
};

TEST_F(DesktopPanelsTest, TheLookFollowsTheScreenThatOpenedOrClosedAndTheMenuBeingShown)
{
    struct Case {
        const char* screen;
        bool menuShown;
        Look look;
    };
    const Case cases[] = {
        { "MainMenu", true, Look::MainMenu },
        { "Gameplay", false, Look::Gameplay },
        { "PausePopup", false, Look::Gameplay },
        { "PowerShopPopup", false, Look::Gameplay },
        { "PausePopup", true, Look::MainMenu }, // a listed name over the menu
        { "CoinShopPopup", false, Look::MainMenu },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        menuObject->SetActive(c.menuShown);
        panels->OnScreenChangedEvent(true, c.screen);
        EXPECT_EQ(panels->CurrentLook(), c.look);
        const bool game = c.look == Look::Gameplay;
        for (const char* side : { "LeftSide", "RightSide" })
            EXPECT_EQ(Sprite(side), game ? "desktop_side_game" : "desktop_side_menu") << side;
        for (const char* shadow : { "LeftSide/Shadow", "RightSide/Shadow" })
            EXPECT_EQ(Sprite(shadow), game ? "desktop_shadow_game" : "desktop_shadow_menu") << shadow;
    }
}

TEST_F(DesktopPanelsTest, TheButtonsShowOverTheMenuAndTheSaleTileStaysWithoutASale)
{
    ASSERT_EQ(stack->PeekScreenName(), "MainMenu");
    EXPECT_TRUE(Shown(kSpotAd));
    EXPECT_TRUE(Shown(kRateUs)) << "the menu's rule shows it to a returning player";
    EXPECT_FALSE(Shown(kSale));

    // Another screen on top: the menu's buttons go; a tile shown by hand stays while no sale runs.
    frame->Find(kSale)->SetActive(true);
    stack->SpawnUIScreen("SettingsPopup", false, true);
    Step(0.05);
    EXPECT_FALSE(Shown(kSpotAd));
    EXPECT_FALSE(Shown(kRateUs));
    EXPECT_TRUE(Shown(kSale));
    stack->OnBackButtonPressed(true);
    Step(0.6);

    // Over the menu with a sale running the tile shows, another screen hides it, the sale's end hides it too.
    sale->isSingleDaySaleAvailable_ = true; // a sale's start changes nothing on the panels
    stack->SpawnUIScreen("SettingsPopup", false, true);
    Step(0.05);
    EXPECT_FALSE(Shown(kSale));
    stack->OnBackButtonPressed(true);
    Step(0.6);
    EXPECT_TRUE(Shown(kSale));
    sale->StopSingleDaySale();
    EXPECT_FALSE(Shown(kSale));
}

TEST_F(DesktopPanelsTest, ThePanelButtonsActAsTheMenusOwn)
{
    // The rate button goes once the player has rated, with the menu's own.
    Click(*frame->Find(kRateUs));
    Step(1);
    EXPECT_EQ(settings.Get(setting::RateUsDone), 1);
    EXPECT_FALSE(menu->RateUsButton()->ActiveSelf());
    EXPECT_FALSE(Shown(kRateUs));
    panels->CheckForButton();
    EXPECT_FALSE(Shown(kRateUs)) << "the menu's rule keeps it hidden";

    // More games, with no catalogue, opens the offline page as the menu's button does.
    Click(*frame->Find(kSpotAd));
    Step(1);
    EXPECT_EQ(stack->PeekScreenName(), "MoreGamesOfflineFinal");
}

// The strip of other games over a catalogue of the test's own.
class IconStripTest : public test::ShellFixture {
protected:
    IconStripTest()
    {
        provided.Provide<CrossPromotionLink>(spot);
        spot.isSpotAdAvailable = true;
        GameObject* strip = scene.CreateObject("Strip", canvas);
        icons = strip->AddComponent<SpotAdMainScreenWindows>();
        for (auto [name, link] : { std::pair { "Icon1", &icons->Icon1 }, { "Icon2", &icons->Icon2 }, { "Icon3", &icons->Icon3 } }) {
            Image* image = scene.CreateObject(name, strip)->AddComponent<Image>();
            image->SetSprite("placeholder");
            link->Set(image);
        }
    }
    void Games(const std::vector<const char*>& iconNames)
    {
        spot.SpotAdDataList_Local.clear();
        for (const char* name : iconNames) {
            SpotAdDetails game;
            game.IconName = name;
            spot.SpotAdDataList_Local.push_back(game);
        }
    }
    std::vector<std::string> Sprites() const
    {
        return { icons->Icon1.ref->Sprite(), icons->Icon2.ref->Sprite(), icons->Icon3.ref->Sprite() };
    }

    SpotAdController spot { "", "9NTESSIVOGAME", [](double, std::function<void()>) {} };
    SpotAdMainScreenWindows* icons = nullptr;
};

TEST_F(IconStripTest, EachChangeShowsTheNextThreeGamesRoundTheCatalogue)
{
    struct Case {
        std::vector<const char*> games; // a list, not an initializer_list: that one dies with the case's braces
        int stored;
        std::vector<std::string> shown;
        int storedAfter;
    };
    const std::vector<Case> cases = {
        { { "g0.png", "g1.png", "g2.png", "g3.png" }, 3, { "Icons/g3", "Icons/g0", "Icons/g1" }, 2 },
        { { "g0.png", "g1.png", "g2.png", "g3.png" }, 9, { "Icons/g0", "Icons/g1", "Icons/g2" }, 3 }, // past the end: round again
        // A name that is not plain keeps its icon as it was; its place still counts.
        { { "g0.png", "../x.png", "a/b.png", "g3.png" }, 0, { "Icons/g0", "placeholder", "placeholder" }, 3 },
        { { "g0" }, 0, { "Icons/g0", "Icons/g0", "Icons/g0" }, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        for (Link<Image>* icon : { &icons->Icon1, &icons->Icon2, &icons->Icon3 })
            icon->ref->SetSprite("placeholder");
        Games(c.games);
        settings.Set(setting::IconChnageCount, c.stored);
        icons->IconChange();
        EXPECT_EQ(Sprites(), c.shown);
        EXPECT_EQ(settings.Get(setting::IconChnageCount), c.storedAfter);
    }
}

TEST_F(IconStripTest, NothingChangesBeforeTheCatalogueIsAvailable)
{
    Games({ "g0.png", "g1.png" });
    spot.isSpotAdAvailable = false;
    settings.Set(setting::IconChnageCount, 1);
    icons->IconChange();
    EXPECT_EQ(Sprites(), (std::vector<std::string> { "placeholder", "placeholder", "placeholder" }));
    EXPECT_EQ(settings.Get(setting::IconChnageCount), 1);
}

} // namespace
} // namespace tessivo
