/*
 * Translates between JSON and the fields of RemoteConfigData through one table that pairs each key
 * with a member pointer and, for whole numbers, a range. ReadJson passes every pair of an object
 * to Apply, which finds the key, converts and checks the value, and writes the field only once
 * everything fits. BuiltIn reads the bundled resource over the initialisers. Keys and ToJson walk
 * the same table, so a member without an entry there is neither read nor written.
 */
#include "services/RemoteConfigData.h"

#include "core/Log.h"
#include "core/Locator.h"
#include "core/Resources.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <variant>

namespace tessivo {

namespace {
using Field = std::variant<int RemoteConfigData::*, std::string RemoteConfigData::*>;

// The alternative held by the variant decides how Apply treats a value: a number with a range
// check, or plain text for which the limits are not looked at.
struct Entry {
    const char* key;
    Field field;
    // Whole-number fields only: the values that make sense.
    long long least = 0;
    // No limit may go beyond 32 bits, because Apply narrows an accepted value to int without
    // another check.
    long long most = std::numeric_limits<std::int32_t>::max();
};

constexpr long long kAny = std::numeric_limits<std::int32_t>::max();

// The key is the member's own name, so the two cannot drift apart, but renaming a member also
// renames its key in the cache and towards the service. Without extra arguments __VA_OPT__ drops
// the comma and the default range applies.
#define TESSIVO_FIELD(name, ...) Entry { #name, &RemoteConfigData::name __VA_OPT__(, ) __VA_ARGS__ }
// Every field once, in the order of the cache file; counts and prices are not
// negative, bar counts and the icon interval at least 1.
const Entry kFields[] = {
    TESSIVO_FIELD(fb_login_reward), TESSIVO_FIELD(shopscreen_video_coin_value), TESSIVO_FIELD(purchasefail_video_coin_value),
    TESSIVO_FIELD(hexamode_unlockscore), TESSIVO_FIELD(classic_rescuecount), TESSIVO_FIELD(classic_rescuecoins),
    TESSIVO_FIELD(rotategiftbar_count, 1, kAny), TESSIVO_FIELD(bombgiftbar_count, 1, kAny),
    TESSIVO_FIELD(giftblock_probability, 0, 100), TESSIVO_FIELD(minimum_score_for_giftblock),
    TESSIVO_FIELD(rotatepower_coin_shopvalue), TESSIVO_FIELD(bombpower_coin_shopvalue), TESSIVO_FIELD(giftbarreward_lvlcomplt),
    TESSIVO_FIELD(leaderboard_watchvideo_coins), TESSIVO_FIELD(leaderboard_square_reward),
    TESSIVO_FIELD(leaderboard_hexa_reward), TESSIVO_FIELD(ads_frequency_attempt), TESSIVO_FIELD(remove_ads_CoinValue),
    TESSIVO_FIELD(video_ads_expire_time), TESSIVO_FIELD(video_ads_loading_time),
    TESSIVO_FIELD(nativereview_google_enabled, 0, 1), TESSIVO_FIELD(first_review_score), TESSIVO_FIELD(second_review_lv_no),
    TESSIVO_FIELD(first_review_reward), TESSIVO_FIELD(second_review_reward), TESSIVO_FIELD(eap_inappudpate_sessioncount),
    TESSIVO_FIELD(spotad_swipeanimation_speed), TESSIVO_FIELD(spotad_housead_type_gameplay),
    TESSIVO_FIELD(spotad_housead_landscapebanner_change_speed, 1, kAny), TESSIVO_FIELD(spotad_housead_type_popup),
    TESSIVO_FIELD(SpotAd_Download_Start_SessionCount),
};
#undef TESSIVO_FIELD

// The match is exact, including case. The result points into the constant table, so it stays
// valid; null means an unknown key.
const Entry* Find(const std::string& key)
{
    for (const Entry& e : kFields)
        if (key == e.key)
            return &e;
    return nullptr;
}
} // namespace

bool RemoteConfigData::ReadJson(std::string_view text)
{
    // With exceptions turned off, malformed text gives a discarded value, which fails the object
    // check below like an array or a bare number does.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        Log::Warning("remote values: not a JSON object; keeping the values in use");
        return false;
    }
    // Entries stand alone: with fb_login_reward "abc" and classic_rescuecount 3, the first keeps
    // its value, the second becomes 3, and the result is still true.
    for (const auto& [key, value] : doc.items())
        Apply(key, value);
    return true;
}

