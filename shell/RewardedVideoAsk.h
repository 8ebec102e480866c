#pragma once

#include "ads/AdPlacement.h"

namespace tessivo {

// What every rewarded-video button does: offline, "ConnectionLostPopup"; a
// video loaded, show it for the placement; else "WatchMoreVideosPopup".
// False when offline, so no video can come of it.
bool AskForRewardedVideo(AdPlacement placement);

} // namespace tessivo
