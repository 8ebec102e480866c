/*
 * Turns game goals into achievement calls on the platform. Each reporting method passes three tier
 * names and a value to IncrementTiers or UnlockThenIncrement, which stop at once unless the player
 * is signed in. PlatformId then maps each name to the platform's id through the settings, and a
 * tier whose id is empty is skipped while the others still go out.
 */
#include "services/GPGS_Achievement.h"

#include "core/Config.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "services/GameServices.h"

#include <array>
#include <set>
#include <string>

namespace tessivo {

GameServices& GameServices::Fallback()
{
    static DesktopGameServices desktop;
    return desktop;
}

namespace {

using Ids = std::array<const char*, 3>;

// The platform's id of one tier: the setting "achievement_" + our name, our
// name while unset. One set empty drops its calls, said once a run.
std::string PlatformId(const char* tier)
{
    const std::string key = std::string("achievement_") + tier;
    std::string id = Locator::Get<Config>().Get(key, tier);
    static std::set<std::string> told;
    // insert reports true only for a key not yet in the static set, which is what limits the
    // warning to one per tier.
    if (id.empty() && told.insert(key).second)
        Log::Warning("game services: the setting ", key, " is empty; that achievement is not reported");
    return id;
}

void Increment(GameServices& platform, const char* tier, int value)
{
    if (std::string id = PlatformId(tier); !id.empty())
        platform.IncrementAchievement(id, value);
}

// Three tiers, each counting the same goal.
void IncrementTiers(const Ids& ids, int value)
{
    GameServices& platform = Locator::Get<GameServices>();
    // Checked before PlatformId, so a player who is not signed in does not set off the
    // empty-setting warning.
    if (!platform.isGPGSLogin())
        return;
    for (const char* id : ids)
        Increment(platform, id, value);
}

// The first time unlocks at once; the next two count up.
void UnlockThenIncrement(const Ids& ids, int value)
{
    GameServices& platform = Locator::Get<GameServices>();
    if (!platform.isGPGSLogin())
        return;
    // The unlock goes out on every call, as no count is kept here, and value plays no part in it.
    // With value 2 and the daily reward names, this unlocks the id of daily_reward_1, then sends 2
    // steps each for daily_reward_2 and daily_reward_3.
    if (std::string id = PlatformId(ids[0]); !id.empty())
        platform.UnlockAchievement(id);
    Increment(platform, ids[1], value);
    Increment(platform, ids[2], value);
}

} // namespace

void GPGS_Achievement::ShowAchievement()
{
    GameServices& platform = Locator::Get<GameServices>();
    if (platform.isGPGSLogin())
        platform.ShowAchievementsList();
}

void GPGS_Achievement::Play_no_Classic_Puzzle(int value) { IncrementTiers({ "classic_games_1", "classic_games_2", "classic_games_3" }, value); }
void GPGS_Achievement::Play_no_hexa_puzzles(int value) { IncrementTiers({ "hexa_games_1", "hexa_games_2", "hexa_games_3" }, value); }
void GPGS_Achievement::Collect_no_daily_reward(int value) { UnlockThenIncrement({ "daily_reward_1", "daily_reward_2", "daily_reward_3" }, value); }
void GPGS_Achievement::Use_no_item_in_customize(int value) { UnlockThenIncrement({ "customise_1", "customise_2", "customise_3" }, value); }
void GPGS_Achievement::Use_no_rescue_in_classic_puzzle(int value) { UnlockThenIncrement({ "classic_rescue_1", "classic_rescue_2", "classic_rescue_3" }, value); }
void GPGS_Achievement::Use_no_rescue_in_hexa_puzzle(int value) { UnlockThenIncrement({ "hexa_rescue_1", "hexa_rescue_2", "hexa_rescue_3" }, value); }

} // namespace tessivo
