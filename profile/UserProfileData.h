#pragma once

#include "online/AttributeField.h"
#include "profile/CoinType.h"
#include "profile/UserProfileStore.h"
#include "profile/XmlToClass.h"

#include <string>
#include <vector>

namespace tessivo {

class CustomiseData_Scriptable;

// The player's saved record, "/UserData.xml" with root <Resources>, one element
// per field in declaration order. Every change op saves the file and then sends
// the changed field to the player's cloud row, both through the record's store.
class UserProfileData {
public:
    // The fields mirrored one by one to the cloud row.
    enum class fieldToUpdateInAWS {
        purchasedCoins = 0, coinsToAdd, freeCoins, spentCoins, theme, block, font, LastUnlockedLevel,
        UserBestScore_Square, UserBestScore_Hexa, BlockChangePower, RotatePower, avatar, BombPower, SpeakPower,
        tile, TotalAdSeen_10, UserNickName, TotalInApps, TotalMultiplayerLost, TotalMultiplayerTied,
        TotalMultiplayerWon, AchivementData, MultiplayerSlotNo, ConsentReceived, ConsentTimeStamp,
        PrivacyPolicyVersion, GDPR_user, ads_personalized_status, ads_personalized_modified,
        ads_personalized_timeStamp, delete_request_timestamp, delete_request_current_timestamp,
        delete_request_status,
    };

    static constexpr const char* XmlRootName = "Resources";
    static constexpr const char* FileName = "UserData"; // + ".xml" in the private data folder
    static constexpr const char* TABLE_UserProfile = "Tessivo_UserProfile";

    int _TotalCoins = 100;
    int _SpentCoins = 0;
    int _FreeCoins = 100;
    int _PurchasedCoins = 0;
    int _RotatePowerCount = 10;
    int _BombPowerCount = 3;
    std::string _LastPlayedTime;
    int _UserBestScore_Hexa = 0;
    int _UserBestScore_Square = 0;
    std::vector<std::string> _EnableTheme;
    std::vector<std::string> _EnableBlock;
    std::vector<std::string> _EnableAvatar;
    std::string _Version;
    std::string _UpdatedDateTime;
    std::string _UserNickName = "NA";
    std::string _UserName = "NA";
    std::string _CompletedAchievementIds = "NA";
    int _TotalAdSeen_10 = 0;
    std::string _PushNotificationId = "NA";
    bool ConsentReceived = false;
    std::string ConsentTimeStamp = "NA";
    std::string PrivacyPolicyVersion = "NA";
    bool GDPR_user = false;
    bool ads_personalized_status = true;
    bool ads_personalized_modified = false;
    std::string ads_personalized_timeStamp = "NA";
    std::string delete_request_timestamp = "NA";
    std::string delete_request_current_timestamp = "NA";
    bool delete_request_status = false;

    // Defaults only, as the file reader starts from.
    UserProfileData();
    // A new profile: the catalogue's default items owned, a "Guest" name, saved at once.
    explicit UserProfileData(bool ObjectCreation);
    UserProfileData(bool ObjectCreation, const CustomiseData_Scriptable& catalogue, UserProfileStore* store = nullptr);

    // Where its changes are saved and sent; none: the plain file-and-cloud store.
    void SetStore(UserProfileStore* store) { m_store = store; }
    UserProfileStore& Store() const { return m_store ? *m_store : UserProfileStore::Fallback(); }

    bool UserProfileDataClassToXml(bool updateTimeStamp);

    void setUserName(const std::string& name);
    void setUserNickName(const std::string& name);
    void AddToEnabledThemes(int id);
    void AddToEnabledBlocks(int id);
    void AddToEnabledAvatars(int id);
    void setTotalCoinsInDatabase(int countsToUpdate, CoinType coinType, bool coinsFromAdmin);
    // Pays for an item with coins in one change: the balance checked, the
    // price taken and the id added to the owned list, saved once and then
    // sent. False, with nothing changed, when the balance is below the price;
    // an item owned already costs nothing.
    bool BuyOwned(std::vector<std::string>& owned, fieldToUpdateInAWS ownedField, int id, int price);
    void UpdateUserBestScore(bool isHexa);
    void SetRotatePowerCountInDatabase(int count);
    void SetBombPowerCountInDatabase(int count);
    void setCompletedAchievementID(const std::string& AchievementIDString, bool fromServer);
    // The entry joins the completed-achievements text in memory only; the caller saves.
    void AppendCompletedAchievementID(const std::string& entry);
    void UpdateFromCoinsToAddData(int coinsToAdd);
    // A server grant this phone has already taken from its cloud row, the new
    // balance written there in the same conditional update: credited and
    // saved, nothing sent.
    void CreditTakenGrant(int coinsToAdd);
    void CheckForVersionUpdate();
    // Counts (coins, powers, ads seen) read below zero become zero and a
    // nickname that breaks the nickname rule is cleaned, each with a log line;
    // true when any changed.
    bool MendLoadedValues();

    // Sends one field's attributes to the player's cloud row; the row key is
    // read when the update leaves.
    void UserProfileDataClassToAWS(fieldToUpdateInAWS ftuia);
    std::vector<AttributeField> AttributesFor(fieldToUpdateInAWS ftuia);

    // Owned ids as the cloud row keeps them: "0,2,5", empty for none.
    static std::string JoinIds(const std::vector<std::string>& ids);
    static std::string FilePath();
    static const std::vector<XmlField<UserProfileData>>& XmlFields();

private:
    void AddOwned(std::vector<std::string>& list, int id, fieldToUpdateInAWS field);

    UserProfileStore* m_store = nullptr;
};

} // namespace tessivo
