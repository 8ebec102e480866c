/*
 * Keeps the flags, the stored settings and the listeners in step: a setter changes the flag,
 * stores its inverse and then raises the event. A video pause goes round the setters, so the
 * stored choice survives it.
 */
#include "shell/AudioManager.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "shell/UIAudioController.h"

namespace tessivo {

namespace {
void Store(const SettingKey<int>& key, bool on) { Locator::Get<Settings>().Set(key, on ? 0 : 1); }
} // namespace

void AudioManager::initAudioStatus()
{
    Settings& settings = Locator::Get<Settings>();
    // A stored value other than 0 counts as off, and the setter then writes it back as 1.
    SetSoundStatus(settings.Get(setting::IsSoundEnabled) == 0);
    SetMusicStatus(settings.Get(setting::IsMusicEnabled) == 0);
    SetVibrateStatus(settings.Get(setting::IsVibrateEnabled) == 0);
}

void AudioManager::SetSoundStatus(bool Status)
{
    SoundStatus = Status;
    Store(setting::IsSoundEnabled, Status);
    // Raised last, so a listener that reads the flag or the setting finds the new value.
    s_soundChanged.Invoke(Status);
}

void AudioManager::SetMusicStatus(bool Status)
{
    MusicStatus = Status;
    Store(setting::IsMusicEnabled, Status);
    s_musicChanged.Invoke(Status);
}

void AudioManager::SetVibrateStatus(bool Status)
{
    VibrateStatus = Status;
    Store(setting::IsVibrateEnabled, Status);
    s_vibrateChanged.Invoke(Status);
}

void AudioManager::StopSoundWhenPlayVideo(bool isPlaySound)
{
    UIAudioController* player = UIAudioController::Instance();
    if (!isPlaySound) {
        // Set directly, because SetSoundStatus would store 1 and lose the choice that the
        // restoring call reads back.
        SoundStatus = false;
        MusicStatus = false;
        if (player)
            player->SetSoundVolume(0);
    } else {
        const Settings& settings = Locator::Get<Settings>();
        SoundStatus = settings.Get(setting::IsSoundEnabled) == 0;
        MusicStatus = settings.Get(setting::IsMusicEnabled) == 0;
        if (player)
            player->SetSoundVolume(1);
    }
    s_musicChanged.Invoke(MusicStatus);
    s_soundChanged.Invoke(SoundStatus);
}

} // namespace tessivo
