#include "platform/render/Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tessivo {
namespace {

const Color kBackground = Color::Black();

// A 30x30 sprite: a 10 px blue frame around a green middle, nine-sliced on the frame.
SDL_Surface* FramedPicture()
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    SDL_Rect middle { 10, 10, 10, 10 };
    SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    return s;
}

// A 30x30 yellow panel with clear 5 px corners, nine-sliced on 10 px: its middle is
// solid, the whole is not.
SDL_Surface* RoundedPicture()
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 220, 0, 255));
    for (SDL_Rect corner : { SDL_Rect { 0, 0, 5, 5 }, SDL_Rect { 25, 0, 5, 5 }, SDL_Rect { 0, 25, 5, 5 }, SDL_Rect { 25, 25, 5, 5 } })
        SDL_FillRect(s, &corner, 0);
    return s;
}

// The same panel with its middle clear: a window onto what lies under it.
SDL_Surface* WindowPicture()
{
    SDL_Surface* s = RoundedPicture();
    SDL_Rect middle { 10, 10, 10, 10 };
    SDL_FillRect(s, &middle, 0);
    return s;
}

// 20x20 in four colours: red top left, green top right, blue bottom left, white bottom right.
SDL_Surface* QuartersPicture()
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    const Uint32 colours[] = { 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu };
    for (int q = 0; q < 4; ++q) {
        SDL_Rect r { (q % 2) * 10, (q / 2) * 10, 10, 10 };
        SDL_FillRect(s, &r, colours[q]);
    }
    return s;
}

class RendererTest : public ::testing::Test {
protected:
    RendererTest()
    {
        for (auto [name, picture, border] : { std::tuple { "framed", FramedPicture(), SpriteBorder { 10, 10, 10, 10 } },
                 std::tuple { "rounded", RoundedPicture(), SpriteBorder { 10, 10, 10, 10 } },
                 std::tuple { "window", WindowPicture(), SpriteBorder { 10, 10, 10, 10 } }, std::tuple { "quarters", QuartersPicture(), SpriteBorder {} } }) {
            art.Add(name, picture, border);
            SDL_FreeSurface(picture);
        }
    }

    void Draw(std::vector<RenderItem> items) { renderer.Render(items, kBackground); }
    bool Is(int x, int y, Color expected, float tolerance = 2.5f / 255)
    {
        const Color c = renderer.PixelAt(x, y);
        return std::fabs(c.r - expected.r) <= tolerance && std::fabs(c.g - expected.g) <= tolerance
            && std::fabs(c.b - expected.b) <= tolerance;
    }

    FontLibrary fonts;
    TextRasterizer text { fonts };
    ArtLibrary art;
    Renderer renderer { 100, 100, art, text };
};

TEST_F(RendererTest, ColourAndAlphaBlendOverWhatIsBelow)
{
    Draw({ RenderItem::Box({ 0, 0, 100, 100 }, Color::White()), RenderItem::Box({ 0, 0, 50, 100 }, Color(1, 0, 0, 0.5f)) });
    EXPECT_TRUE(Is(25, 50, Color(1, 0.5f, 0.5f)));
    EXPECT_TRUE(Is(75, 50, Color::White()));
}

TEST_F(RendererTest, FrameOverAFullBackdropLeavesNothingOfTheLastOne)
{
    // A stretched solid backdrop (the clear is skipped under it), then ones that
    // do not cover everything solid: each frame must look as if drawn afresh.
    RenderItem stretched = RenderItem::Box({ 0, 0, 100, 100 }, Color::White(), "framed");
    RenderItem translucent = RenderItem::Box({ 0, 0, 100, 100 }, Color(1, 1, 1, 0.5f), "framed");
    RenderItem partial = RenderItem::Box({ 0, 0, 100, 99.4f }, Color::White(), "framed");
    const RenderItem marker = RenderItem::Box({ 40, 40, 20, 20 }, Color(1, 0, 0));
    for (const RenderItem& backdrop : { stretched, translucent, partial }) {
        Draw({ backdrop, marker });
        Draw({ backdrop });
        Renderer fresh { 100, 100, art, text };
        fresh.Render({ backdrop }, kBackground);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                ASSERT_EQ(renderer.PixelAt(x, y), fresh.PixelAt(x, y)) << x << "," << y << " under " << backdrop.Bounds().height;
    }
}

