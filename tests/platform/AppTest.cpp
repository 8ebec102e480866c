#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "platform/App.h"
#include "platform/driver/ScriptDriver.h"

#include <SDL.h>
#include <cstring>
#include <filesystem>
#include <map>
#include <gtest/gtest.h>
#include <sstream>

namespace tessivo {
namespace {

// The app as the shell's acceptance tests drive it: headless, stepped by hand.
class AppTest : public ::testing::Test {
protected:
    AppTest()
        : m_dir(std::filesystem::temp_directory_path() / ("tessivo-app-" + std::to_string(::getpid())))
    {
        AppOptions options;
        options.headless = true;
        options.dataDir = m_dir.string();
        options.seed = 7;
        options.seedGiven = true;
        app = std::make_unique<App>(options);
    }
    ~AppTest() override
    {
        app.reset();
        std::filesystem::remove_all(m_dir);
    }

    // An object at a rectangle of its parent, from the parent's lower left corner.
    GameObject* Place(const std::string& name, Rect r, GameObject* parent)
    {
        GameObject* o = app->GetScene().CreateObject(name, parent ? parent : &app->CanvasRoot());
        auto& rect = RectOf(*o);
        rect.SetAnchors({ 0, 0 }, { 0, 0 });
        rect.SetPivot({ 0, 0 });
        rect.SetAnchoredPosition(r.Min());
        rect.SetSizeDelta(r.Size());
        return o;
    }

    GameObject* AddButton(const std::string& name, Rect canvasRect, GameObject* parent = nullptr)
    {
        GameObject* o = Place(name, canvasRect, parent);
        o->AddComponent<Image>()->SetColor(Color(0, 0, 1));
        o->AddComponent<Button>()->OnClick.Add([this] { ++clicks; });
        return o;
    }

    Text* AddLabel(GameObject* parent, const std::string& name, Rect r, const std::string& words, int size)
    {
        Text* text = Place(name, r, parent)->AddComponent<Text>();
        text->SetText(words);
        text->SetFontSize(size);
        text->SetAlignment(TextAnchor::MiddleCenter);
        return text;
    }

    // The dumped texts by path, after a frame.
    std::map<std::string, nlohmann::json> DumpedTexts()
    {
        app->Step();
        std::ostringstream out, err;
        ScriptDriver driver(*app, out, err);
        std::map<std::string, nlohmann::json> texts;
        const nlohmann::json dump = driver.Dump();
        for (auto& screen : dump["screens"])
            for (auto& t : screen["texts"])
                texts[t["path"].get<std::string>()] = t;
        return texts;
    }