bool RemoteConfigData::Apply(const std::string& key, const nlohmann::json& value)
{
    const Entry* e = Find(key);
    if (!e) {
        Log::Warning("remote values: unknown key '", key, "' ignored");
        return false;
    }
    if (auto* i = std::get_if<int RemoteConfigData::*>(&e->field)) {
        std::optional<long long> number;
        // An unsigned value too large for long long could turn negative when converted, so
        // anything above kAny becomes 2147483648, one past the largest limit, and is refused
        // below. A fraction such as 3.0 is not an integer type here and leaves number empty.
        if (value.is_number_integer())
            number = value.is_number_unsigned() && value.get<unsigned long long>() > kAny ? kAny + 1LL : value.get<long long>();
        else if (value.is_string()) {
            // The service hands every value over as text.
            const std::string& text = value.get_ref<const std::string&>();
            long long parsed = 0;
            // from_chars stops at the first character that does not belong, so the end is compared
            // too: "250" gives 250, while "12abc" parses 12 but is refused. A leading space or
            // plus sign and an overflow are errors.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
            if (!text.empty() && ec == std::errc() && end == text.data() + text.size())
                number = parsed;
        }
        if (!number) {
            Log::Warning("remote values: '", key, "' wants a whole number, got ", value.dump(), "; kept ", this->*(*i));
            return false;
        }
        // Both limits are allowed values: giftblock_probability takes 100 and refuses 101.
        if (*number < e->least || *number > e->most) {
            Log::Warning("remote values: '", key, "' = ", *number, " is outside ", e->least, "..", e->most, "; kept ", this->*(*i));
            return false;
        }
        this->*(*i) = static_cast<int>(*number);
        return true;
    }
    // The variant has just two alternatives and the int one returned above, so this pointer is not
    // null.
    auto* s = std::get_if<std::string RemoteConfigData::*>(&e->field);
    if (!value.is_string()) {
        Log::Warning("remote values: '", key, "' wants a text, got ", value.dump(), "; kept '", this->*(*s), "'");
        return false;
    }
    this->*(*s) = value.get<std::string>();
    return true;
}

const std::vector<std::string>& RemoteConfigData::Keys()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (const Entry& e : kFields)
            all.push_back(e.key);
        return all;
    }();
    return keys;
}

std::string RemoteConfigData::ToJson() const
{
    // nlohmann's object sorts its keys; the file keeps declaration order.
    std::string out = "{";
    for (const Entry& e : kFields) {
        // Anything longer than the opening brace means a field has been written, so a comma is
        // due.
        if (out.size() > 1)
            out += ',';
        out += nlohmann::json(e.key).dump() + ':';
        // One generic lambda serves both member types; dump writes 100 bare and quotes and escapes
        // a text.
        std::visit([&](auto member) { out += nlohmann::json(this->*member).dump(); }, e.field);
    }
    return out + "}";
}

RemoteConfigData RemoteConfigData::BuiltIn()
{
    RemoteConfigData data;
    // Keys the resource lacks, or whose values are refused, keep their initialisers, and so do all
    // fields when its text is not an object.
    if (auto text = Locator::Get<Resources>().LoadText("config/RemoteConfigData"))
        data.ReadJson(*text);
    else
        Log::Warning("remote values: config/RemoteConfigData is missing; playing with the values built into the code");
    return data;
}

} // namespace tessivo
