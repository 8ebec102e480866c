/*
 * Checks how pictures, music, text colours and titles on a scene change to an installed sale's
 * look and when they keep their own. The fixture writes the sale's files to disk, fills in one
 * design row and sets a device clock that each test can move. A test builds an object switched
 * off, adds a skin component and whatever the skin acts on, then switches it on and reads the
 * result. The skin does its work on activation, so everything it needs has to be in place before
 * that call.
 */
#include "EconomySceneFixture.h"

#include "BuildPaths.h"

#include "core/SettingKeys.h"
#include "core/WallClock.h"
#include "economy/SaleDate.h"
#include "economy/scene/SaleSkins.h"
#include "economy/scene/SaleTextSet.h"
#include "economy/scene/SaleTextureSet.h"
#include "economy/scene/SaleThemeTextureSet.h"
#include "economy/scene/SpecialSaleTextureSet.h"
#include "economy/scene/SingleDaySaleController.h"
#include "economy/scene/SpecialsaleController.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "platform/render/ArtLibrary.h"

#include <filesystem>

namespace tessivo::test {
namespace {

// The sale's skins on the scene over an installed sale "Sale1" whose window
// runs 19 to 21 December (device time), its design row loaded.
class SaleSkinsTest : public EconomySceneFixture {
protected:
    // The clock and the art library go into the scope first, so components created later in a test
    // find them there.
    SaleSkinsTest()
    {
        scope.Provide<WallClock>(clock).Provide<ArtLibrary>(art);
        settings.Set(setting::StartDate, "2026-12-19-00-00-00");
        settings.Set(setting::EndDate, "2026-12-21-00-00-00");
        settings.Set(setting::ZipName, "Sale1");
        const std::string png = *Files::Read(std::string(TESSIVO_DATA_SOURCE_DIR) + "/../tests/wsa/fixtures/SpotAdIcons/hexlink_icon.png");
        // The pictures are written with their bytes back to front, while the sound below is
        // written as it is. The tests expect pictures stored this way to show, so a plain PNG here
        // would not match the installed form.
        for (const char* name : { "T_MainMenuBg", "T_WindowsPanel_Left", "S_Timer_bg", "M_img_95" })
            Files::WriteAtomically(Asset(std::string(name) + ".png"), std::string(png.rbegin(), png.rend()));
        Files::WriteAtomically(Asset("ThemeSound.wav"), *Files::Read(std::string(TESSIVO_DATA_SOURCE_DIR) + "/sounds/coins.wav"));
        // Every column starts as red, so a test that reads red knows the value came from the row.
        // Columns 7, 9 and 11 are then set to green, empty and unreadable, one for each way an
        // outline value can turn out.
        std::vector<std::string> f(51, "#FF0000");
        f[2] = "Sale1", f[3] = "Christmas", f[7] = "#00FF00", f[9] = "", f[11] = "not a colour";
        DynamicSaleDetails row;
        std::copy(f.begin(), f.end(), row.fields.begin());
        sale.DynamicSaleDataList.push_back(row);
        sale.ZipName = "Sale1";
        // Only the Christmas title gets a row. The titles test relies on Easter having none.
        sale.DynamicSaleLocalizationDataList.push_back({ "Christmas_SaleTitle", { "Christmas Sale" } });
    }
    std::string Asset(const std::string& file) const { return dir + "/DynamicSaledata/SaleAsset/Sale1/" + file; }
    void At(int month, int day, int hour = 12) { clock.now = LocalTimePoint({ 2026, month, day, hour, 0, 0 }); }
    // Builds the object switched off, so `set` can fill the component's fields before it is
    // enabled. The caller may still add the text or image the skin acts on, and must then activate
    // the object itself. The 300 by 200 size is the mark against which a resize is noticed.
    template <typename T>
    T* Make(const std::string& name, const std::function<void(T&)>& set, GameObject* parent = nullptr)
    {
        GameObject* o = scene.CreateObject(name, parent ? parent : canvas);
        o->SetActive(false);
        RectOf(*o).SetSizeDelta({ 300, 200 });
        T* t = o->AddComponent<T>();
        set(*t);
        return t;
    }