    std::filesystem::path m_dir;
    std::unique_ptr<App> app;
    int clicks = 0;
};

TEST_F(AppTest, TapsReachButtonsAndFramesShowThem)
{
    AddButton("Play", { 0, 0, 200, 100 }); // canvas units: bottom-left corner of a 720x1280 screen
    app->Step();
    EXPECT_EQ(app->GetRenderer().PixelAt(100, 1230), Color(0, 0, 1));
    app->Tap({ 100, 1230 });
    app->Tap({ 600, 100 }); // misses
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(app->Seed(), 7u);
    EXPECT_TRUE(std::filesystem::exists(m_dir));
}

// Headless, a frame is drawn only when it is looked at, and then only if it changed.
TEST_F(AppTest, UnchangedFramesAreNotRedrawn)
{
    AddButton("Play", { 0, 0, 200, 100 });
    app->Step();
    (void)app->GetRenderer();
    const auto drawn = app->FramesDrawn();
    app->StepFor(0.5);
    (void)app->GetRenderer();
    EXPECT_EQ(app->FramesDrawn(), drawn);
    app->Resize(1280, 720);
    app->StepFor(0.5);
    EXPECT_EQ(app->FramesDrawn(), drawn) << "nobody looked yet";
    EXPECT_EQ(app->GetRenderer().Width(), 1280);
    EXPECT_EQ(app->FramesDrawn(), drawn + 1);
}

TEST_F(AppTest, TheWindowShowsEveryFrameAsDrawnThoughOnlyChangesAreCopied)
{
    // A window (SDL's dummy driver under the tests): after each frame it must show
    // the rendered frame exactly, or, outlining redraws, differ only on the outlines
    // of this frame's redrawn parts (the last frame's are gone).
    for (bool outlines : { false, true }) {
        AppOptions options;
        options.dataDir = m_dir.string();
        options.showRedraws = outlines;
        app.reset();
        app = std::make_unique<App>(options);
        GameObject* box = AddButton("Box", { 0, 0, 100, 100 });
        AddButton("Still", { 400, 600, 200, 200 });
        app->Step();
        for (int i = 1; i <= 3; ++i) {
            RectOf(*box).SetAnchoredPosition({ 60.0f * i, 0 });
            app->Step();
            SDL_Surface* window = app->LastFrame();
            SDL_Surface* frame = app->GetRenderer().Frame();
            ASSERT_NE(window, frame) << "a window of its own";
            EXPECT_EQ(frame->pixels == window->pixels, !outlines) << "drawn straight into the window's picture, unless outlined";
            const auto onOutline = [&](int x, int y) {
                for (const Renderer::PixelRect& r : app->GetRenderer().Redrawn())
                    if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1 && (x == r.x0 || x == r.x1 - 1 || y == r.y0 || y == r.y1 - 1))
                        return true;
                return false;
            };
            int differing = 0, misplaced = 0;
            for (int y = 0; y < frame->h; ++y)
                for (int x = 0; x < frame->w; ++x) {
                    Uint8 r0, g0, b0, r1, g1, b1;
                    SDL_GetRGB(reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) + y * frame->pitch)[x], frame->format, &r0, &g0, &b0);
                    SDL_GetRGB(reinterpret_cast<Uint32*>(static_cast<Uint8*>(window->pixels) + y * window->pitch)[x], window->format, &r1, &g1, &b1);
                    if (r0 != r1 || g0 != g1 || b0 != b1) {
                        ++differing;
                        misplaced += !outlines || !onOutline(x, y);
                    }
                }
            EXPECT_EQ(misplaced, 0) << "frame " << i << (outlines ? ", outlined" : "");
            EXPECT_EQ(differing > 0, outlines) << "frame " << i;
            EXPECT_LT(app->GetRenderer().PixelsRedrawn(), 720u * 1280u / 4) << "only the moved box is drawn again";
        }
    }
    // A new size makes the window's picture anew: the frame follows it, drawn whole.
    AppOptions options;
    options.dataDir = m_dir.string();
    app.reset();
    app = std::make_unique<App>(options);
    app->Step();
    app->Resize(600, 1000);
    app->Step();
    SDL_Surface* window = app->LastFrame();
    SDL_Surface* frame = app->GetRenderer().Frame();
    ASSERT_EQ(window->w, 600);
    EXPECT_EQ(frame->pixels, window->pixels);
    EXPECT_EQ(app->GetRenderer().PixelsRedrawn(), 600u * 1000u);
}

TEST_F(AppTest, DriverTapsByPathAndReportsTheStack)
{
    AddButton("Menu", { 100, 100, 200, 100 });
    app->Step();
    std::ostringstream out, err;
    ScriptDriver driver(*app, out, err);
    std::istringstream script("tap Menu\nfocus lost\nexpect-top Menu\ntap Nowhere\ndump\n");
    bool focusLost = false;
    app->OnFocusChanged.Add([&](bool focused) { focusLost = !focused; });
    EXPECT_EQ(driver.RunInteractive(script), ScriptDriver::kBadScript);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(focusLost);
    const std::string answers = out.str();
    EXPECT_NE(answers.find("ok\nok\nok\nerror: line 4: no active object at 'Nowhere'"), std::string::npos) << answers;
    EXPECT_NE(answers.find("\"stack\":[\"Menu\"]"), std::string::npos) << answers;
}

