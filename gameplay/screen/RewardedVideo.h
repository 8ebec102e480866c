#pragma once

#include "ads/AdPlacement.h"

namespace tessivo {

// Asks for a rewarded video for a placement: offline the connection-lost
// screen opens, with a video ready it plays, otherwise the no-video screen
// opens. The outcome comes through RewardedAdListener.
void AskForRewardedVideo(AdPlacement placement);

} // namespace tessivo
