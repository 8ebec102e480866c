#include "platform/text/FontLibrary.h"
#include "platform/text/Script.h"
#include "platform/text/TextRasterizer.h"
#include "BuildPaths.h"

#include <SDL.h>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace tessivo {
namespace {

struct ScriptCase {
    const char* text;
    Script script;
    const char* fontFile; // part of the file name fontconfig must pick
};

class TextRasterizerTest : public ::testing::Test {
protected:
    FontLibrary fonts;
    TextRasterizer text { fonts };
};

TEST_F(TextRasterizerTest, EachScriptGoesToItsOwnFontAndDrawsInk)
{
    const ScriptCase cases[] = {
        { "Score", Script::Latin, "NotoSans-" },
        { "مرحبا", Script::Arabic, "NotoSansArabic" },
        { "नमस्ते", Script::Devanagari, "NotoSansDevanagari" },
        { "สวัสดี", Script::Thai, "NotoSansThai" },
        { "你好", Script::Cjk, "NotoSansCJK" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto runs = SplitRuns(c.text);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].script, c.script);
        EXPECT_NE(fonts.FileFor(c.script, false).find(c.fontFile), std::string::npos) << fonts.FileFor(c.script, false);
        auto surface = text.Render(c.text, { .size = 32 });
        ASSERT_TRUE(surface);
        EXPECT_GT(surface->w, 20);
        // Some coverage, i.e. glyphs and not empty boxes of a font that lacks them.
        int inked = 0;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                inked += (static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] >> 24) > 128;
        EXPECT_GT(inked, 40);
    }
}

TEST_F(TextRasterizerTest, ArabicIsShapedRightToLeft)
{
    // Shaped Arabic joins its letters: the word is narrower than its letters set apart.
    const int word = text.Measure("سلام", { .size = 32 }).width;
    const int apart = text.Measure("س ل ا م", { .size = 32 }).width - 3 * text.Measure(" ", { .size = 32 }).width;
    EXPECT_LT(word, apart);
    // The first logical letter sits at the right end of the picture.
    auto whole = text.Render("سلام", { .size = 48 });
    auto first = text.Render("س", { .size = 48 });
    ASSERT_TRUE(whole && first);
    auto inkAt = [&](int x) {
        int ink = 0;
        for (int y = 0; y < whole->h; ++y)
            ink += (static_cast<Uint32*>(whole->pixels)[y * whole->pitch / 4 + x] >> 24) > 100;
        return ink;
    };
    EXPECT_GT(inkAt(whole->w - 4), 0);
}

TEST_F(TextRasterizerTest, MixedDirectionLinesSplitIntoRunsInVisualOrder)
{
    // Runs from the left of the picture, each drawn in its own direction: a right-to-left run's leading space
    // ends up on its right, so every word keeps one space on each side.
    struct Run {
        std::string text;
        Script script;
        bool rightToLeft;
        bool operator==(const Run&) const = default;
    };
    struct Case {
        const char* line;
        std::vector<Run> runs;
    } cases[] = {
        { "لديك 50 نقطة", { { " نقطة", Script::Arabic, true }, { "50", Script::Latin, false }, { "لديك ", Script::Arabic, true } } },
        { "تُبقي Tessivo مجانية", { { " مجانية", Script::Arabic, true }, { "Tessivo", Script::Latin, false }, { "تُبقي ", Script::Arabic, true } } },
        { "مرحبا Tessivo 2024", { { "Tessivo 2024", Script::Latin, false }, { "مرحبا ", Script::Arabic, true } } }, // a number after a word goes with it
        // A wrapped line of Arabic text that starts with a Latin word still reads right to left.
        { "Tessivo مجانية", { { " مجانية", Script::Arabic, true }, { "Tessivo", Script::Latin, false } } },
        { "Level 3: 你好", { { "Level 3: ", Script::Latin, false }, { "你好", Script::Cjk, false } } },
    };
    for (const Case& c : cases) {
        std::vector<Run> runs;
        for (const TextRun& r : SplitRuns(c.line))
            runs.push_back({ r.text, r.script, r.rightToLeft });
        EXPECT_EQ(runs, c.runs) << c.line;
    }
}

TEST_F(TextRasterizerTest, RepeatedLabelsComeFromTheCache)
{
    auto a = text.Render("Best 120", { .size = 30 });
    auto b = text.Render("Best 120", { .size = 30 });
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(text.Rasterised(), 1u);
    text.Render("Best 120", { .size = 31 });
    EXPECT_EQ(text.Rasterised(), 2u);
    EXPECT_EQ(text.Render("", {}), nullptr);
}

TEST_F(TextRasterizerTest, PicturesNobodyElseHoldsAreKeptUpToTheirBytesTheLatestFirst)
{
    // Room for about two pictures of a counting label that only the cache holds.
    const std::size_t one = [&] {
        auto p = text.Render("Score 1000", { .size = 30 });
        return std::size_t(p->pitch) * std::size_t(p->h);
    }();
    TextRasterizer small { fonts, 512, one * 5 / 2 };
    auto held = small.Render("Best 120", { .size = 30 }); // as the renderer holds what it draws
    for (int score = 1000; score < 1010; ++score)
        small.Render("Score " + std::to_string(score), { .size = 30 });
    EXPECT_EQ(small.CachedCount(), 3u) << "the held one and the latest two";
    const std::uint64_t before = small.Rasterised();
    EXPECT_EQ(small.Render("Best 120", { .size = 30 }).get(), held.get()) << "held elsewhere: kept whatever its bytes";
    small.Render("Score 1009", { .size = 30 });
    small.Render("Score 1008", { .size = 30 });
    EXPECT_EQ(small.Rasterised(), before) << "the latest came from the cache";
    small.Render("Score 1000", { .size = 30 });
    EXPECT_EQ(small.Rasterised(), before + 1) << "an old one was let go";
    EXPECT_EQ(small.CachedCount(), 3u);
}