TEST_F(RendererTest, NineSliceKeepsItsCornersAtTheirOwnSize)
{
    RenderItem sliced = RenderItem::Box({ 0, 0, 90, 60 }, Color::White(), "framed");
    sliced.type = RenderItem::ImageType::Sliced;
    RenderItem stretched = sliced;
    stretched.type = RenderItem::ImageType::Simple;

    Draw({ sliced });
    const Color blue(0, 0, 1), green(0, 1, 0);
    EXPECT_TRUE(Is(5, 5, blue));
    EXPECT_TRUE(Is(85, 55, blue));
    EXPECT_TRUE(Is(15, 30, green)); // a stretched picture would still be blue here
    EXPECT_TRUE(Is(45, 30, green));
    EXPECT_TRUE(Is(45, 5, blue)); // the top edge stretches along, not down

    Draw({ stretched });
    EXPECT_TRUE(Is(15, 30, blue));

    // With a border scale of 2 the frame is twice as thick.
    sliced.borderScale = 2;
    Draw({ sliced });
    EXPECT_TRUE(Is(15, 30, blue));
    EXPECT_TRUE(Is(25, 30, green));
}

TEST_F(RendererTest, FillsCoverTheirShare)
{
    struct Case {
        const char* name;
        RenderItem::FillMethod method;
        RenderItem::FillOrigin origin;
        float amount;
        bool covered[4]; // quadrants: top-left, top-right, bottom-left, bottom-right
    };
    using M = RenderItem::FillMethod;
    using O = RenderItem::FillOrigin;
    const Case cases[] = {
        { "radial quarter from the top", M::Radial360, O::Top, 0.25f, { false, true, false, false } },
        { "radial half from the top", M::Radial360, O::Top, 0.5f, { false, true, false, true } },
        { "radial three quarters from the bottom", M::Radial360, O::Bottom, 0.75f, { true, true, true, false } },
        { "horizontal half", M::Horizontal, O::Bottom, 0.5f, { true, false, true, false } },
        { "horizontal half from the right", M::Horizontal, O::Right, 0.5f, { false, true, false, true } },
        { "vertical half from the bottom", M::Vertical, O::Bottom, 0.5f, { false, false, true, true } },
        { "empty", M::Radial360, O::Top, 0.0f, { false, false, false, false } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RenderItem fill = RenderItem::Box({ 0, 0, 100, 100 }, Color(1, 0, 0));
        fill.type = RenderItem::ImageType::Filled;
        fill.fillMethod = c.method;
        fill.fillOrigin = c.origin;
        fill.fillAmount = c.amount;
        Draw({ fill });
        const int at[4][2] = { { 25, 25 }, { 75, 25 }, { 25, 75 }, { 75, 75 } };
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(Is(at[q][0], at[q][1], Color(1, 0, 0)), c.covered[q]) << "quadrant " << q;
    }
}

TEST_F(RendererTest, MasksClipAndGreyFadeDesaturates)
{
    RenderItem masked = RenderItem::Box({ 0, 0, 100, 100 }, Color(0, 0.8f, 0));
    masked.clipped = true;
    masked.clip = { 0, 0, 50, 50 };
    RenderItem greyed = RenderItem::Box({ 0, 60, 100, 40 }, Color(0.9f, 0.2f, 0.2f));
    greyed.grey = 1;
    Draw({ masked, greyed });
    EXPECT_TRUE(Is(25, 25, Color(0, 0.8f, 0)));
    EXPECT_TRUE(Is(75, 25, kBackground));
    EXPECT_TRUE(Is(25, 55, kBackground));
    const Color g = renderer.PixelAt(50, 80);
    EXPECT_NEAR(g.r, g.g, 0.02f);
    EXPECT_NEAR(g.g, g.b, 0.02f);
    EXPECT_GT(g.r, 0.2f);
}

TEST_F(RendererTest, RotatedQuadsAndTextsDraw)
{
    RenderItem diamond;
    diamond.quad[0] = { 50, 10 };
    diamond.quad[1] = { 90, 50 };
    diamond.quad[2] = { 50, 90 };
    diamond.quad[3] = { 10, 50 };
    diamond.color = Color(1, 1, 0);
    RenderItem label = RenderItem::Label({ 0, 0, 100, 30 }, "Hi", 24, Color::White());
    Draw({ diamond, label });
    EXPECT_TRUE(Is(50, 50, Color(1, 1, 0)));
    EXPECT_TRUE(Is(15, 85, kBackground));
    int lit = 0;
    for (int x = 30; x < 70; ++x)
        for (int y = 0; y < 30; ++y)
            lit += renderer.PixelAt(x, y).r > 0.5f;
    EXPECT_GT(lit, 30);
    EXPECT_EQ(renderer.PixelAt(5, 5).r, 0.0f); // centred, away from the left edge
}

TEST_F(RendererTest, TurnedAndMirroredPicturesKeepTheirPixels)
{
    // Quads as the UI gives them: corners top-left, top-right, bottom-right, bottom-left of the picture.
    struct Case {
        const char* name;
        Vec2 quad[4];
        Color seen[4]; // on screen: top left, top right, bottom left, bottom right
    };
    const Color red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1), white = Color::White();
    const Case cases[] = {
        { "upright", { { 20, 20 }, { 80, 20 }, { 80, 80 }, { 20, 80 } }, { red, green, blue, white } },
        { "a quarter turn clockwise", { { 80, 20 }, { 80, 80 }, { 20, 80 }, { 20, 20 } }, { blue, red, white, green } },
        { "mirrored", { { 80, 20 }, { 20, 20 }, { 20, 80 }, { 80, 80 } }, { green, red, white, blue } },
        { "upside down", { { 80, 80 }, { 20, 80 }, { 20, 20 }, { 80, 20 } }, { white, blue, green, red } },
    };
    for (const Case& c : cases) {
        RenderItem item = RenderItem::Box({ 0, 0, 1, 1 }, Color::White(), "quarters");
        std::copy(std::begin(c.quad), std::end(c.quad), item.quad);
        renderer.Invalidate();
        Draw({ item });
        const int at[4][2] = { { 30, 30 }, { 70, 30 }, { 30, 70 }, { 70, 70 } };
        for (int q = 0; q < 4; ++q)
            EXPECT_TRUE(Is(at[q][0], at[q][1], c.seen[q])) << c.name << ", quarter " << q;
        EXPECT_TRUE(Is(10, 10, kBackground) && Is(90, 90, kBackground)) << c.name << ": nothing outside";
    }
    // An eighth of a turn: the middle is the picture's middle, the box's corners stay clear.
    RenderItem diamond = RenderItem::Box({ 0, 0, 1, 1 }, Color::White(), "quarters");
    const Vec2 corners[] = { { 50, 8 }, { 92, 50 }, { 50, 92 }, { 8, 50 } };
    std::copy(std::begin(corners), std::end(corners), diamond.quad);
    Draw({ diamond });
    EXPECT_TRUE(Is(50, 30, red) && Is(70, 50, green) && Is(30, 50, blue) && Is(50, 70, white));
    EXPECT_TRUE(Is(12, 12, kBackground) && Is(88, 88, kBackground));
}

