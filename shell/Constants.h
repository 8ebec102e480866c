#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessivo {

// App-wide static values. They exist from first use, whether or not any scene
// object carries a Constants component.
class Constants {
public:
    // The delay between a button tap and its action, in every button pair.
    static float MethodInvokeDelay() { return s_methodInvokeDelay; }

    static inline bool IsEpisodeAvailable = false;
    static inline bool IsLeaderboardAvailable = false;
    // The leaderboard screen is being opened from the game-over screen; the screen reads and clears it.
    static inline bool IsLeaderboardFromLevelComplete = false;
    static inline bool IsFacebookAvailable = true;
    static inline bool IsDailyRewardLocalTime = true;
    static inline bool isGamePause = false; // the pause screen is open

    // The private data folder, taken once on first use.
    static const std::string& PersistantPath();

    // Finished games before the time-limited offers start; read on every call.
    static int DynamicSale_MinLevel();

    // Parses a number written the "en-US" way (point decimals, optional comma
    // grouping) whatever the process locale; none when the text is not one.
    static std::optional<float> FloatParseHandle(std::string_view text);
    // The same for doubles.
    static std::optional<double> DoubleParseHandle(std::string_view text);

private:
    static constexpr float s_methodInvokeDelay = 0.5f;
};

} // namespace tessivo
