#include "platform/audio/RecordingAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "BuildPaths.h"

#include <SDL_mixer.h>
#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>

namespace tessivo {
namespace {

const std::string kSounds = std::string(TESSIVO_DATA_SOURCE_DIR) + "/sounds";

// Effects that have played to their end, on the mixer's thread: a short one can end before a long one is decoded.
std::atomic<int> g_effectsEnded { 0 };
void CountEnded(int channel)
{
    if (channel != 0) // the music's
        ++g_effectsEnded;
}

TEST(RecordingAudioDeviceTest, RecordsOneShotsAndMusicWithTheirTimes)
{
    double now = 0;
    RecordingAudioDevice audio(nullptr, [&] { return now; });
    EXPECT_GE(audio.LoadFolder(kSounds), 14);
    audio.PlayMusic("menu_music", true);
    now = 0.5;
    audio.PlayOneShot("tap", 0.8f);
    audio.PlayOneShot("tap");
    audio.PlayOneShot("no_such_clip"); // unknown: logged, not recorded
    now = 1.0;
    audio.SetMusicVolume(0.25f);
    EXPECT_EQ(audio.CurrentMusic(), "menu_music"); // effects never stop the music
    audio.StopMusic();

    using K = RecordingAudioDevice::Kind;
    const auto& e = audio.Entries();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].kind, K::MusicStart);
    EXPECT_TRUE(e[0].loop);
    EXPECT_EQ(e[1].kind, K::OneShot);
    EXPECT_DOUBLE_EQ(e[1].time, 0.5);
    EXPECT_FLOAT_EQ(e[1].volume, 0.8f);
    EXPECT_EQ(audio.CountOneShots("tap"), 2);
    EXPECT_EQ(e[3].kind, K::MusicVolume);
    EXPECT_FLOAT_EQ(e[3].volume, 0.25f);
    EXPECT_EQ(e[4].kind, K::MusicStop);
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST(RecordingAudioDeviceTest, LongRunKeepsABoundedLogAndReportsNewOneShots)
{
    RecordingAudioDevice audio;
    audio.LoadFolder(kSounds);
    audio.PlayMusic("menu_music", true);
    const std::uint64_t mark = audio.RecordedCount();
    audio.PlayOneShot("tap");
    EXPECT_EQ(audio.OneShotsSince(mark), (std::vector<std::string> { "tap" }));
    EXPECT_TRUE(audio.OneShotsSince(audio.RecordedCount()).empty());

    // An hour of fades at 60 frames a second.
    for (int frame = 0; frame < 60 * 3600; ++frame)
        audio.SetMusicVolume(frame % 2 ? 0.5f : 0.6f);
    audio.PlayOneShot("close");
    EXPECT_LE(audio.Entries().size(), 2 * RecordingAudioDevice::kKeptEntries);
    EXPECT_EQ(audio.RecordedCount(), 2u + 60 * 3600 + 1);
    EXPECT_EQ(audio.OneShotsSince(mark), (std::vector<std::string> { "close" })) << "the old tap is no longer kept";
}

TEST(SdlAudioDeviceTest, PlaysOnTheDummyDriverBehindTheRecorder)
{
    SdlAudioDevice sdl;
    ASSERT_TRUE(sdl.IsOpen()) << "SDL_AUDIODRIVER=dummy is set for tests";
    RecordingAudioDevice audio(&sdl);
    ASSERT_TRUE(audio.LoadClip("game_music", kSounds + "/game_music.wav"));
    ASSERT_TRUE(audio.LoadClip("blast_1", kSounds + "/blast_1.wav"));
    EXPECT_FALSE(audio.LoadClip("broken", kSounds + "/generate.py"));
    EXPECT_FALSE(audio.HasClip("broken"));
    sdl.WaitUntilLoaded();
    audio.PlayMusic("game_music", true);
    for (int i = 0; i < 40; ++i) // more effects than channels: extras drop, music stays
        audio.PlayOneShot("blast_1");
    EXPECT_TRUE(sdl.IsMusicPlaying());
    EXPECT_EQ(sdl.CurrentMusic(), "game_music");
    audio.StopMusic();
    EXPECT_FALSE(sdl.IsMusicPlaying());
}

TEST(SdlAudioDeviceTest, TheGamesClipsDecodeToNoMoreThanTheirFiles)
{
    // Mixed at the clips' own rate and channels, a decoded clip is its samples as the file holds them.
    SdlAudioDevice sdl;
    std::size_t files = 0;
    for (const char* name : { "game_music", "tap", "blast_1" }) {
        const std::string path = kSounds + "/" + name + ".wav";
        ASSERT_TRUE(sdl.LoadClip(name, path));
        files += std::filesystem::file_size(path);
    }
    sdl.WaitUntilLoaded();
    ASSERT_TRUE(sdl.IsOpen());
    EXPECT_GT(sdl.DecodedBytes(), files * 9 / 10);
    EXPECT_LE(sdl.DecodedBytes(), files);
}

TEST(SdlAudioDeviceTest, ClipsAskedForWhileDecodingPlayOnceReadyAndReplacingOneStopsIt)
{
    // Whether a clip is still decoding when asked for depends on timing; either way
    // the music must end up playing, the effect played, and nothing freed while in use.
    SdlAudioDevice sdl;
    g_effectsEnded = 0;
    Mix_ChannelFinished(CountEnded);
    ASSERT_TRUE(sdl.LoadClip("game_music", kSounds + "/game_music.wav"));
    ASSERT_TRUE(sdl.LoadClip("tap", kSounds + "/tap.wav"));
    sdl.PlayMusic("game_music", true);
    sdl.PlayOneShot("tap");
    EXPECT_EQ(sdl.CurrentMusic(), "game_music") << "playing, as far as the game can tell";
    sdl.WaitUntilLoaded();
    ASSERT_TRUE(sdl.IsOpen());
    EXPECT_NE(Mix_Playing(0), 0) << "the music channel";
    EXPECT_GE(Mix_Playing(-1) + g_effectsEnded, 2) << "the music and the effect (or the effect has played already)";

    ASSERT_TRUE(sdl.LoadClip("game_music", kSounds + "/tap.wav"));
    sdl.WaitUntilLoaded();
    EXPECT_EQ(sdl.CurrentMusic(), "") << "the old chunk was freed, so its music stopped";
    sdl.PlayMusic("game_music", false);
    EXPECT_EQ(sdl.CurrentMusic(), "game_music");
    Mix_ChannelFinished(nullptr);
}

} // namespace
} // namespace tessivo
