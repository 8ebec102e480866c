#pragma once

namespace tessivo {

// The tutorial panel that reacts to a tap anywhere: the input gate hands it
// every release of the primary pointer while the panel exists.
class TapOnScreenTarget {
public:
    virtual ~TapOnScreenTarget() = default;
    virtual void TapOnScreen() = 0;
};

} // namespace tessivo
