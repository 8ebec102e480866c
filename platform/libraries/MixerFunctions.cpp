/*
 * Opens the mixer once for the whole process and remembers failure.
 */
#include "platform/libraries/MixerFunctions.h"

namespace tessivo {

const MixerFunctions* Mixer(std::string* why)
{
    static LateLibrary<MixerFunctions> library(TESSIVO_MIXER_SONAME);
    return library.Get(why);
}

} // namespace tessivo
