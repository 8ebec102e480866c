#pragma once

#include <string>

namespace tessivo {

// Downloaded clips that stand in for built-in ones of the same name (the
// debug sound replacement). Without it every clip plays as shipped.
class AudioReplacements {
public:
    virtual ~AudioReplacements() = default;
    virtual bool HasAny() const = 0;
    // The device name of the clip that replaces `clip`, or empty.
    virtual std::string ReplacementFor(const std::string& clip) const = 0;
};

} // namespace tessivo