TEST_F(RendererTest, LabelsAtFractionalPositionsAreTheirPictureMovedByWholePixels)
{
    auto picture = [&](float x) {
        renderer.Invalidate();
        Draw({ RenderItem::Label({ x, 10, 60, 30 }, "12", 20, Color::White()) });
        std::vector<Color> pixels;
        for (int y = 0; y < 50; ++y)
            for (int px = 0; px < 100; ++px)
                pixels.push_back(renderer.PixelAt(px, y));
        return pixels;
    };
    const std::vector<Color> whole = picture(10);
    auto shifted = [&](const std::vector<Color>& p, int by) {
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x + by < 100; ++x)
                if (!(p[y * 100 + x + by] == whole[y * 100 + x]))
                    return false;
        return true;
    };
    EXPECT_TRUE(shifted(picture(10.4f), 0));
    EXPECT_TRUE(shifted(picture(10.6f), 1)) << "glyphs neither stretched nor squeezed";
}

TEST_F(RendererTest, PicturesKeptStayUnderTheBudgetAndTheFrameStaysRight)
{
    // A panel growing over many frames is a new picture each frame; those not drawn since go first, so
    // the pictures kept stay near the budget and what is drawn again looks as it did.
    const std::string svg = (std::filesystem::temp_directory_path() / ("tessivo-grow-" + std::to_string(::getpid()) + ".svg")).string();
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#00ff00"/></svg>)";
    ASSERT_TRUE(art.LoadFile("green", svg));
    std::filesystem::remove(svg);
    renderer.SetTextureBudget(64 * 1024);
    const std::vector<RenderItem> backdrop { RenderItem::Box({ 0, 0, 100, 100 }, Color::White(), "quarters") };
    for (int side = 20; side <= 100; ++side) {
        std::vector<RenderItem> items = backdrop;
        items.push_back(RenderItem::Box({ 0, 0, float(side), float(side) }, Color::White(), "green"));
        Draw(items);
        ASSERT_TRUE(Is(side - 1, side - 1, Color(0, 1, 0))) << side;
        EXPECT_LE(renderer.TextureBytes(), 64u * 1024 + 2 * 100u * 100 * 4) << side; // the frame's own pictures stay
    }
    Draw(backdrop);
    EXPECT_TRUE(Is(10, 10, Color(1, 0, 0)));
    EXPECT_TRUE(Is(90, 90, Color(1, 1, 1)));
}

