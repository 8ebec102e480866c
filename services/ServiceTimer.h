#pragma once

#include <functional>

namespace tessivo {

// A call after so many seconds of game time, on the main thread. The app hands
// over its frame loop's delayed calls; tests step a queue of their own.
using DelayedCall = std::function<void(double seconds, std::function<void()> call)>;

} // namespace tessivo
