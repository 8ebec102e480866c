#pragma once

namespace tessivo {

// The remotely tuned values the rules read, with their built-in defaults.
struct RuleSettings {
    int hexamodeUnlockScore = 250;      // "hexamode_unlockscore"
    int classicRescueCount = 2;         // "classic_rescuecount"
    int rotateGiftBarCount = 5;         // "rotategiftbar_count"
    int bombGiftBarCount = 5;           // "bombgiftbar_count"
    int giftBlockProbability = 30;      // "giftblock_probability", percent
    int minimumScoreForGiftBlock = 160; // "minimum_score_for_giftblock"
    int firstReviewScore = 500;         // "first_review_score"
    int rotateGiftBarPercentage = 50;   // chance that a gift goes to the rotate bar
};

} // namespace tessivo