    // Noon on 20 December lies inside the window, so a test that never calls At runs during the
    // sale.
    ManualWallClock clock { LocalTimePoint({ 2026, 12, 20, 12, 0, 0 }) };
    ArtLibrary art;
    // The callback drops the function it is handed, so nothing the controller defers through it
    // ever runs here.
    SpecialsaleController sale { [](double, std::function<void()>) {} };
};

TEST_F(SaleSkinsTest, ThemePicturesAndMusicOnlyWhileTheWindowRuns)
{
    // The window includes its start and excludes its end: midnight opening the 19th already runs,
    // midnight opening the 21st no longer does.
    const struct {
        int month, day, hour;
        bool runs;
    } cases[] = { { 12, 18, 23, false }, { 12, 19, 0, true }, { 12, 20, 23, true }, { 12, 21, 0, false } };
    for (const auto& c : cases) {
        At(c.month, c.day, c.hour);
        GameObject* bg = scene.CreateObject("bg", canvas);
        auto* image = bg->AddComponent<Image>();
        image->SetSprite("panel");
        bg->SetActive(false);
        bg->AddComponent<SaleThemeTextureSet>()->ImgName = "T_MainMenuBg";
        bg->SetActive(true);
        EXPECT_EQ(image->Sprite() != "panel", c.runs) << c.day << " " << c.hour << "h";
        if (c.runs) {
            EXPECT_EQ(RectOf(*bg).Size().x, RectOf(*bg).Size().y) << "a square as wide as its parent";
        }
        auto* music = scene.CreateObject("AudioLoader")->AddComponent<AudioLoader>();
        // The picture changed on activation, but the clip is read only after a frame has run.
        Frame();
        EXPECT_EQ(music->ThemeAudioClip().empty(), !c.runs) << c.day << " " << c.hour << "h";
        music->Owner().Destroy();
        bg->Destroy();
        // Destroyed objects go at the end of a frame, so this one clears both before the next case
        // builds its own.
        Frame();
    }
}

TEST_F(SaleSkinsTest, SidePanelsKeepTheirLookDuringAGame)
{
    Prespawn("Gameplay", true);
    // The sale runs in both rounds, so the Gameplay screen on top is the only difference. The
    // first round pushes it and the second pops it, which is why true has to come first.
    for (bool inGame : { true, false }) {
        if (inGame)
            stack->SpawnUIScreen("Gameplay");
        else
            stack->PopScreeen();
        GameObject* panel = scene.CreateObject("panel", canvas);
        auto* image = panel->AddComponent<Image>();
        image->SetSprite("panel");
        panel->SetActive(false);
        panel->AddComponent<SaleThemeTextureSet>()->ImgName = "T_WindowsPanel_Left";
        panel->SetActive(true);
        EXPECT_EQ(image->Sprite() == "panel", inGame);
    }
}

TEST_F(SaleSkinsTest, SalePicturesTakeTheirSizeExceptTheTimersBackdrop)
{
    for (const char* name : { "M_img_95", "S_Timer_bg", "missing" }) {
        auto* set = Make<SaleTextureSet>(name, [&](SaleTextureSet& s) { s.ImgName = name; });
        auto* raw = set->Owner().AddComponent<RawImage>();
        // A texture that is already set makes the clearing visible: without it, a missing picture
        // and an untouched image would both read as empty.
        raw->SetTexture("old");
        set->Owner().SetActive(true);
        const Vec2 size = RectOf(set->Owner()).Size();
        if (std::string(name) == "missing") {
            EXPECT_EQ(raw->Texture(), "") << "a missing picture clears the texture";
        } else {
            EXPECT_EQ(raw->Texture(), std::string("dynamicsale/") + name);
            // Holds both ways: the timer's backdrop must still be 300 by 200, and the other
            // picture must have moved away from that size.
            EXPECT_EQ(size == Vec2(300, 200), std::string(name) == "S_Timer_bg") << name;
        }
    }
}

TEST_F(SaleSkinsTest, TextsTakeTheSaleColoursAndAnEmptyOutlineSwitchesOutlinesOff)
{
    const Color red = Color::Rgba8(255, 0, 0), green = Color::Rgba8(0, 255, 0), grey = Color::Rgba8(9, 9, 9);
    const struct {
        SelectTextName style;
        Color colour, outline;
        float width;
    } cases[] = {
        { SelectTextName::HeaderFontColor, red, green, 3 },     // columns 6 and 7
        { SelectTextName::BuybtnFontColor, red, grey, 0 },      // an empty outline: off
        { SelectTextName::RewardFontColor, red, grey, 3 },      // an outline that does not read: as it was
        { SelectTextName::None, grey, grey, 3 },                // no pair at all
    };
    for (const auto& c : cases) {
        auto* set = Make<SaleTextSet>("text", [&](SaleTextSet& s) { s.TextColor = c.style; });
        auto* text = set->Owner().AddComponent<Text>();
        // Grey and a width of 3 stand for the template's look, so whatever the skin leaves alone
        // still reads as grey or 3. An outline switched off shows as width 0 with its colour
        // unchanged.
        text->SetColor(grey);
        text->SetOutlineColor(grey);
        text->SetOutlineWidth(3);
        set->Owner().SetActive(true);
        EXPECT_EQ(text->GetColor(), c.colour) << static_cast<int>(c.style);
        EXPECT_EQ(text->OutlineColor(), c.outline) << static_cast<int>(c.style);
        EXPECT_EQ(text->OutlineWidth(), c.width) << static_cast<int>(c.style);
    }
}

TEST_F(SaleSkinsTest, TitlesFollowTheSeasonalSaleAndAreEmptyWithoutTheirRow)
{
    auto* seasonal = scene.CreateObject("SingleDaySaleController")->AddComponent<SingleDaySaleController>();
    GameObject* holder = scene.CreateObject("title", canvas);
    auto* label = scene.CreateObject("label", holder)->AddComponent<Text>();
    holder->SetActive(false);
    holder->AddComponent<SpecialSaleTextureSet>()->Title.SetPath("label");
    for (const auto& [kind, shown] : { std::pair { RunnungSale::Christmas, "Christmas Sale" }, std::pair { RunnungSale::Easter, "" } }) {
        seasonal->notificationSale = kind;
        // The label is reset each round, so the empty Easter title must have been written by the
        // component. It also shows that the title is looked up again on every activation.
        label->SetText("template");
        holder->SetActive(true);
        EXPECT_EQ(label->GetText(), shown);
        holder->SetActive(false);
    }
}

} // namespace
} // namespace tessivo::test
