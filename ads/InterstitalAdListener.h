#pragma once

namespace tessivo {

// Whether an interstitial was asked to show and has not yet closed or failed;
// the game-over screen waits on it.
struct InterstitalAdListener {
    static inline bool AdShowing = false;
};

} // namespace tessivo
