/*
 * Checks the free helper functions the shell shares: time and number texts, the window opening
 * animation, settings applied down an object tree, rectangle mapping and one-shot sounds. The text
 * helpers are plain functions and run without a fixture, while the others need a scene, a canvas
 * and the recording audio. Expected values are mostly worked out beside the call, so a changed
 * curve, delay or rounding rule shows up as a number that no longer fits.
 */
#include "ShellFixture.h"
#include "core/LogCapture.h"
#include "BuildPaths.h"

#include "core/Log.h"
#include "engine/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEmitter.h"
#include "shell/AudioReplacements.h"
#include "shell/ExtentionMenthods.h"

#include <map>

namespace tessivo::test {
namespace {

using ExtentionMenthodsTest = ShellFixture;

TEST(ExtentionMenthods, TimeTextIsWholeHoursMinutesAndSeconds)
{
    // Fractions are cut, not rounded: 3725.9 becomes 3725, which is 1 hour with 125 s left, hence
    // 2 minutes and 5 seconds. Likewise 0.75 shows as zero.
    struct Case {
        float seconds;
        const char* text;
    } cases[] = { { 3725.9f, "01 : 02 : 05" }, { 59, "00 : 00 : 59" }, { 3600, "01 : 00 : 00" }, { 0.75f, "00 : 00 : 00" },
        { 25 * 3600, "25 : 00 : 00" } /* hours do not wrap */ };
    for (const Case& c : cases)
        EXPECT_EQ(ExtentionMenthods::convertTimeString(c.seconds), c.text) << c.seconds;
    // A value this large fits no integer type, so the conversion has to limit it first; casting it
    // directly would be undefined behaviour in C++.
    EXPECT_FALSE(ExtentionMenthods::convertTimeString(1e30f).empty()) << "meaningless digits, but no failure";
}

TEST(ExtentionMenthods, ParsingFallsBackToTheDefault)
{
    // The whole text must be one integer, apart from spaces around it and a leading sign. The
    // fraction in 4.5 is refused, not cut, and 99999999999 is refused because it exceeds a 32-bit
    // int. The default of -1 differs from each valid row, so a fallback cannot pass for a result.
    struct IntCase {
        const char* text;
        int value;
    } ints[] = { { "42", 42 }, { " -7 ", -7 }, { "+3", 3 }, { "4.5", -1 }, { "abc", -1 }, { "", -1 }, { "99999999999", -1 } };
    for (const IntCase& c : ints)
        EXPECT_EQ(ExtentionMenthods::TryParseInt(c.text, -1), c.value) << c.text;
    EXPECT_FLOAT_EQ(ExtentionMenthods::TryParseFloat("2.5", 0), 2.5f);
    EXPECT_FLOAT_EQ(ExtentionMenthods::TryParseFloat("2.5.1", 9), 9) << "not a number";
    EXPECT_DOUBLE_EQ(ExtentionMenthods::TryParseDouble("0.1", 0), 0.1);

    // The fallback year 99 means 1999, as tm_year counts from 1900; a successful parse gives 124
    // for 2024. Months count from 0, so March is 2.
    std::tm fallback {};
    fallback.tm_year = 99;
    const std::tm stamp = ExtentionMenthods::TryParseDateTime("2024-03-05 14:07:09", fallback);
    EXPECT_EQ(stamp.tm_year, 124);
    EXPECT_EQ(stamp.tm_mon, 2);
    EXPECT_EQ(stamp.tm_hour, 14);
    // The slash form puts the month first: 3/5 is the 5th of March, and 2 PM becomes hour 14.
    const std::tm american = ExtentionMenthods::TryParseDateTime("3/5/2024 2:07:09 PM", fallback);
    EXPECT_EQ(american.tm_mday, 5);
    EXPECT_EQ(american.tm_hour, 14);
    EXPECT_EQ(ExtentionMenthods::TryParseDateTime("next tuesday", fallback).tm_year, 99);
}

TEST_F(ExtentionMenthodsTest, OpeningPanelPopsUpOnTheOutBackCurve)
{
    stack->SpawnUIScreen("MainMenu", false, true);
    GameObject* popup = stack->SpawnUIScreen("QuitGamePopup", false, true);
    ASSERT_NE(popup, nullptr);
    RectTransform& panel = RectOf(*popup->Find("MainContent"));
    auto* backdrop = popup->Find("BlackBg")->GetComponent<Image>();
    EXPECT_EQ(panel.LocalScale().x, 0) << "invisible until it pops up";
    EXPECT_EQ(backdrop->RenderAlpha(), 0);

    Step(0.1);
    EXPECT_EQ(panel.LocalScale().x, 0) << "the pop-up waits 0.1 s";
    // Each round advances three frames and compares with the curve at the time since the pop-up
    // began, leaving out the 0.1 s wait. At 9 frames, for example, the curve is read at 9 * kFrame
    // / 0.3. OutBack passes above 1 before it settles, so checking only the end would miss a
    // different curve.
    for (int frames : { 3, 6, 9, 12, 15, 18 }) {
        Step(3 * kFrame);
        const float expected = Evaluate(Ease::OutBack, frames * static_cast<float>(kFrame) / 0.3f);
        EXPECT_NEAR(panel.LocalScale().x, expected, 1e-4f) << "at " << frames << " frames into the tween";
    }
    EXPECT_EQ(panel.LocalScale(), (Vec3 { 1, 1, 1 })) << "exactly 1 at 0.4 s";
    EXPECT_GT(backdrop->RenderAlpha(), 0.99f) << "the backdrop is in after 0.3 s";

    stack->OnBackButtonPressed(true);
    // No time is stepped between the back press and this check, so a fade-out would fail it.
    EXPECT_EQ(backdrop->RenderAlpha(), 0) << "the backdrop vanishes at once";
}

TEST_F(ExtentionMenthodsTest, BareWindowOpensAndClosesWithoutAnimation)
{
    // This object has neither the MainContent nor the BlackBg child that the animation works on.
    // Both calls must report false, which tells the caller there is nothing to wait for, and leave
    // no tween behind.
    GameObject* bare = scene.CreateObject("Bare", canvas);
    LogCapture log;
    EXPECT_FALSE(ExtentionMenthods::OnWindowSpawned(*bare));
    EXPECT_FALSE(ExtentionMenthods::OnWindowDespawned(*bare));
    Step(0.5);
    EXPECT_FALSE(log.Contains("", LogLevel::Warning));
    EXPECT_EQ(tweens.TweenCount(), 0u);
}

TEST_F(ExtentionMenthodsTest, RecursiveSettingsReachEveryDescendant)
{
    GameObject* root = scene.CreateObject("Effect");
    GameObject* child = scene.CreateObject("Sparks", root);
    GameObject* grandchild = scene.CreateObject("Glow", child);
    // The deepest object is inactive, so a walk that visits active objects only would miss it.
    grandchild->SetActive(false);
    auto* sparks = child->AddComponent<ParticleEmitter>();
    auto* glow = grandchild->AddComponent<ParticleEmitter>();

    ExtentionMenthods::SetLayerRecursively(*root, 5);
    ExtentionMenthods::SetEmissionZeroRecursively(*root);
    for (GameObject* o : { root, child, grandchild })
        EXPECT_EQ(o->Layer(), 5) << o->Name();
    for (ParticleEmitter* e : { sparks, glow }) {
        EXPECT_EQ(e->rate, 0);
        EXPECT_EQ(e->startColor, Color(1, 1, 1, 0));
    }
}

TEST_F(ExtentionMenthodsTest, RectangleMappedIntoAnotherSpace)
{
    GameObject* a = scene.CreateObject("A", canvas);
    GameObject* b = scene.CreateObject("B", canvas);
    RectOf(*a).SetSizeDelta({ 100, 50 });
    RectOf(*a).SetAnchoredPosition({ 10, 20 });
    RectOf(*b).SetAnchoredPosition({ -30, 0 });
    RectOf(*b).SetLocalScale({ 2, 2, 1 });
    // In canvas units the left edge of A is 10 - 50 = -40, which lies 10 to the left of B at -30.
    // B is scaled by 2, so one of its units covers two canvas units: the edge is at -5, the bottom
    // at -2.5, and the size halves to 50 by 25.
    const Rect r = ExtentionMenthods::RectRelativeTo(RectOf(*a), RectOf(*b));
    EXPECT_NEAR(r.x, (10 - 50 + 30) / 2.f, 1e-4f);
    EXPECT_NEAR(r.y, (20 - 25) / 2.f, 1e-4f);
    EXPECT_NEAR(r.width, 50, 1e-4f);
    EXPECT_NEAR(r.height, 25, 1e-4f);
}

class FakeReplacements : public AudioReplacements {
public:
    std::map<std::string, std::string> clips;
    bool HasAny() const override { return !clips.empty(); }
    // An empty result means that the clip has no replacement. The lookup uses find because the
    // method is const and must not add an entry for a clip it does not know.
    std::string ReplacementFor(const std::string& clip) const override
    {
        auto it = clips.find(clip);
        return it == clips.end() ? std::string() : it->second;
    }
};

TEST_F(ExtentionMenthodsTest, OneShotsFollowTheSwitchAndTakeReplacements)
{
    auto* source = scene.CreateObject("Speaker")->AddComponent<AudioSource>();
    AudioManager::SoundStatus = false;
    ExtentionMenthods::audio_playOneShot(source, "tap", false);
    // The last argument marks a sound the player asked for, and it outranks the switch that
    // silences the tap before it.
    ExtentionMenthods::audio_playOneShot(source, "close", true);
    EXPECT_EQ(audio.OneShots(), (std::vector<std::string> { "close" })) << "only the player's own ask plays while sound is off";

    AudioManager::SoundStatus = true;
    // The replacement is loaded under its own name first, since the map only leads from one clip
    // name to another.
    audio.LoadClip("tap_downloaded", std::string(TESSIVO_DATA_SOURCE_DIR) + "/sounds/tap.wav");
    FakeReplacements replacements;
    replacements.clips["tap"] = "tap_downloaded";
    provided.Provide<AudioReplacements>(replacements);
    audio.Clear();
    ExtentionMenthods::audio_playOneShot(source, "tap", false);
    ExtentionMenthods::audio_playOneShot(source, "close", false);
    EXPECT_EQ(audio.OneShots(), (std::vector<std::string> { "tap_downloaded", "close" }));

    // The tap replacement is still registered here, so hearing the original shows that this path
    // does not consult it.
    source->setClip("tap");
    ExtentionMenthods::audio_play(source);
    EXPECT_EQ(audio.OneShots().back(), "tap") << "a plain play never takes a replacement";
}

} // namespace
} // namespace tessivo::test
