/*
 * Turns a comma-joined reward string into typed rewards, in the order the entries were written.
 * The parser takes one entry at a time, splits it into name and number, and maps the lower-cased
 * name to a kind. An entry that fails at one of these steps is skipped and the rest are still
 * read.
 */
#include "gameplay/screen/GiftRewards.h"

#include "core/Log.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tessivo {

namespace {

std::string_view Trim(std::string_view s)
{
    // The cast matters: std::isspace is undefined for a negative char, which bytes of non-ASCII
    // text can be.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool KindOf(const std::string& name, GameDataType& kind)
{
    if (name == "coin")
        kind = GameDataType::Coin;
    else if (name == "undopower")
        kind = GameDataType::RotatePower;
    else if (name == "bombpower")
        kind = GameDataType::BombPower;
    else
        return false;
    return true;
}

} // namespace

std::vector<GiftReward> ParseGiftRewards(std::string_view text)
{
    std::vector<GiftReward> rewards;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view entry = Trim(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view {} : text.substr(comma + 1);
        if (entry.empty())
            continue;
        // The last underscore divides, so "undo_power_2" gives the name "undo_power", which KindOf
        // refuses, and the number 2.
        const std::size_t cut = entry.rfind('_');
        GiftReward reward;
        const std::string_view number = cut == std::string_view::npos ? std::string_view {} : Trim(entry.substr(cut + 1));
        // from_chars stops at the first character that is no digit, so "coin_5x" reads 5 but
        // leaves end short of the text, and the check below refuses it. "coin_" and a number too
        // big for int come back as errors.
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), reward.value);
        reward.name = std::string(Trim(entry.substr(0, cut == std::string_view::npos ? entry.size() : cut)));
        if (cut == std::string_view::npos || error != std::errc() || end != number.data() + number.size() || reward.value <= 0
            || !KindOf(Lower(reward.name), reward.kind)) {
            Log::Warning("gift reward: entry \"", std::string(entry), "\" is not a known name and a positive number; left out");
            continue;
        }
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

} // namespace tessivo
