#include "shell/AudioManager.h"

#include "core/Locator.h"
#include "core/Settings.h"
#include "shell/UIAudioController.h"

namespace tessivo {

namespace {
void Store(const char* key, bool on) { Locator::Get<Settings>().SetInt(key, on ? 0 : 1); }
} // namespace

void AudioManager::initAudioStatus()
{
    Settings& settings = Locator::Get<Settings>();
    SetSoundStatus(settings.GetInt("isSoundEnabled", 0) == 0);
    SetMusicStatus(settings.GetInt("isMusicEnabled", 0) == 0);
    SetVibrateStatus(settings.GetInt("isVibrateEnabled", 1) == 0);
}

void AudioManager::SetSoundStatus(bool Status)
{
    SoundStatus = Status;
    Store("isSoundEnabled", Status);
    s_soundChanged.Invoke(Status);
}

void AudioManager::SetMusicStatus(bool Status)
{
    MusicStatus = Status;
    Store("isMusicEnabled", Status);
    s_musicChanged.Invoke(Status);
}

void AudioManager::SetVibrateStatus(bool Status)
{
    VibrateStatus = Status;
    Store("isVibrateEnabled", Status);
    s_vibrateChanged.Invoke(Status);
}

void AudioManager::StopSoundWhenPlayVideo(bool isPlaySound)
{
    UIAudioController* player = UIAudioController::Instance();
    if (!isPlaySound) {
        SoundStatus = false;
        MusicStatus = false;
        if (player)
            player->SetSoundVolume(0);
    } else {
        const Settings& settings = Locator::Get<Settings>();
        SoundStatus = settings.GetInt("isSoundEnabled", 0) == 0;
        MusicStatus = settings.GetInt("isMusicEnabled", 0) == 0;
        if (player)
            player->SetSoundVolume(1);
    }
    s_musicChanged.Invoke(MusicStatus);
    s_soundChanged.Invoke(SoundStatus);
}

} // namespace tessivo
