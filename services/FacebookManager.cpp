#include "services/FacebookManager.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"

#include <optional>

namespace tessivo {

namespace {

class DesktopFacebookManager final : public FacebookManager {
public:
    bool IsUserLoggedIn() const override { return false; }
    // As before the network's SDK has started: the player has to try again.
    void Login() override { RaiseLoginResponse(false); }
    void Logout() override {}
    std::string meId() const override { return m_id ? *m_id : Locator::Get<Settings>().Get(setting::FacebookId); }
    void SetMeId(const std::string& id) override { m_id = id; }

private:
    // Set only by SetMeId and held in memory, so it overrides the stored account until the run
    // ends.
    std::optional<std::string> m_id;
};

} // namespace

bool FacebookManager::IsOffered()
{
    const Settings& stored = Locator::Get<Settings>();
    // Both settings count as on only at exactly 1.
    return Locator::Find<FacebookManager>() && stored.Get(setting::IsEnableFacebook) == 1 && stored.Get(setting::UserProfileDataInserted) == 1;
}

FacebookManager& FacebookManager::Fallback()
{
    static DesktopFacebookManager desktop;
    return desktop;
}

} // namespace tessivo
