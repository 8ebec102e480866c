/*
 * Runs the Facebook login and keeps the player's id, name and picture. Login, or a launch with the
 * player still logged in, leads through GetGrantedPermissionList and GetMeData to OnMeAnswer,
 * which adopts the id, announces the login, stores the id and name, then asks for the photo and
 * the cloud sync. SDK answers pass through Guard, so one that arrives after destruction is
 * dropped. FacebookFriends shares the id, the friends permission and the picture download through
 * callbacks.
 */
#include "services/SdkFacebookManager.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/Settings.h"
#include "online/AWSManager.h"
#include "online/HttpTransport.h"
#include "online/SigV4.h"
#include "platform/pictures/DecodePicture.h"
#include "platform/pictures/PictureShelf.h"
#include "platform/services/OutsideSdks.h"
#include "profile/NickName.h"
#include "profile/UserProfile.h"
#include "profile/UserProfileData.h"
#include "services/FacebookFriends.h"

#include <SDL.h>

namespace tessivo {

namespace {

// A text value of a JSON object, empty when it is missing or not text.
std::string TextOf(const nlohmann::json& object, const char* key)
{
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

// Wraps a callback so that it runs only while this object exists: the weak pointer expires when
// m_alive is destroyed. The generic arguments let one wrapper serve answers of different types. It
// checks existence only, so a callback must itself recheck state such as the login.
template <typename F> auto SdkFacebookManager::Guard(F f)
{
    return [alive = std::weak_ptr<bool>(m_alive), f = std::move(f)](auto&&... args) {
        if (!alive.expired())
            f(std::forward<decltype(args)>(args)...);
    };
}

SdkFacebookManager::SdkFacebookManager(Environment environment) : m_env(std::move(environment))
{
    m_meId = m_env.stored.GetString("FacebookId", defaultId);
    // The callbacks read m_meId and the permission at the moment of the call, so a later login is
    // seen without rebuilding the friends object. They capture this without Guard, which is why
    // the friends object must not outlive its owner.
    m_friends = std::make_unique<FacebookFriends>(FacebookFriends::Environment {
        m_env.sdk, m_env.stored, m_env.online, [this] { return m_meId; }, [this] { return m_friendsPermission; },
        [this](const std::string& id) { return PictureUrl(id); },
        [this](const std::string& url, const std::string& sprite, std::function<void(bool)> done) { DownloadPicture(url, sprite, std::move(done)); },
        m_env.dataFolder, [] {
            const std::time_t now = std::time(nullptr);
            std::tm local {};
            localtime_r(&now, &local);
            return local;
        } });
}

SdkFacebookManager::~SdkFacebookManager() { *m_alive = false; }

void SdkFacebookManager::InitFacebook()
{
    if (m_env.sdk.IsInitialized()) {
        m_env.sdk.ActivateApp();
        return;
    }
    // The answer itself is ignored; InitCallback asks the SDK whether it is initialised.
    m_env.sdk.Initialize(Guard([this](const SdkAnswer&) { InitCallback(); }));
}

void SdkFacebookManager::InitCallback()
{
    if (!m_env.sdk.IsInitialized()) {
        Log::Warning("Failed to initialize the Facebook SDK");
        return;
    }
    m_env.sdk.ActivateApp();
    // A data erasure asked for a logout at the next start.
    if (m_env.stored.GetInt("IsRequiredToLogoutFB") == 1) {
        // Done ahead of the logged-in check below, which would otherwise schedule a reading of the
        // account that is to be left. The request is cleared even when nobody was logged in.
        Logout();
        m_env.stored.SetInt("IsRequiredToLogoutFB", 0);
    }
    // A player who stayed logged in is read again on every launch.
    if (m_env.sdk.IsLoggedIn())
        m_env.after(0.5, Guard([this] { MeHandler(); }));
}

void SdkFacebookManager::OnAppPause(bool paused)
{
    // Nothing reaches the network before the player has consented.
    if (paused || !m_env.started())
        return;
    if (m_env.sdk.IsInitialized()) {
        m_env.sdk.ActivateApp();
        return;
    }
    // This answer only activates the app; the pending logout and the reading of the account belong
    // to InitCallback.
    m_env.sdk.Initialize(Guard([this](const SdkAnswer&) {
        if (m_env.sdk.IsInitialized())
            m_env.sdk.ActivateApp();
    }));
}

// The order matters: the login state is asked for only once the SDK is initialised.
bool SdkFacebookManager::IsUserLoggedIn() const { return m_env.sdk.IsInitialized() && m_env.sdk.IsLoggedIn(); }

void SdkFacebookManager::Login()
{
    if (!m_env.sdk.IsInitialized()) {
        // Too early: the player has to ask again once the network is ready.
        m_env.sdk.Initialize(Guard([this](const SdkAnswer&) {
            if (m_env.sdk.IsInitialized())
                m_env.sdk.ActivateApp();
        }));
        // The caller gets its answer now, as the initialisation started above does not resume the
        // login.
        RaiseLoginResponse(false);
        return;
    }
    m_friendsPermission = false;
    if (m_env.sdk.IsLoggedIn()) {
        GetGrantedPermissionList();
        return;
    }
    // Only the public profile is requested. Whether the login worked is decided by the SDK's
    // state, and the message serves the log alone.
    m_env.sdk.LogIn({ "public_profile" }, Guard([this](const SdkAnswer& answer) {
        if (m_env.sdk.IsLoggedIn()) {
            GetGrantedPermissionList();
            return;
        }
        if (!answer.message.empty())
            Log::Info("social: the login failed (", answer.message, ")");
        RaiseLoginResponse(false);
    }));
}

// Both conditions are tested here because this runs half a second after it was scheduled, and the
// connection or the login may be gone by then.
void SdkFacebookManager::MeHandler()
{
    if (m_env.online() && IsUserLoggedIn())
        GetGrantedPermissionList();
}

void SdkFacebookManager::GetGrantedPermissionList()
{
    if (!m_env.online())
        return;
    // So that a second tap cannot start a second reading meanwhile.
    m_env.blockInput(2);
    if (m_permissionList.empty())
        for (const std::string& name : m_env.sdk.Permissions()) {
            m_permissionList[name] = "granted";
            if (name.find("user_friends") != std::string::npos)
                m_friendsPermission = true;
        }
    GetMeData();
}

void SdkFacebookManager::GetMeData()
{
    if (!m_env.online())
        return;
    m_env.sdk.Graph("/me", "GET", Guard([this](const GraphAnswer& answer) { OnMeAnswer(answer); }));
}

void SdkFacebookManager::OnMeAnswer(const GraphAnswer& answer)
{
    // Any of these leaves the id, name and stored values as they were.
    if (!answer.error.empty() || answer.cancelled || answer.raw.empty()) {
        Log::Info("social: no answer to /me", answer.error.empty() ? "" : " (" + answer.error + ")");
        return;
    }
    // Text that does not parse, a document that is no object, and an id sent as a number all end
    // as an empty id, which is refused below.
    const nlohmann::json me = nlohmann::json::parse(answer.raw, nullptr, false);
    const std::string id = me.is_object() ? TextOf(me, "id") : std::string();
    // Every row never tied to an account carries the default id: taking it would make the sync adopt one of them.
    if (id.empty() || id == defaultId) {
        Log::Warning("social: the answer to /me has no usable id; nothing is kept");
        return;
    }
    // Saved before the overwrite, so a first login leaves the default id here, and the same
    // account again makes both ids equal.
    m_previousId = m_meId;
    m_meId = id;
    // An answer without a name keeps the earlier one.
    if (me.contains("name"))
        m_meName = TextOf(me, "name");
    // Listeners are told while m_meId and m_meName are already new but the stored FacebookId still
    // holds the former value, so they must not rely on the stored one.
    RaiseLoginResponse(m_env.sdk.IsLoggedIn());
    m_env.stored.SetString("FacebookId", m_meId);
    if (UserProfile* profile = UserProfile::Instance())
        profile->_UserProfileData->setUserName(NickName::Clean(m_meName)); // an empty name is not stored
    GetMyPhoto();
    OnFacebookLoggedIn();
}

// The id becomes part of the path, so it is encoded; id 123 gives the host followed by
// /123/picture?type=large.
std::string SdkFacebookManager::PictureUrl(const std::string& id) const
{
    return m_env.graphHost + "/" + SigV4::Encode(id) + "/picture?type=large";
}

// Fetches a picture, decodes it and keeps it under spriteName, then calls done once, with false
// when the request or the decoding fails. The callback uses no member, so it may finish after this
// object is gone; a done that needs the object has to be guarded by its caller, as in GetMyPhoto.
void SdkFacebookManager::DownloadPicture(const std::string& url, const std::string& spriteName, std::function<void(bool)> done)
{
    HttpRequest request;
    request.url = url;
    request.allowPlainHttp = PlainHttpAllowed(request.url);
    request.maxBodyBytes = kMaxPictureBytes;
    request.timeoutMs = 30000;
    m_env.transport.Send(std::move(request), [spriteName, done = std::move(done)](HttpResponse response) {
        // Integer division accepts every 2xx status, so 204 gets through to the decoder while 304
        // is refused.
        if (!response.Completed() || response.status / 100 != 2) {
            Log::Info("social: the picture did not come (", response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error, ")");
            return done(false);
        }
        auto picture = DecodePicture(response.body);
        if (!picture) {
            Log::Warning("social: the picture is not one; the default stays");
            return done(false);
        }
        // Looked up when the answer arrives, not when the request is sent, so no pointer to the
        // shelf is held meanwhile.
        if (PictureShelf* shelf = Locator::Find<PictureShelf>())
            shelf->Keep(spriteName, picture);
        done(true);
    });
}

void SdkFacebookManager::GetMyPhoto()
{
    DownloadPicture(PictureUrl(m_meId), kPhotoSprite, Guard([this](bool ok) {
        if (!ok)
            return;
        // Set only after success, so m_mePhoto does not name a picture that failed to download.
        m_mePhoto = kPhotoSprite;
        // Never over a picture the player chose.
        if (UserProfile* profile = UserProfile::Instance(); profile && profile->playerDisplayImage == profile->defaultPhoto)
            profile->playerDisplayImage = m_mePhoto;
    }));
}

void SdkFacebookManager::OnFacebookLoggedIn()
{
    // Without a cloud identity yet there is no row to tie the account to; the next login tries again.
    AWSManager* cloud = AWSManager::Instance();
    if (!cloud || cloud->UniqueId().empty())
        return;
    // The last step of a login: the id is already stored by now, and without a registered link
    // nothing is synced.
    if (SocialSyncLink* sync = Locator::Find<SocialSyncLink>())
        sync->FacebookSync();
}

// Leaves the account and resets what was learned from it. With nobody logged in it returns early,
// so no response is raised and nothing is cleared. The login response goes out after the clearing,
// so listeners find the permissions already reset.
void SdkFacebookManager::Logout()
{
    if (!IsUserLoggedIn())
        return;
    m_env.sdk.LogOut();
    m_friendsPermission = false;
    m_friends->Clear();
    // GetGrantedPermissionList fills this map only while it is empty, so it has to be emptied for
    // the next account's permissions to be read.
    m_permissionList.clear();
    // The stored id, meId and the name stay: the same account again is no switch.
    RaiseLoginResponse(false);
    m_friends->RaiseRequestList();
}

// Permissions appear by name alone; the state kept beside each is left out.
nlohmann::json SdkFacebookManager::Dump() const
{
    nlohmann::json permissions = nlohmann::json::array();
    for (const auto& [name, state] : m_permissionList)
        permissions.push_back(name);
    return { { "initialized", m_env.sdk.IsInitialized() }, { "loggedIn", IsUserLoggedIn() }, { "meId", m_meId },
             { "previousFacebookId", m_previousId }, { "meName", m_meName }, { "photo", m_mePhoto }, { "permissions", permissions } };
}

} // namespace tessivo