TEST_F(RendererTest, AParticleGrowingFrameByFrameIsDrawnFromAFewPicturesOverItsOwnPixels)
{
    // A particle grows a pixel a frame: its picture is not made anew at each size, and it still covers
    // exactly the pixels of its square.
    const std::string svg = (std::filesystem::temp_directory_path() / ("tessivo-puff-" + std::to_string(::getpid()) + ".svg")).string();
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#00ff00"/></svg>)";
    ASSERT_TRUE(art.LoadFile("green", svg));
    std::filesystem::remove(svg);
    for (int side = 9; side <= 60; ++side) {
        RenderItem puff = RenderItem::Box({ 20, 20, float(side), float(side) }, Color::White(), "green");
        puff.sizeVaries = true;
        Draw({ puff });
        ASSERT_TRUE(Is(20, 20, Color(0, 1, 0)) && Is(19 + side, 19 + side, Color(0, 1, 0))) << side;
        ASSERT_TRUE(Is(19, 19, kBackground) && Is(20 + side, 20 + side, kBackground)) << side;
    }
    // Twelve sizes (10, 12, 14, 16, 20 ... 64) rather than 52.
    EXPECT_LT(renderer.TextureBytes(), 64u * 1024);
}

TEST_F(RendererTest, APictureReplacedBetweenFramesIsDrawnAnewWhereNothingElseMoved)
{
    // The same items two frames running are taken as they were, picture and all: a sprite replaced in
    // between must still show at once.
    const std::vector<RenderItem> items { RenderItem::Box({ 10, 10, 40, 40 }, Color::White(), "quarters"),
        RenderItem::Box({ 60, 60, 20, 20 }, Color::White(), "framed") };
    Draw(items);
    Draw(items);
    ASSERT_TRUE(Is(15, 15, Color(1, 0, 0)));
    SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(green, nullptr, SDL_MapRGBA(green->format, 0, 255, 0, 255));
    art.Add("quarters", green);
    SDL_FreeSurface(green);
    Draw(items);
    EXPECT_TRUE(Is(15, 15, Color(0, 1, 0)));
    EXPECT_TRUE(Is(45, 45, Color(0, 1, 0)));
    EXPECT_TRUE(Is(61, 61, Color(0, 0, 1))) << "the other picture as it was";
}

