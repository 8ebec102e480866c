/*
 * Runs the audio controller and the static AudioManager switches against an audio backend that the
 * tests can question: which one-shots played, which music is current and how loud it is. Each test
 * makes the controller first, asks it for a sound or a music change, then moves scene time with
 * Step to look at a fade or delay partway and at its end. The switches live in two places, the
 * static flags and the settings, and the stored form is inverted, so several tests check both
 * sides.
 */
#include "ShellFixture.h"

#include "core/SettingKeys.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace tessivo::test {
namespace {

class AudioTest : public ShellFixture {
protected:
    float MusicVolume() const { return audio.MusicVolume(); }
};

TEST_F(AudioTest, FirstRunStoresTheInvertedSwitches)
{
    MakeAudioController();
    EXPECT_TRUE(AudioManager::SoundStatus);
    EXPECT_TRUE(AudioManager::MusicStatus);
    EXPECT_FALSE(AudioManager::VibrateStatus);
    // The -1 stands for a missing key and matches neither 0 nor 1, so these checks prove that the
    // first run writes the switches and does not merely act on defaults.
    EXPECT_EQ(settings.Find(setting::IsSoundEnabled).value_or(-1), 0);
    EXPECT_EQ(settings.Find(setting::IsMusicEnabled).value_or(-1), 0);
    EXPECT_EQ(settings.Find(setting::IsVibrateEnabled).value_or(-1), 1) << "a stored 1 means off";

    AudioManager::ToggleSoundStatus();
    EXPECT_EQ(settings.Find(setting::IsSoundEnabled).value_or(-1), 1);
}

TEST_F(AudioTest, TapAndCloseSoundsPressTheSelectedButton)
{
    UIAudioController* player = MakeAudioController();
    auto* events = scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* button = scene.CreateObject("btnPlay", canvas);
    button->AddComponent<Button>();
    auto* animator = button->AddComponent<Animator>();
    // A resting scale other than 1 tells the two ways of shrinking apart: taking off 0.1 gives
    // 1.1, while multiplying by 0.9 would give 1.08.
    RectOf(*button).SetLocalScale({ 1.2f, 1.2f, 1 });
    events->SetSelected(button);

    player->OnButtonTap();
    EXPECT_EQ(audio.OneShots(), (std::vector<std::string> { "tap" }));
    EXPECT_FALSE(animator->Enabled()) << "the press owns the scale meanwhile";
    Step(0.1);
    EXPECT_NEAR(RectOf(*button).LocalScale().x, 1.1f, 1e-5f) << "0.1 taken off, not a factor";
    Step(0.1);
    // The press lasts 0.2 s, half down and half up. This comparison is exact, so the end has to
    // restore the scale held before the press, and the animator gets control back only then.
    EXPECT_EQ(RectOf(*button).LocalScale(), (Vec3 { 1.2f, 1.2f, 1 }));
    EXPECT_TRUE(animator->Enabled());

    events->SetSelected(nullptr);
    player->PlayButtonCloseSound(0.1f);
    EXPECT_EQ(audio.OneShots().back(), "close") << "with no selection only the sound plays";

    AudioManager::SetSoundStatus(false);
    audio.Clear();
    player->OnButtonTap();
    player->OnPlayAudioOneShot("level_up");
    EXPECT_TRUE(audio.OneShots().empty());
}

TEST_F(AudioTest, QuickSecondPressStillEndsAtTheRestingScale)
{
    UIAudioController* player = MakeAudioController();
    auto* events = scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* button = scene.CreateObject("btnPlay", canvas);
    button->AddComponent<Button>();
    auto* animator = button->AddComponent<Animator>();
    events->SetSelected(button);

    // The first gap puts the second tap into the shrinking half of a press, the second gap into
    // the growing half. In both the button is off its resting scale of 1 when tapped again; a
    // press that took the current scale as its start would drift smaller with each quick tap.
    for (double gap : { 0.05, 0.15 }) {
        SCOPED_TRACE(gap);
        player->OnButtonTap();
        Step(gap);
        player->OnButtonTap();
        Step(0.1);
        EXPECT_NEAR(RectOf(*button).LocalScale().x, 0.9f, 1e-5f) << "the second press shrinks from the resting scale";
        Step(0.2);
        EXPECT_EQ(RectOf(*button).LocalScale(), (Vec3 { 1, 1, 1 }));
        EXPECT_TRUE(animator->Enabled());
    }
}

TEST_F(AudioTest, DelayedOneShotSkipsWhenSoundGoesOffMeanwhile)
{
    UIAudioController* player = MakeAudioController();
    player->OnPlayAudioOneShot("level_up", 0.5f);
    player->OnPlayAudioOneShot("blast_1", 0.5f);
    // Sound is still on when both clips are requested and goes off at 0.25 s, before they are due
    // at 0.5 s. The switch must therefore be looked at again when the delay ends, for each waiting
    // clip.
    Step(0.25);
    AudioManager::SetSoundStatus(false);
    Step(0.5);
    EXPECT_TRUE(audio.OneShots().empty());
}

TEST_F(AudioTest, MenuToGameCrossFade)
{
    UIAudioController* player = MakeAudioController();
    player->EnableBGSoundForMainMenu();
    EXPECT_EQ(audio.CurrentMusic(), "menu_music");
    EXPECT_FLOAT_EQ(MusicVolume(), 0.3f);
    Step(1);
    EXPECT_FLOAT_EQ(MusicVolume(), 1);

    player->EnableBGSoundForGamePlay();
    Step(0.5);
    // The old music first falls from 1 to 0.3 over a second, so halfway it stands at 1 - 0.7 / 2 =
    // 0.65. The clip changes only at the bottom of that fade, then the new one rises for another
    // second.
    EXPECT_NEAR(MusicVolume(), 0.65f, 0.02f);
    EXPECT_EQ(audio.CurrentMusic(), "menu_music");
    Step(0.5);
    EXPECT_EQ(audio.CurrentMusic(), "game_music");
    Step(1);
    EXPECT_FLOAT_EQ(MusicVolume(), 1);
}

TEST_F(AudioTest, StoredMusicOffKeepsTheMenuSilentUntilSwitchedOn)
{
    // The switch is stored before the controller is made, because the controller takes over the
    // stored state when it starts.
    settings.Set(setting::IsMusicEnabled, 1);
    UIAudioController* player = MakeAudioController();
    player->EnableBGSoundForMainMenu();
    EXPECT_FALSE(audio.IsMusicPlaying());

    // Starting from 0.2, half of the 1.5 s rise gives 0.2 + 0.8 / 2 = 0.6. A rise that restarted
    // from the usual 0.3 would read 0.65 and miss the tolerance.
    audio.SetMusicVolume(0.2f);
    AudioManager::ToggleMusicStatus();
    EXPECT_EQ(settings.Find(setting::IsMusicEnabled).value_or(-1), 0);
    EXPECT_EQ(audio.CurrentMusic(), "menu_music");
    Step(0.75);
    EXPECT_NEAR(MusicVolume(), 0.6f, 0.02f) << "from wherever it was, up to 1 over 1.5 s";
    Step(0.75);
    EXPECT_FLOAT_EQ(MusicVolume(), 1);

    AudioManager::ToggleMusicStatus();
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST_F(AudioTest, AnOldFadeNeverSilencesNewerMusic)
{
    UIAudioController* player = MakeAudioController();
    player->EnableBGSoundForMainMenu();
    Step(1);
    player->DisableBGSoundForUI(true); // 2.5 s fade-out, then stop
    Step(0.5);
    player->EnableBGSoundForMainMenu();
    // Three seconds run well past the moment when the abandoned fade-out would have stopped the
    // music, 2 s after the restart.
    Step(3);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.CurrentMusic(), "menu_music");
    EXPECT_FLOAT_EQ(MusicVolume(), 1);

    // Nor does a switch queued behind a fade start music after it was stopped.
    player->EnableBGSoundForGamePlay();
    // Half a second is inside the fade that precedes the clip change, so the change is still
    // pending when the music is stopped. The 2 s that follow pass its due time.
    Step(0.5);
    player->DisableBGSoundForUI(false);
    Step(2);
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST_F(AudioTest, FullScreenVideoSilencesWithoutTouchingTheStoredSwitches)
{
    UIAudioController* player = MakeAudioController();
    player->EnableBGSoundForMainMenu();
    Step(1);
    AudioManager::StopSoundWhenPlayVideo(false);
    EXPECT_FALSE(AudioManager::SoundStatus);
    EXPECT_FALSE(audio.IsMusicPlaying());
    player->OnButtonTap();
    EXPECT_TRUE(audio.OneShots().empty());
    // The stored 0 still means on: the video changes just the running flags, so an app closed
    // during a video would not come back muted.
    EXPECT_EQ(settings.Find(setting::IsSoundEnabled).value_or(-1), 0);

    AudioManager::StopSoundWhenPlayVideo(true);
    EXPECT_TRUE(AudioManager::SoundStatus);
    EXPECT_TRUE(audio.IsMusicPlaying()) << "the switch being on again brings the menu music back";
    player->OnButtonTap();
    EXPECT_EQ(audio.OneShots(), (std::vector<std::string> { "tap" }));
}

} // namespace
} // namespace tessivo::test
