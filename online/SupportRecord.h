#pragma once

#include "online/AttributeField.h"

#include <chrono>
#include <string>
#include <vector>

namespace tessivo {

// What a support message carries besides its own fields: the player's account
// as it stands when the message is sent.
struct SupportAccount {
    std::string uniqueId, appVersion, facebookId, model, os;
    std::string platform; // left out of the record when empty
    int coins = 0, freeCoins = 0, purchasedCoins = 0, spentCoins = 0;
    int purchases = 0; // the stored "TotalInApps"
};

// The item of the support table, every attribute a string: keyed by
// "Unique_Id" and "RegisterDate", so two messages of one player in one second
// are one item.
std::vector<AttributeField> SupportRecord(const SupportAccount& account, const std::string& email, const std::string& message,
                                          const std::string& queryType, std::chrono::system_clock::time_point now);
// "yyyy-MM-dd HH:mm:ss" in UTC, on the 24-hour clock.
std::string SupportRegisterDate(std::chrono::system_clock::time_point now);

} // namespace tessivo