TEST_F(RendererTest, APlainWhiteSheetDrawsAsTheWhiteWithoutKeepingItsPicture)
{
    // A popup's dimming: a white vector picture over the screen, tinted. It must look exactly as the plain white
    // would, tinted, greyed or not, while one that is only nearly white keeps its own picture.
    auto load = [&](const char* name, const char* rects) {
        const std::string svg = (std::filesystem::temp_directory_path() / (std::string("tessivo-") + name + std::to_string(::getpid()) + ".svg")).string();
        std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)" << rects << "</svg>";
        ASSERT_TRUE(art.LoadFile(name, svg));
        std::filesystem::remove(svg);
    };
    load("white", R"(<rect width="8" height="8" fill="#ffffff"/>)");
    load("nearly", R"(<rect width="8" height="8" fill="#ffffff"/><rect x="3" y="3" width="1" height="1" fill="#fefefe"/>)");
    const RenderItem marker = RenderItem::Box({ 10, 10, 30, 30 }, Color(1, 0, 0), "quarters");
    const std::size_t natural = art.SizedBytes(); // the sources at their own 8 px
    for (const float grey : { 0.f, 0.5f }) {
        for (const Color tint : { Color(0.08f, 0.09f, 0.17f, 0.8f), Color::White() }) {
            RenderItem sheet = RenderItem::Box({ 0, 0, 100, 100 }, tint, "white");
            sheet.grey = grey;
            RenderItem plain = sheet;
            plain.sprite.clear();
            Renderer a { 100, 100, art, text }, b { 100, 100, art, text };
            a.Render({ marker, sheet }, kBackground);
            b.Render({ marker, plain }, kBackground);
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x)
                    ASSERT_EQ(a.PixelAt(x, y), b.PixelAt(x, y)) << x << "," << y << " grey " << grey;
            EXPECT_LT(a.TextureBytes(), b.TextureBytes() + 100u * 100 * 4);
        }
    }
    EXPECT_EQ(art.SizedBytes(), natural);
    Draw({ RenderItem::Box({ 0, 0, 100, 100 }, Color::White(), "nearly") });
    EXPECT_EQ(art.SizedBytes(), natural + 100u * 100 * 4);
    EXPECT_EQ(renderer.PixelAt(99, 99), Color(1, 1, 1)); // the 8 px source stretched: its grey dot lies near the middle
}

TEST_F(RendererTest, FramesDrawnInPartLookAsIfDrawnWhole)
{
    // A scene of layered pictures and a label; each change is drawn only where it
    // happened, and the result must equal a frame drawn from scratch. Again under
    // a panel whose middle is solid and whose corners are clear (what lies under the
    // middle need not be drawn, what shows through the corners must be), and under
    // one whose middle is clear.
    std::vector<RenderItem> base = {
        RenderItem::Box({ 0, 0, 100, 100 }, Color(0.2f, 0.2f, 0.3f)),
        RenderItem::Box({ 10, 10, 30, 30 }, Color::White(), "framed"),
        RenderItem::Box({ 30, 30, 40, 40 }, Color(1, 0, 0, 0.5f)),
        RenderItem::Label({ 5, 70, 90, 25 }, "12", 20, Color::White()),
        RenderItem::Box({ 40, 40, 16, 16 }, Color(0, 0, 1)),
    };
    struct Change {
        const char* what;
        std::function<void(std::vector<RenderItem>&)> apply;
    };
    const Change changes[] = {
        { "moved", [](auto& v) { v[1].quad[0].x += 7, v[1].quad[1].x += 7, v[1].quad[2].x += 7, v[1].quad[3].x += 7; } },
        { "gone", [](auto& v) { v.erase(v.begin() + 2); } },
        { "recoloured", [](auto& v) { v[2].color = Color(0, 0, 1, 0.5f); } },
        { "new text", [](auto& v) { v[3].text = "1234"; } },
        { "added on top", [](auto& v) { v.push_back(RenderItem::Box({ 60, 5, 30, 30 }, Color(0, 1, 0))); } },
        { "order swapped", [](auto& v) { std::swap(v[1], v[2]); } },
        { "a small one moved", [](auto& v) { v[4].quad[0].x += 4, v[4].quad[1].x += 4, v[4].quad[2].x += 4, v[4].quad[3].x += 4; } },
        { "unchanged", [](auto&) {} },
    };
    const std::vector<RenderItem> scene = base;
    for (const char* cover : { "", "rounded", "window" }) {
        base = scene;
        if (*cover) {
            base.push_back(RenderItem::Box({ 0, 0, 100, 100 }, Color::White(), cover));
            base.back().type = RenderItem::ImageType::Sliced;
        }
        for (const Change& c : changes) {
            std::vector<RenderItem> next = base;
            c.apply(next);
            renderer.Invalidate();
            Draw(base);
            Draw(next);
            Renderer fresh { 100, 100, art, text };
            fresh.Render(next, kBackground);
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x)
                    ASSERT_EQ(renderer.PixelAt(x, y), fresh.PixelAt(x, y)) << c.what << " under " << cover << " at " << x << "," << y;
            if (std::string(c.what) == "unchanged") {
                EXPECT_EQ(renderer.PixelsRedrawn(), 0u) << "nothing changed, nothing drawn";
            } else if (std::string(c.what) != "order swapped") {
                EXPECT_LT(renderer.PixelsRedrawn(), 100u * 100u) << c.what << " is drawn in part";
            }
        }
    }
    EXPECT_TRUE(Is(1, 1, Color(0.2f, 0.2f, 0.3f))) << "under the panel's corner";
}

