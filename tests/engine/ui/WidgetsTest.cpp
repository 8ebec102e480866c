/*
 * Drives the interactive widgets through the fixture's canvas and checks the values and events
 * they give back. Pointer, key and text input is fed into the shared Input state and reaches a
 * widget when Frame runs the scene, so what is fed between two frames arrives together. The
 * animator runs on the same 1/60 s frames, while the particle emitter is stepped by hand. Handlers
 * are attached before the input they are meant to record.
 */
#include "UiFixture.h"

#include "engine/ui/Animator.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

class WidgetsTest : public UiFixture {};

TEST_F(WidgetsTest, InputFieldKeepsTheLimitAndDropsControlCharactersAndBrokenText)
{
    // A limit of 0 means no limit. In the second case the newline, tab and escape byte go, but
    // "[2J" is printable and stays. In the fourth, the limit of 2 keeps two characters, which are
    // three bytes.
    struct Case {
        const char* typed;
        int limit;
        const char* expected;
    } cases[] = {
        { "Player1", 0, "Player1" },
        { "Player\n1\t\x1b[2J", 0, "Player1[2J" },
        { "abcdefgh", 5, "abcde" },
        { "\xc3\xa9t\xc3\xa9", 2, "\xc3\xa9t" },              // counted in characters, not bytes
        { "ok\xff\xfe\xc3", 0, "ok" },                          // broken sequences go
        { "\xe6\x97\xa5\xe6\x9c\xac", 0, "\xe6\x97\xa5\xe6\x9c\xac" },
        // direction overrides and isolates go; the marks and the narrow space around them stay
        { "a\u202Ab\u202Ec\u202Fd", 0, "abc\u202Fd" },
        { "\u2066\u2067\u2068x\u2069\u200F\u206A", 0, "x\u200F\u206A" },
    };
    for (const Case& c : cases) {
        auto* field = scene.CreateObject("Field", canvasObject)->AddComponent<InputField>();
        field->SetCharacterLimit(c.limit);
        field->Focus();
        field->InsertText(c.typed);
        EXPECT_EQ(field->GetText(), c.expected) << c.typed;
        // Removes the focused field, so each case starts with a new one.
        field->Owner().Destroy();
    }
}

TEST_F(WidgetsTest, InputFieldTakesTypedTextWhileFocusedAndReportsTheEnd)
{
    Image* face = Picture("Name", nullptr, { 360, 640 }, { 300, 80 });
    auto* field = face->Owner().AddComponent<InputField>();
    std::string ended;
    field->OnEndEdit.Add([&](const std::string& s) { ended = s; });
    // Fed while nothing has focus. It must be dropped, not saved up, or it would show in the text
    // once the field is tapped.
    Input::FeedText("ignored");
    Frame();
    EXPECT_EQ(field->GetText(), "");

    // Press and release at the same point within one frame make a tap, which gives the field its
    // focus.
    Down({ 360, 640 });
    Up({ 360, 640 });
    Frame();
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(Input::TextInputWanted());
    Input::FeedText("B\xc3\xa9");
    Frame();
    // The last character is two bytes long and must go as a whole, leaving "B" and not half a
    // sequence.
    Input::FeedKey(Key::Backspace, true);
    Frame();
    Input::FeedKey(Key::Backspace, false);
    Input::FeedKey(Key::Return, true);
    Frame();
    EXPECT_EQ(ended, "B");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Input::TextInputWanted());
}

TEST_F(WidgetsTest, TogglesInAGroupKeepOneOn)
{
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        auto* t = scene.CreateObject("T" + std::to_string(i), canvasObject)->AddComponent<Toggle>();
        t->SetGroup(group);
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    // Switching another toggle on is what switches the first one off; the test never does so
    // itself.
    toggles[2]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    toggles[2]->SetIsOn(false); // the last one on stays on
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_EQ(group->ActiveToggle(), toggles[2]);
}

TEST_F(WidgetsTest, SliderFollowsTheDragInWholeNumbers)
{
    Image* track = Picture("Volume", nullptr, { 360, 640 }, { 200, 40 }); // x 260..460
    auto* slider = track->Owner().AddComponent<Slider>();
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    std::vector<float> seen;
    slider->OnValueChanged.Add([&](float v) { seen.push_back(v); });
    // With x 260..460 standing for 0..10, 300 gives 40 / 200 * 10 = 2 and 400 gives 7. 600 lies
    // past the end and is held at 10, and the release there adds no further value.
    Down({ 300, 640 });
    Frame();
    Move({ 400, 640 });
    Frame();
    Move({ 600, 640 });
    Up({ 600, 640 });
    Frame();
    EXPECT_EQ(seen, (std::vector<float> { 2, 7, 10 }));
}

TEST_F(WidgetsTest, AnimatorReportsTheEndOfItsOpenStateOnce)
{
    auto* anim = scene.CreateObject("Panel", canvasObject)->AddComponent<Animator>();
    anim->AddState({ "Idle", 0, true });
    anim->AddState({ "Open", 0.3f, false });
    anim->AddState({ "Shown", 1, true });
    // The empty source name lets the trigger work from whatever state is current, here Idle.
    anim->AddTransition({ "", "Open", "open" });
    anim->AddTransition({ "Open", "Shown", "", true, true });
    std::vector<std::string> ends;
    anim->OnStateEnd.Add([&](const std::string& s) { ends.push_back(s); });
    anim->SetTrigger("open");
    // Checked before any frame runs, so the trigger has to take effect at once.
    EXPECT_EQ(anim->CurrentState(), "Open");
    Frame(17); // 0.283 s
    EXPECT_TRUE(ends.empty());
    // 19 frames make 0.317 s, just past the 0.3 s of Open. The looping states Idle and Shown must
    // add no ends of their own.
    Frame(2);
    EXPECT_EQ(ends, (std::vector<std::string> { "Open" }));
    EXPECT_EQ(anim->CurrentState(), "Shown");
}

TEST_F(WidgetsTest, ParticlesAreTheSameForTheSameSeed)
{
    // Makes a fresh emitter for each run, so that the seed is the only thing that differs between
    // them.
    auto run = [&](std::uint64_t seed) {
        auto* e = Box("Fx", nullptr, { 360, 640 }, { 10, 10 })->AddComponent<ParticleEmitter>();
        e->playOnEnable = false;
        e->seed = seed;
        e->rate = 30;
        e->bursts = { { 0, 5 } };
        e->spread = 90;
        e->gravity = { 0, -200 };
        e->Play();
        for (int i = 0; i < 30; ++i)
            e->Step(1.f / 60);
        // The positions are copied out before the emitter is destroyed.
        std::vector<Vec2> out;
        for (auto& p : e->Particles())
            out.push_back(e->WorldPositionOf(p));
        e->Owner().Destroy();
        return out;
    };
    const auto a = run(7), b = run(7), c = run(8);
    // 5 from the burst at time 0, and 15 from 30 a second over 30 steps of 1/60 s, which is half a
    // second.
    EXPECT_EQ(a.size(), 5u + 15u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

} // namespace
} // namespace tessivo