TEST_F(AppTest, TheDumpTellsWhatAMaskHidesAndWhatTakesATapMeantForATarget)
{
    GameObject* list = AddButton("List", { 0, 0, 400, 400 });
    list->AddComponent<RectMask2D>();
    GameObject* shown = AddButton("Shown", { 0, 300, 200, 200 }); // half inside the list
    GameObject* hidden = AddButton("Hidden", { 0, 600, 100, 100 });
    shown->SetParent(list);
    hidden->SetParent(list);
    AddButton("Lid", { 500, 0, 100, 100 });
    AddButton("Over", { 550, 0, 100, 100 }); // drawn after, over the right half of the lid
    app->Step();
    std::ostringstream out, err;
    ScriptDriver driver(*app, out, err);
    std::map<std::string, nlohmann::json> targets;
    const nlohmann::json dump = driver.Dump();
    for (auto& screen : dump["screens"])
        for (auto& t : screen["targets"])
            targets[t["path"].get<std::string>().substr(t["path"].get<std::string>().rfind('/') + 1)] = t;
    EXPECT_EQ(targets["Shown"]["visible"], (nlohmann::json { 0, 880, 200, 100 }));
    EXPECT_EQ(targets["Hidden"]["visible"][3], 0) << "scrolled out of the list";
    EXPECT_FALSE(targets["List"].contains("visible"));
    EXPECT_EQ(targets["Lid"]["coveredBy"], (nlohmann::json { "Over" }));
    EXPECT_FALSE(targets["List"].contains("coveredBy")) << "its own items take taps on it for it";
    EXPECT_FALSE(targets["Over"].contains("coveredBy"));
}

TEST_F(AppTest, TheDumpSaysWhichLabelsLookBroken)
{
    GameObject* popup = AddButton("Popup", { 100, 300, 520, 600 }); // a popup that closes on a tap of its body
    AddLabel(popup, "Title", { 0, 520, 520, 60 }, "Watch more videos for coins", 30);
    AddLabel(popup, "Note", { 20, 300, 480, 60 }, "Small print", 10);
    AddLabel(popup, "Fine", { 20, 100, 480, 60 }, "Claim", 30);
    AddButton("Close", { 400, 520, 60, 60 }, popup); // drawn after the title, over its right end
    auto texts = DumpedTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_FALSE(texts["Popup/Title"]["fits"]);
    EXPECT_EQ(texts["Popup/Title"]["faults"], (nlohmann::json { "under Popup/Close" }));
    EXPECT_FALSE(texts["Popup/Note"]["fits"]);
    EXPECT_EQ(texts["Popup/Note"]["faults"], (nlohmann::json { "below the floor" }));
    EXPECT_EQ(texts["Popup/Note"]["size"], 10);
    EXPECT_TRUE(texts["Popup/Fine"]["fits"]) << "its own popup under it is no fault";
    EXPECT_EQ(texts["Popup/Fine"]["lines"], (nlohmann::json { "Claim" }));
    EXPECT_FALSE(texts["Popup/Fine"].contains("faults"));
}