TEST_F(RendererTest, PixelsGivenToDrawIntoGetTheFramesOwnPixelsAndOnlyTheirRows)
{
    // A window's picture: rows wider than the frame, the bytes past each row not ours. Frames drawn into it,
    // whole and then in part, must hold exactly what the renderer's own frame holds.
    constexpr int kPitch = 100 * 4 + 12;
    constexpr Uint8 kUntouched = 0xA5;
    std::vector<Uint8> window(std::size_t(kPitch) * 100, kUntouched);
    Renderer given { 100, 100, art, text };
    given.DrawInto(window.data(), kPitch);
    ASSERT_EQ(given.DrawnInto(), window.data());
    const std::vector<RenderItem> first = { RenderItem::Box({ 0, 0, 100, 100 }, Color(0.2f, 0.2f, 0.3f)),
        RenderItem::Box({ 10, 10, 30, 30 }, Color::White(), "framed"), RenderItem::Box({ 30, 30, 40, 40 }, Color(1, 0, 0, 0.5f)),
        RenderItem::Label({ 5, 70, 90, 25 }, "12", 20, Color::White()) };
    std::vector<RenderItem> second = first;
    second[2].color = Color(0, 0, 1, 0.5f);
    for (const std::vector<RenderItem>& items : { first, second }) {
        Draw(items);
        given.Render(items, kBackground);
        for (int y = 0; y < 100; ++y) {
            ASSERT_EQ(std::memcmp(window.data() + std::size_t(y) * kPitch, static_cast<const Uint8*>(renderer.Frame()->pixels) + std::size_t(y) * renderer.Frame()->pitch, 100 * 4), 0)
                << "row " << y;
            for (int x = 100 * 4; x < kPitch; ++x)
                ASSERT_EQ(window[std::size_t(y) * kPitch + x], kUntouched) << "past row " << y;
        }
    }
    EXPECT_LT(given.PixelsRedrawn(), 100u * 100u) << "the second frame is drawn in part there too";

    // Other pixels, or none, start with a whole frame; a new size leaves the caller's pixels alone.
    given.DrawInto(nullptr, 0);
    given.Render(second, kBackground);
    EXPECT_EQ(given.PixelsRedrawn(), 100u * 100u);
    EXPECT_EQ(given.PixelAt(50, 50), renderer.PixelAt(50, 50));
    given.DrawInto(window.data(), kPitch);
    given.Resize(60, 60);
    EXPECT_EQ(given.DrawnInto(), nullptr);
    EXPECT_NE(given.Frame()->pixels, static_cast<void*>(window.data()));
}

