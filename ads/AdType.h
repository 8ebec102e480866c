#pragma once

namespace tessivo {

// The ad formats; every controller event carries one.
enum class AdType { BannerAd = 0, InterstitialAd = 1, RewardedAd = 2, RewardedInterstitialAd = 3, OpenAd = 4 };

// What happened to an ad of a format: the controller raises each to all three
// listeners, and each acts only on its own format.
enum class AdEvent { Requested, Loaded, FailedToLoad, Opening, FailedToShow, Closed, UserEarnedReward };

} // namespace tessivo
