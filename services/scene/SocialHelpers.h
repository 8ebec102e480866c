#pragma once

#include <string>

namespace tessivo::social {

// The coins a first social login pays, as the remote values set them.
std::string LoginReward();
bool Online();
void OpenScreen(const std::string& name);
// What follows either reward popup: the wait for the account's sync, unless it is over.
void AfterRewardPopup();

} // namespace tessivo::social