TEST_F(RendererTest, TurnedPicturesDrawnInPartLookAsIfDrawnWhole)
{
    // A turned picture cut by the edge of a part drawn again samples its pixels as a whole frame does,
    // at any turn and scale: a token flying past a changed corner of the board keeps its look. Every pixel
    // of the picture differs, so a pixel sampled from its neighbour shows.
    SDL_Surface* noise = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int i = 0; i < 256; ++i)
        static_cast<Uint32*>(noise->pixels)[(i / 16) * noise->pitch / 4 + i % 16] = 0xFF000000u | Uint32(i) << 16 | Uint32(255 - i);
    art.Add("noise", noise, {});
    SDL_FreeSurface(noise);
    const float turns[] = { 0.1f, 0.5f, 0.7853982f, 1.3f, 2.0f, 3.14159265f, 4.0f };
    const float sizes[] = { 37.3f, 61.7f, 80.0f };
    int cases = 0;
    for (float size : sizes)
        for (float turn : turns) {
            RenderItem turned = RenderItem::Box({ 0, 0, 1, 1 }, Color::White(), "noise");
            const Vec2 centre { 50.3f, 49.6f }, across { std::cos(turn) * size / 2, std::sin(turn) * size / 2 },
                down { -std::sin(turn) * size / 2, std::cos(turn) * size / 2 };
            turned.quad[0] = centre - across - down;
            turned.quad[1] = centre + across - down;
            turned.quad[2] = centre + across + down;
            turned.quad[3] = centre - across + down;
            const std::vector<RenderItem> before { RenderItem::Box({ 0, 0, 100, 100 }, Color(0.2f, 0.2f, 0.3f)), turned };
            std::vector<RenderItem> after = before;
            after.push_back(RenderItem::Box({ 45, 45, 8, 8 }, Color(1, 1, 0, 0.0f))); // drawn again: the tile in the middle
            renderer.Invalidate();
            Draw(before);
            Draw(after);
            ASSERT_LT(renderer.PixelsRedrawn(), 100u * 100u);
            Renderer fresh { 100, 100, art, text };
            fresh.Render(after, kBackground);
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x)
                    ASSERT_EQ(renderer.PixelAt(x, y), fresh.PixelAt(x, y)) << "size " << size << ", turn " << turn << " at " << x << "," << y;
            ++cases;
        }
    EXPECT_EQ(cases, 21);
}

TEST_F(RendererTest, OnlyWhatASolidPictureWhollyCoversIsLeftOut)
{
    // A red box wholly under an opaque cover, a green one half under it and a label half out:
    // what shows past the cover's edge is drawn, whether the frame is drawn whole or in part.
    const std::vector<RenderItem> scene = {
        RenderItem::Box({ 0, 0, 100, 100 }, Color(0.2f, 0.2f, 0.3f)),
        RenderItem::Box({ 10, 10, 20, 20 }, Color(1, 0, 0)),
        RenderItem::Box({ 30, 30, 30, 30 }, Color(0, 1, 0)),
        RenderItem::Box({ 5, 5, 40, 40 }, Color::White()),
        RenderItem::Box({ 80, 80, 10, 10 }, Color(0, 0, 1)),
    };
    std::vector<RenderItem> moved = scene;
    for (Vec2& p : moved[4].quad)
        p.x -= 30; // the blue box slides over the green one's visible part: drawn in part
    for (const auto& [what, items] : { std::pair { "whole", scene }, std::pair { "in part", moved } }) {
        Draw(items);
        EXPECT_TRUE(Is(20, 20, Color::White())) << what << ": the hidden box stays hidden";
        EXPECT_TRUE(Is(44, 44, Color::White())) << what << ": the cover's last pixel";
        EXPECT_TRUE(Is(46, 35, Color(0, 1, 0))) << what << ": the green box past the cover's edge";
        EXPECT_TRUE(Is(35, 55, Color(0, 1, 0))) << what << ": the green box below the cover";
    }
    EXPECT_LT(renderer.PixelsRedrawn(), 100u * 100u);
    EXPECT_TRUE(Is(55, 85, Color(0, 0, 1)));
}

