#pragma once

#include "core/Event.h"

namespace tessivo {

// The player's three sound switches, kept in the stored settings. Each key
// holds the inverse of its flag: a stored 0 means on, 1 means off.
class AudioManager {
    // Raised here only; others connect to the sinks below.
    static inline Event<bool> s_soundChanged;
    static inline Event<bool> s_musicChanged;
    static inline Event<bool> s_vibrateChanged;

public:
    static inline bool SoundStatus = true;
    static inline bool MusicStatus = true;
    static inline bool VibrateStatus = false;

    static inline Sink<bool> OnSoundStatusChangedEvent { s_soundChanged };
    static inline Sink<bool> OnMusicStatusChangedEvent { s_musicChanged };
    static inline Sink<bool> OnVibrateStatusChangedEvent { s_vibrateChanged };

    static bool isSoundEnabled() { return SoundStatus; }
    static bool isMusicEnabled() { return MusicStatus; }
    static bool isVibrateEnabled() { return VibrateStatus; }

    // Applies the stored switches, writing each back and announcing it once.
    static void initAudioStatus();
    static void SetSoundStatus(bool Status);
    static void SetMusicStatus(bool Status);
    static void SetVibrateStatus(bool Status);
    static void ToggleSoundStatus() { SetSoundStatus(!SoundStatus); }
    static void ToggleMusicStatus() { SetMusicStatus(!MusicStatus); }
    static void ToggleVibrateStatus() { SetVibrateStatus(!VibrateStatus); }

    // Silences everything around a full-screen video (false) and restores the
    // stored switches afterwards (true); the stored values are never written.
    static void StopSoundWhenPlayVideo(bool isPlaySound);
};

} // namespace tessivo
