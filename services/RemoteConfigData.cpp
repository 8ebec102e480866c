#include "services/RemoteConfigData.h"

#include "core/Log.h"
#include "core/Locator.h"
#include "core/Resources.h"

#include <nlohmann/json.hpp>

#include <variant>

namespace tessivo {

namespace {
using Field = std::variant<int RemoteConfigData::*, std::string RemoteConfigData::*>;

struct Entry {
    const char* key;
    Field field;
};

#define TESSIVO_FIELD(name) Entry { #name, &RemoteConfigData::name }
// Every field once, in the order of the cache file.
const Entry kFields[] = {
    TESSIVO_FIELD(fb_login_reward), TESSIVO_FIELD(shopscreen_video_coin_value), TESSIVO_FIELD(purchasefail_video_coin_value),
    TESSIVO_FIELD(hexamode_unlockscore), TESSIVO_FIELD(classic_rescuecount), TESSIVO_FIELD(classic_rescuecoins),
    TESSIVO_FIELD(rotategiftbar_count), TESSIVO_FIELD(bombgiftbar_count), TESSIVO_FIELD(giftblock_probability),
    TESSIVO_FIELD(minimum_score_for_giftblock), TESSIVO_FIELD(rotatepower_coin_shopvalue),
    TESSIVO_FIELD(bombpower_coin_shopvalue), TESSIVO_FIELD(giftbarreward_lvlcomplt),
    TESSIVO_FIELD(leaderboard_watchvideo_coins), TESSIVO_FIELD(leaderboard_square_reward),
    TESSIVO_FIELD(leaderboard_hexa_reward), TESSIVO_FIELD(ads_frequency_attempt), TESSIVO_FIELD(remove_ads_CoinValue),
    TESSIVO_FIELD(video_ads_expire_time), TESSIVO_FIELD(video_ads_loading_time),
    TESSIVO_FIELD(nativereview_google_enabled), TESSIVO_FIELD(first_review_score), TESSIVO_FIELD(second_review_lv_no),
    TESSIVO_FIELD(first_review_reward), TESSIVO_FIELD(second_review_reward), TESSIVO_FIELD(eap_inappudpate_sessioncount),
    TESSIVO_FIELD(spotad_swipeanimation_speed), TESSIVO_FIELD(spotad_housead_type_gameplay),
    TESSIVO_FIELD(spotad_housead_landscapebanner_change_speed), TESSIVO_FIELD(spotad_housead_type_popup),
    TESSIVO_FIELD(SpotAd_Download_Start_SessionCount),
};
#undef TESSIVO_FIELD

const Entry* Find(const std::string& key)
{
    for (const Entry& e : kFields)
        if (key == e.key)
            return &e;
    return nullptr;
}
} // namespace

void RemoteConfigData::ReadJson(std::string_view text)
{
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        Log::Warning("remote values: not a JSON object; keeping the values in use");
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        const Entry* e = Find(key);
        if (!e) {
            Log::Warning("remote values: unknown key '", key, "' ignored");
            continue;
        }
        if (auto* i = std::get_if<int RemoteConfigData::*>(&e->field)) {
            if (value.is_number_integer())
                this->*(*i) = value.get<int>();
            else
                Log::Warning("remote values: '", key, "' wants a whole number; kept ", this->*(*i));
        } else if (auto* s = std::get_if<std::string RemoteConfigData::*>(&e->field)) {
            if (value.is_string())
                this->*(*s) = value.get<std::string>();
            else
                Log::Warning("remote values: '", key, "' wants a text; kept '", this->*(*s), "'");
        }
    }
}

std::string RemoteConfigData::ToJson() const
{
    // nlohmann's object sorts its keys; the file keeps declaration order.
    std::string out = "{";
    for (const Entry& e : kFields) {
        if (out.size() > 1)
            out += ',';
        out += nlohmann::json(e.key).dump() + ':';
        std::visit([&](auto member) { out += nlohmann::json(this->*member).dump(); }, e.field);
    }
    return out + "}";
}

RemoteConfigData RemoteConfigData::BuiltIn()
{
    RemoteConfigData data;
    if (auto text = Locator::Get<Resources>().LoadText("config/RemoteConfigData"))
        data.ReadJson(*text);
    else
        Log::Warning("remote values: config/RemoteConfigData is missing; playing with the values built into the code");
    return data;
}

} // namespace tessivo
