#pragma once

#include "platform/libraries/SharedLibrary.h"

#include <SDL_mixer.h>

namespace tessivo {

#define TESSIVO_MIXER_FUNCTIONS(F)                                                                                    \
    F(Mix_, OpenAudio)                                                                                                \
    F(Mix_, CloseAudio)                                                                                               \
    F(Mix_, AllocateChannels)                                                                                         \
    F(Mix_, ReserveChannels)                                                                                          \
    F(Mix_, LoadWAV)                                                                                                  \
    F(Mix_, FreeChunk)                                                                                                \
    F(Mix_, PlayChannel)                                                                                              \
    F(Mix_, HaltChannel)                                                                                              \
    F(Mix_, Playing)                                                                                                  \
    F(Mix_, Volume)

// The parts of SDL_mixer the sound device uses, each under its name less "Mix_".
struct MixerFunctions {
    TESSIVO_MIXER_FUNCTIONS(TESSIVO_LATE_POINTER)
    bool Bind(SharedLibrary& library) { return true TESSIVO_MIXER_FUNCTIONS(TESSIVO_LATE_FIND); }
};

// SDL_mixer with its decoders (a few dozen libraries), opened at the first call; null when it cannot be.
const MixerFunctions* Mixer(std::string* why = nullptr);

} // namespace tessivo