namespace {
RenderItem Turned(RenderItem item, Vec2 centre, float turn, float size, bool mirrored)
{
    const Vec2 across { std::cos(turn) * size / 2 * (mirrored ? -1 : 1), std::sin(turn) * size / 2 },
        down { -std::sin(turn) * size / 2, std::cos(turn) * size / 2 };
    item.quad[0] = centre - across - down;
    item.quad[1] = centre + across - down;
    item.quad[2] = centre + across + down;
    item.quad[3] = centre - across + down;
    return item;
}

// Every way of drawing at once, moving with t: turned and mirrored tokens, tints and fades, grey, masks,
// nine-slices, stretches, fills (a radial one goes through the software renderer), labels upright and turned,
// and rows with no backdrop, where the background shows.
std::vector<RenderItem> BusyFrame(float t)
{
    std::vector<RenderItem> v { RenderItem::Box({ 0, 0, 400, 270 }, Color(0.2f, 0.2f, 0.3f)) };
    for (int i = 0; i < 3; ++i) {
        RenderItem panel = RenderItem::Box({ 20.0f + 120 * i + (i == 0 ? 9 * t : 0), 30.0f + 7 * i, 100, 140 }, Color::White(), i == 0 ? "framed" : i == 1 ? "rounded" : "window");
        panel.type = RenderItem::ImageType::Sliced;
        panel.borderScale = 1.5f;
        v.push_back(panel);
    }
    RenderItem stretched = RenderItem::Box({ 13.3f, 190.6f, 77.7f, 51.1f }, Color(1, 0.5f, 0.2f, 0.7f), "quarters");
    RenderItem grey = RenderItem::Box({ 300, 200 - 6 * t, 60, 60 }, Color::White(), "quarters");
    grey.grey = 0.5f;
    RenderItem masked = RenderItem::Box({ 150, 150, 120, 120 }, Color(0, 0.8f, 0, 0.6f), "rounded");
    masked.type = RenderItem::ImageType::Sliced;
    masked.clipped = true;
    masked.clip = { 160.5f, 160, 70.2f, 200 };
    RenderItem radial = RenderItem::Box({ 320, 20, 60, 60 }, Color(1, 0.9f, 0), "quarters");
    radial.type = RenderItem::ImageType::Filled;
    radial.fillMethod = RenderItem::FillMethod::Radial360;
    radial.fillAmount = 0.4f + 0.2f * t;
    RenderItem bar = RenderItem::Box({ 20, 280, 360, 20 }, Color(0, 0.6f, 1), "framed");
    bar.type = RenderItem::ImageType::Filled;
    bar.fillMethod = RenderItem::FillMethod::Horizontal;
    bar.fillAmount = 0.55f;
    v.insert(v.end(), { stretched, grey, masked, radial, bar });
    for (int i = 0; i < 14; ++i) {
        const float moving = i < 3 ? t : 0;
        const Vec2 at { 30.0f + (i % 7) * 55 + 11 * moving, 90.0f + (i / 7) * 180 + 8 * moving * (i % 3) };
        RenderItem token = Turned(RenderItem::Box({ 0, 0, 1, 1 }, i % 2 ? Color::White() : Color(1, 0.7f, 0.7f, 0.8f), "quarters"), at,
            0.4f * moving + i, 30.0f + i * 3.3f, i % 3 == 0);
        v.push_back(token);
    }
    v.push_back(RenderItem::Label({ 10.4f + 3 * t, 330.7f, 200, 40 }, "Busy 1234", 28, Color::White()));
    v.push_back(Turned(RenderItem::Label({ 0, 0, 1, 1 }, "turned", 24, Color(1, 1, 0, 0.9f)), { 300, 350 }, 0.3f + 0.1f * t, 90, false));
    return v;
}
} // namespace

TEST_F(RendererTest, ABusyFrameSharedOutAmongThreadsHasTheBytesOfOneDrawnAlone)
{
    Renderer alone { 400, 400, art, text }, shared { 400, 400, art, text };
    alone.SetDrawThreads(0);
    shared.SetDrawThreads(3);
    for (float t : { 0.0f, 1.0f, 2.0f, 2.5f }) {
        const std::vector<RenderItem> items = BusyFrame(t);
        alone.Render(items, Color(0.1f, 0.4f, 0.1f));
        shared.Render(items, Color(0.1f, 0.4f, 0.1f));
        ASSERT_TRUE(shared.DrewSideBySide()) << "at " << t;
        EXPECT_FALSE(alone.DrewSideBySide());
        if (t > 0) {
            EXPECT_LT(shared.PixelsRedrawn(), 400u * 400u) << "at " << t << ": drawn in part";
        }
        EXPECT_EQ(shared.PixelsRedrawn(), alone.PixelsRedrawn());
        const SDL_Surface* a = alone.Frame();
        const SDL_Surface* b = shared.Frame();
        for (int y = 0; y < 400; ++y)
            ASSERT_EQ(std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch, static_cast<const Uint8*>(b->pixels) + y * b->pitch, 400 * 4), 0)
                << "row " << y << " at " << t;
    }
}

} // namespace
} // namespace tessivo
