#include "services/FacebookManager.h"

namespace tessivo {

namespace {

class DesktopFacebookManager final : public FacebookManager {
public:
    bool IsUserLoggedIn() const override { return false; }
    // As before the network's SDK has started: the player has to try again.
    void Login() override { RaiseLoginResponse(false); }
    void Logout() override {}
    std::string meId() const override { return {}; }
};

} // namespace

FacebookManager& FacebookManager::Fallback()
{
    static DesktopFacebookManager desktop;
    return desktop;
}

} // namespace tessivo