// What a player sees covered goes by the draw order, sorted canvases included, not by the order of the tree:
// a toast sorted over a bar is drawn on its icons, and a label under a button sorted over it is hidden.
TEST_F(AppTest, TheDumpSeesLabelsCoveredInTheOrderTheyAreDrawn)
{
    GameObject* screen = app->GetScene().CreateObject("Menu", &app->CanvasRoot());
    RectOf(*screen).SetAnchors({ 0, 0 }, { 1, 1 });
    RectOf(*screen).SetSizeDelta({ 0, 0 });
    // The toast comes first in the tree, yet its canvas draws it over everything else of the screen.
    GameObject* toast = app->GetScene().CreateObject("Toast", screen);
    RectOf(*toast).SetAnchors({ 0, 0 }, { 1, 1 });
    RectOf(*toast).SetSizeDelta({ 0, 0 });
    Canvas* over = toast->AddComponent<Canvas>();
    over->SetOverrideSorting(true);
    over->SetSortingOrder(40);
    AddLabel(toast, "Text", { 160, 120, 400, 80 }, "Message sent", 30);
    GameObject* bar = app->GetScene().CreateObject("Bar", screen);
    RectOf(*bar).SetAnchors({ 0, 0 }, { 1, 1 });
    RectOf(*bar).SetSizeDelta({ 0, 0 });
    for (float x : { 100.f, 300.f, 500.f })
        AddLabel(AddButton("Icon" + std::to_string(int(x)), { x, 60, 120, 120 }, bar), "Label", { 0, 0, 120, 40 }, "Shop", 24);
    // A price on its card is laid on the card by design; one on a button sorted over it lies under it.
    GameObject* card = AddButton("Card", { 100, 600, 500, 300 }, screen);
    AddLabel(screen, "Price", { 150, 650, 200, 60 }, "100", 30);
    AddLabel(screen, "Hidden", { 150, 800, 200, 60 }, "Free", 30);
    GameObject* badge = AddButton("Badge", { 20, 180, 120, 120 }, card);
    Canvas* sorted = badge->AddComponent<Canvas>();
    sorted->SetOverrideSorting(true);
    sorted->SetSortingOrder(10);

    auto texts = DumpedTexts();
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts["Menu/Toast/Text"]["faults"], (nlohmann::json { "over Menu/Bar/Icon300" }));
    EXPECT_TRUE(texts["Menu/Bar/Icon300/Label"]["fits"]) << "a button's own label is no fault";
    EXPECT_TRUE(texts["Menu/Price"]["fits"]) << texts["Menu/Price"];
    EXPECT_EQ(texts["Menu/Hidden"]["faults"], (nlohmann::json { "under Menu/Card/Badge" }));
}

// Typing as the platform delivers it: SDL text entry runs only while a field
// has focus, an input method's composition shows without being typed, its
// commit is typed, and the Backspace key (held, it repeats) deletes whole
// characters.
TEST_F(AppTest, TypingThroughSdlWithAnInputMethod)
{
    GameObject* o = AddButton("Field", { 100, 100, 400, 80 });
    auto* shown = app->GetScene().CreateObject("Text", o)->AddComponent<Text>();
    auto* field = o->AddComponent<InputField>();
    field->SetTextComponent(shown);
    auto push = [](Uint32 type, const char* text = nullptr, SDL_Keycode key = 0, bool repeat = false) {
        SDL_Event e {};
        e.type = type;
        if (type == SDL_TEXTEDITING)
            std::strncpy(e.edit.text, text, sizeof e.edit.text - 1);
        else if (type == SDL_TEXTINPUT)
            std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        else {
            e.key.keysym.sym = key;
            e.key.repeat = repeat;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        SDL_PushEvent(&e);
    };
    app->Step();
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no field, no text entry";

    field->Focus();
    app->Step();
    EXPECT_TRUE(SDL_IsTextInputActive());
    push(SDL_TEXTINPUT, "مرحبا ");
    push(SDL_TEXTEDITING, "にほん");
    app->Step();
    EXPECT_EQ(field->GetText(), "مرحبا ");
    EXPECT_EQ(shown->GetText(), "مرحبا にほん") << "the composition shows after the text";
    push(SDL_TEXTEDITING, "");
    push(SDL_TEXTINPUT, "日本語");
    app->Step();
    EXPECT_EQ(field->GetText(), "مرحبا 日本語");
    EXPECT_EQ(shown->GetText(), field->GetText());

    push(SDL_KEYDOWN, nullptr, SDLK_BACKSPACE);
    push(SDL_KEYDOWN, nullptr, SDLK_BACKSPACE, true);
    push(SDL_KEYUP, nullptr, SDLK_BACKSPACE);
    app->Step();
    EXPECT_EQ(field->GetText(), "مرحبا 日") << "two whole characters, the second by the key's repeat";

    push(SDL_KEYDOWN, nullptr, SDLK_RETURN);
    push(SDL_KEYUP, nullptr, SDLK_RETURN);
    app->Step();
    EXPECT_FALSE(field->IsFocused()) << "Return ends the entry";
    app->Step();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

} // namespace
} // namespace tessivo
