#pragma once

namespace tessivo {

// Who the player is to the backend: Local selects the test environment of the
// cloud, NotDefined and Live the live one. The app clock sets it at start.
enum class GameUser { NotDefined = 0, Local = 1, Live = 2 };

} // namespace tessivo
