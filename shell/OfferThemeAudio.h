#pragma once

#include <string>

namespace tessivo {

// The music of a running time-limited offer, which stands in for the menu
// music. Without an offer the menu plays its own clip.
class OfferThemeAudio {
public:
    virtual ~OfferThemeAudio() = default;
    // Empty until an offer's theme sound has been loaded.
    virtual std::string ThemeAudioClip() const = 0;
};

} // namespace tessivo
