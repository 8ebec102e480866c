#pragma once

#include "services/FacebookManager.h"
#include "services/ServiceTimer.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tessivo {

class FacebookFriends;
class HttpTransport;
class Settings;
class SocialSdk;
struct GraphAnswer;

// The social network over its SDK, kept for the whole run: start-up after
// consent, the app's activation on every resume, login and logout, the
// player's id, name and photo from the network, and the hand-off to the
// account's cloud sync.
class SdkFacebookManager final : public FacebookManager {
public:
    struct Environment {
        Settings& stored;
        SocialSdk& sdk;
        HttpTransport& transport;
        DelayedCall after;
        std::function<bool()> online;
        std::function<void(float seconds)> blockInput;
        // Whether the player has consented and the outside services started.
        std::function<bool()> started;
        std::string graphHost; // where the pictures come from, without a trailing "/"
        std::string dataFolder; // the friends' request log
    };
    static constexpr const char* kGraphHostKey = "social_graph_host"; // env TESSIVO_SOCIAL_GRAPH_HOST
    static constexpr const char* kPhotoSprite = "SocialPhoto";
    // A picture larger than this is not one the network would send.
    static constexpr std::size_t kMaxPictureBytes = 2u << 20;

    explicit SdkFacebookManager(Environment environment);
    ~SdkFacebookManager() override;
    SdkFacebookManager(const SdkFacebookManager&) = delete;
    SdkFacebookManager& operator=(const SdkFacebookManager&) = delete;

    // The start-up gate's start of the network.
    void InitFacebook();
    // The app's pause or resume.
    void OnAppPause(bool paused);

    bool IsUserLoggedIn() const override;
    void Login() override;
    void Logout() override;
    std::string meId() const override { return m_meId; }
    void SetMeId(const std::string& id) override { m_meId = id; }
    std::string previousFacebookId() const override { return m_previousId; }
    const std::string& meName() const { return m_meName; }
    const std::string& mePhoto() const { return m_mePhoto; }
    bool isUserFriendsPermission() const { return m_friendsPermission; }

    void MeHandler();
    void GetGrantedPermissionList();
    void GetMeData();
    void GetMyPhoto();
    void OnFacebookLoggedIn();

    // The picture address of an id on the network.
    std::string PictureUrl(const std::string& id) const;
    // Downloads a picture into the art library under that sprite name; done
    // says whether it came and decoded (a failure is logged).
    void DownloadPicture(const std::string& url, const std::string& spriteName, std::function<void(bool)> done);
    // The idle friends part.
    FacebookFriends& friends() { return *m_friends; }

    nlohmann::json Dump() const;

private:
    void InitCallback();
    void OnMeAnswer(const GraphAnswer& answer);
    // A callback that does nothing once this manager is gone.
    template <typename F> auto Guard(F f);

    Environment m_env;
    std::string m_meId = defaultId;
    std::string m_previousId = defaultId;
    std::string m_meName;
    std::string m_mePhoto;
    std::map<std::string, std::string> m_permissionList;
    bool m_friendsPermission = false;
    std::unique_ptr<FacebookFriends> m_friends;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tessivo
