/*
 * Signs the player in through the SDK and lets achievement calls through only while m_signedIn is
 * set. Both sign-in paths, silent and asked for, end in Authentication, which sets that flag,
 * tells the listeners and takes over the player's name. Saved-game handling is separate:
 * OnSavedGameOpened acts on an opened slot as CurrentOperation says, and SavedGameText turns the
 * profile into JSON.
 */
#include "services/GPGSManager.h"

#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "platform/services/OutsideSdks.h"
#include "profile/EnUsFormat.h"
#include "profile/NickName.h"
#include "profile/UserProfile.h"
#include "profile/UserProfileData.h"

#include <variant>

namespace tessivo {

namespace {
GPGSManager::Status StatusOf(const SdkAnswer& answer)
{
    switch (answer.outcome) {
    case SdkAnswer::Outcome::Success:
        return GPGSManager::Status::Success;
    case SdkAnswer::Outcome::Cancel:
        return GPGSManager::Status::Canceled;
    case SdkAnswer::Outcome::Error:
        // Error leaves the switch to share the InternalError return with any value outside the
        // enum.
        break;
    }
    return GPGSManager::Status::InternalError;
}
} // namespace

GPGSManager::GPGSManager(Settings& stored, GameServicesSdk& sdk) : m_stored(stored), m_sdk(sdk)
{
    // m_alive has its own member initializer, so it exists before this body runs and the sign-in
    // can capture it.
    if (m_stored.Get(setting::GDPRPopup) == 1)
        OnAutoLogin();
}

GPGSManager::~GPGSManager() { *m_alive = false; }

void GPGSManager::OnAutoLogin()
{
    if (m_sdk.IsAuthenticated())
        return;
    // The flag is true for the silent sign-in; Login passes false. The weak pointer expires with
    // the manager, so an answer after its end is ignored.
    m_sdk.SignIn(true, [this, alive = std::weak_ptr<bool>(m_alive)](const SdkAnswer& answer) {
        if (!alive.expired())
            Authentication(StatusOf(answer));
    });
}

void GPGSManager::Login()
{
    // Only once both consent screens have been answered.
    if (m_stored.Get(setting::GDPRPopup) != 1 || m_stored.Get(setting::PersonalizeOfferAcceptSet) != 1)
        return;
    m_sdk.SignIn(false, [this, alive = std::weak_ptr<bool>(m_alive)](const SdkAnswer& answer) {
        if (!alive.expired())
            Authentication(StatusOf(answer));
    });
}

void GPGSManager::Authentication(Status status)
{
    if (status != Status::Success) {
        // A failed or cancelled answer also ends an earlier sign-in, so achievement calls stop
        // until a later success.
        m_signedIn = false;
        s_loginResponse.Invoke(false);
        return;
    }
    m_signedIn = true;
    m_authenticated = m_sdk.IsAuthenticated();
    // Listeners run before the name is copied below, so one that reads _UserName here still sees
    // the old name.
    s_loginResponse.Invoke(true);
    // Written out with the profile's next save, as any edit of the name is.
    const std::string name = NickName::Clean(m_sdk.PlayerName());
    // A name left empty by the cleaning does not replace the one the profile has.
    if (UserProfile* profile = UserProfile::Instance(); profile && !name.empty())
        profile->_UserProfileData->_UserName = name;
}

void GPGSManager::UnlockAchievement(const std::string& platformId)
{
    if (m_signedIn)
        m_sdk.UnlockAchievement(platformId, {});
}

void GPGSManager::IncrementAchievement(const std::string& platformId, int steps)
{
    if (m_signedIn)
        m_sdk.IncrementAchievement(platformId, steps, {});
}

void GPGSManager::ShowAchievementsList()
{
    if (m_signedIn)
        m_sdk.ShowAchievements({});
}

void GPGSManager::OnSavedGameOpened(const SdkAnswer& status, const SavedGame& game)
{
    SavedGameClient* client = m_sdk.SavedGames();
    UserProfile* profile = UserProfile::Instance();
    if (!status.ok() || !client || !profile)
        return;
    switch (CurrentOperation) {
    case SaveGameOperation::Save:
        client->CommitSavedGame(game, "Updated Game at: " + EnUsFormat::Now(), SavedGameText(*profile->_UserProfileData), {});
        return;
    case SaveGameOperation::Open:
        client->ReadSavedGame(game, {});
        return;
    case SaveGameOperation::Delete:
        return;
    }
}

std::string GPGSManager::SavedGameText(const UserProfileData& record)
{
    nlohmann::json text = nlohmann::json::object();
    for (const auto& field : UserProfileData::XmlFields())
        std::visit([&](auto member) { text[field.name] = record.*member; }, field.member);
    // Names keep every letter; a byte that is not UTF-8 becomes the replacement character rather than failing the save.
    return text.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json GPGSManager::Dump() const { return { { "signedIn", m_signedIn }, { "authenticated", m_authenticated } }; }

} // namespace tessivo