TEST_F(TextRasterizerTest, OnlyRecentFontsStayOpenAndAReopenedOneDrawsTheSame)
{
    auto pixels = [](const std::shared_ptr<SDL_Surface>& s) {
        std::vector<Uint32> out;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                out.push_back(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]);
        return out;
    };
    fonts.SetOpenLimit(2);
    const auto before = pixels(text.Render("Best 120", { .size = 30, .bold = true }));
    const std::uint64_t opened = fonts.Opened();
    // A Thai line with Latin digits holds two fonts through one call; each size is a font of its own.
    const TextStyle thai { .size = 24 };
    const int width = text.Measure("ก", thai).width + text.Measure("12", thai).width;
    for (int size = 20; size < 40; ++size) {
        ASSERT_TRUE(text.Render("ก12", { .size = size }));
        EXPECT_LE(fonts.OpenCount(), 2u + 2u);
    }
    EXPECT_EQ(text.Measure("ก12", { .size = 24, .lineSpacing = 1.5f }).width, width);
    text.Clear();
    EXPECT_EQ(pixels(text.Render("Best 120", { .size = 30, .bold = true })), before);
    EXPECT_GT(fonts.Opened(), opened + 20);
}

TEST_F(TextRasterizerTest, WrapsAtSpacesToTheWidth)
{
    TextStyle style { .size = 24, .maxWidth = 150 };
    const TextSize size = text.Measure("Drag a block from the tray onto the board", style);
    EXPECT_GT(size.lines, 2);
    EXPECT_LE(size.width, 150);
    EXPECT_EQ(text.Measure("One\nTwo", { .size = 24 }).lines, 2);
}

TEST_F(TextRasterizerTest, CharactersAScriptFontLacksComeFromAnotherFont)
{
    // Our Thai font has no digits: they are drawn, and measured, in the Latin one.
    const TextStyle style { .size = 30 };
    EXPECT_EQ(text.Measure("ก12", style).width, text.Measure("ก", style).width + text.Measure("12", style).width);
    EXPECT_EQ(text.MissingGlyphs("แตะแล้ว: 12 ครั้ง!\u200b", false), "");
    EXPECT_EQ(text.MissingGlyphs("a\U00013000b\U00013000", true), "\U00013000"); // no font of ours has hieroglyphs
}

TEST_F(TextRasterizerTest, IdeographsTakeTheFormsOfTheLanguage)
{
    auto pixels = [&](const char* code) {
        EXPECT_TRUE(fonts.SetLanguage(code));
        text.Clear();
        auto surface = text.Render("骨", { .size = 64 });
        EXPECT_TRUE(surface);
        const auto* p = static_cast<const Uint32*>(surface->pixels);
        return std::vector<Uint32>(p, p + surface->h * surface->pitch / 4);
    };
    const auto japanese = pixels("JA");
    EXPECT_EQ(fonts.Family(Script::Cjk, false), "Noto Sans CJK JP");
    EXPECT_FALSE(fonts.SetLanguage("ja")); // the same language again changes nothing
    const auto chinese = pixels("ZHsi");
    EXPECT_EQ(fonts.Family(Script::Cjk, true), "Noto Sans CJK SC:bold");
    EXPECT_NE(japanese, chinese);
    EXPECT_FALSE(fonts.SetLanguage("DE"));
}

TEST_F(TextRasterizerTest, EveryShippedTextCanBeDrawn)
{
    const std::string folder = std::string(TESSIVO_DATA_SOURCE_DIR) + "/Locales";
    int tables = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".xml")
            continue;
        ++tables;
        const std::string name = file.path().stem().string(); // strings-CODE
        fonts.SetLanguage(name.substr(name.find('-') + 1));
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(file.path().c_str())) << name;
        for (pugi::xpath_node node : doc.select_nodes("//string"))
            for (bool bold : { false, true })
                EXPECT_EQ(text.MissingGlyphs(node.node().child_value(), bold), "") << name << " " << node.node().attribute("name").value();
    }
    EXPECT_GT(tables, 1);
}

TEST(Utf8Test, MalformedBytesDecodeAsReplacement)
{
    const auto cps = DecodeUtf8("a\xC3\x28z\xF0\x9F");
    ASSERT_EQ(cps.size(), 6u); // a, bad lead, '(', z, and the cut-off sequence byte by byte
    EXPECT_EQ(cps[1], 0xFFFDu);
    EXPECT_EQ(cps[2], U'(');
    EXPECT_EQ(cps[4], 0xFFFDu);
    EXPECT_EQ(cps[5], 0xFFFDu);
}

} // namespace
} // namespace tessivo
