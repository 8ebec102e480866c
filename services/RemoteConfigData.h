#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>
#include <string_view>

namespace tessivo {

// The game values that can be tuned remotely. The built-in values come from
// data/config/RemoteConfigData.json; the members' initialisers are what a
// build without that file plays with.
struct RemoteConfigData {
    int fb_login_reward = 100;
    int shopscreen_video_coin_value = 100;
    int purchasefail_video_coin_value = 100;
    int hexamode_unlockscore = 250;
    int classic_rescuecount = 2;
    int classic_rescuecoins = 100;
    int rotategiftbar_count = 5;
    int bombgiftbar_count = 5;
    int giftblock_probability = 30;
    int minimum_score_for_giftblock = 160;
    std::string rotatepower_coin_shopvalue = "video_3,100_3,300_12,500_25,1000_75";
    std::string bombpower_coin_shopvalue = "video_1,100_1,500_7,1000_16,2000_40";
    std::string giftbarreward_lvlcomplt = "coin_100,bombpower_1";
    int leaderboard_watchvideo_coins = 100;
    std::string leaderboard_square_reward = "1_Coin-500,2_Coin-300,3_Coin-100,4_Coin-50";
    std::string leaderboard_hexa_reward = "1_Coin-500,2_Coin-300,3_Coin-100,4_Coin-50";
    int ads_frequency_attempt = 2;
    int remove_ads_CoinValue = 1200;
    int video_ads_expire_time = 60;
    int video_ads_loading_time = 3;
    int nativereview_google_enabled = 0;
    int first_review_score = 500;
    int second_review_lv_no = 70;
    std::string first_review_reward = "coin_50,bombpower_1 ";
    std::string second_review_reward = "coin_100,bombpower_1 ";
    int eap_inappudpate_sessioncount = 5;
    std::string spotad_swipeanimation_speed = "6";
    int spotad_housead_type_gameplay = 0;
    int spotad_housead_landscapebanner_change_speed = 8;
    std::string spotad_housead_type_popup = "0";
    int SpotAd_Download_Start_SessionCount = 3;

    // Values of a JSON object by key over these; unknown keys, and values of
    // the wrong type or outside the field's range, are logged and leave the
    // field as it was. False when the text is not a JSON object.
    bool ReadJson(std::string_view text);
    // One value; a whole number may come as text. False, logged, when it is not taken.
    bool Apply(const std::string& key, const nlohmann::json& value);
    // Every key, in declaration order.
    static const std::vector<std::string>& Keys();
    // All fields, in declaration order, without white space.
    std::string ToJson() const;

    // The built-in values: the data file when it reads, else the initialisers.
    static RemoteConfigData BuiltIn();
};

} // namespace tessivo
