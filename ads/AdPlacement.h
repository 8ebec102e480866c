#pragma once

namespace tessivo {

// Who asked for a rewarded video; a listener acts only for its own.
enum class AdPlacement { RescueTimePopup = 16, Achievement = 19, GiftRescuePopUp = 23 };

} // namespace tessivo
