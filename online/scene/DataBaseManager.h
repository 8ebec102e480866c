#pragma once

#include "core/Event.h"
#include "core/Handle.h"
#include "core/Locator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "online/AttributeField.h"
#include "online/SupportUpload.h"
#include "online/TableRequests.h"
#include "online/scene/ProfileRow.h"
#include "services/StoredGDPRController.h"
#include "profile/SessionInfo.h"
#include "services/FacebookManager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessivo {

class AWSManager;

// Keeps the player's profile and its row in "Tessivo_UserProfile" in step as a
// whole: whenever the identity becomes known, and at every later session, the
// row is read; a missing row is inserted from the phone's profile, an existing
// one is copied in one direction, the whole phone profile onto the row (phone
// wins) or the row into the phone (server wins). Coins alone choose the
// direction; best scores and owned items are merged both ways. Each sync also
// reads the server constants. A small status overlay shows while a sync runs.
//
// One sync at a time: a trigger during one runs one more after it, and a
// result that arrives for an identity that is no longer current is dropped.
class DataBaseManager final : public Component, public SocialSyncLink, public SupportUpload {
    static inline Event<> s_dataInserted;

public:
    enum class SyncDirection { NotDefined = 0, AWSToLocal = 1, LocalToAWS = 2 };

    static constexpr const char* TABLE_UserProfile = "Tessivo_UserProfile";
    static constexpr const char* TABLE_Constants = "Tessivo_Constants";
    static constexpr const char* TABLE_DynamicSaleConstants = "DynamicSaleDetails";
    static constexpr const char* TABLE_SupportData = "SupportData";
    // A sync none of whose answers came in this long counts as unanswered (the
    // gateway drops requests silently while offline).
    static constexpr double kNoAnswerSeconds = 60;
    static constexpr double kDestroySyncDelay = 10;

    // The first one made; a later one destroys its own object.
    static DataBaseManager* Instance() { return Locator::Find<DataBaseManager>(); }

    // The player's row is known to exist, found or inserted.
    static inline Sink<> OnDataInsertTedInAws { s_dataInserted };

    // Starts a sync, or, while one runs, one more after it.
    void GetUserDataFromAWS();
    // The full record, identity first, as a new row: only while no row has that key.
    void InsertNewUserDataInAWS();
    // The full record as one update of the row (phone wins).
    void UpdateUserProfileData();
    // NotDefined lets the row's coins decide. The row may be absent only for LocalToAWS.
    void SyncGameData(const TableItem* row, SyncDirection sd);
    void SyncGameUserProfileData(const TableItem* row, SyncDirection sd, bool IsLevelSCompared);
    // Closes the social-sync waiting screen when it is on top.
    void removeFBSyncLoading();
    // The status overlay goes, if there is one.
    void DestroySync();
    // The overlay's done state 3 s on, gone 2 s after that.
    void synCompletd();
    std::vector<AttributeField> GetUserDataAttributesForLaunch(bool insertRequest);

    // Server constants, a page at a time.
    void FillConstantsData(const std::vector<TableItem>& rows);
    void FillDynamicSaleConstantData(const std::vector<TableItem>& rows);
    // Opens "UpdateAvailablePopup" over the home screen when the version is newer than the app's.
    static void CheckForGameUpdate(const std::optional<std::string>& retrievedVersion);

    void DataBaseManager_OnAWSUniqueIdFatched(bool success);
    void DataBaseManager_OnSessionChangedEvent(const SessionInfo& info);

    // The social account's sync, once the network has told the account: a
    // first link on this phone, the same account again, or another account.
    // A first link of an account without a row pays the login reward; an
    // account with a row takes this phone over to it.
    enum class SocialCase { None, FirstLink, OtherAccount, SameAccount };
    static constexpr const char* kFacebookIdIndex = "FacebookId-index";
    static constexpr double kSocialOverlaySeconds = 120;
    void FacebookSync() override;
    // Everything local replaced by a fresh profile; with the account's row, then synced from it.
    void ResetSyncData(const TableItem* row);
    void FacebookLoginPopUp() override;
    bool SyncWaitOver() const override { return removedFBSyncLoading; }
    SocialCase FacebookSyncCase() const { return m_socialCase; }
    static const char* SocialCaseName(SocialCase socialCase);
    const std::string& FacebookSyncStep() const { return m_socialStep; }

    GameObject* FacebookSyncGameObjet() const { return m_overlay.Get(); }
    bool removedFBSyncLoading = false;
    bool IsSyncing() const { return m_running; }
    // How the last sync ended ("none" before the first).
    const std::string& LastOutcome() const { return m_outcome; }

    // The support form's message, with a snapshot of the account, as a new
    // item of the support table. done hears once: true when the table stored
    // it; false when it refused, when the gateway is not started or offline,
    // or when no answer came in kSupportNoAnswerSeconds.
    void SendSupportDataToAWS(const std::string& email, const std::string& message, const std::string& queryType,
                              SendDone done) override;
    static constexpr double kSupportNoAnswerSeconds = 20;

    // The maker's support page: e-mail, topic and comment joined into one
    // comment, sent as a web form with the app's and the device's details.
    // Nothing in the game calls it; the answer is not read.
    void SubmitUserQuery(const std::string& email, const std::string& queryType, const std::string& comment);
    void SendComment(const std::string& Comment, int PurchaseStatus);
    static constexpr const char* kSupportServerKey = "support_server"; // env TESSIVO_SUPPORT_SERVER
    static constexpr const char* kSupportServerDefault = "https://support.tessivo.example";
    static constexpr const char* kSupportPagePath = "/lvgames/support/lvproducts/userreview.php";
    static constexpr long kSupportPageTimeoutMs = 20000;
    static constexpr std::size_t kSupportAnswerBytes = 64u << 10;

    // The share banners, one more at each run once the constants allow it
    // (nothing in the game sets isNativeShareBannerConstantFetched): each
    // arrived banner moves the stored counter on; the picture is not kept.
    void GetConstantVariableForNativeShareBanner();
    void DownLoadNativeShareBanners();
    void AfterDownloadNativeShareBanner(int status, const std::optional<std::string>& data, const std::string& fileName);
    bool isNativeShareBannerConstantFetched = false;
    static constexpr const char* kShareBannerBucketKey = "share_banner_bucket"; // env TESSIVO_SHARE_BANNER_BUCKET
    static constexpr const char* kShareBannerBucketDefault = "tessivo-sharebanners";

    // The blocking wait overlay: a full-screen veil that takes every tap while
    // the game waits for the server, with the input gate closed (taps, the back
    // key and turning the screen) and InputController::isLoading up. With
    // ShouldCallDisableLoading it hides itself after delay seconds; otherwise
    // it stays until DisableCommonSync, however long that takes. Each show
    // cancels a pending auto-hide, so at most one is ever pending.
    void EnableCommonSync(bool ShouldCallDisableLoading, float delay);
    // The same, drawn over every screen, the loading screen and ad cards included.
    void EnableCommonSyncWithLayer(bool ShouldCallDisableLoading, float delay);
    // Hides it and reopens input (the argument changes nothing).
    void DisableCommonSync(bool DisableForcefully = false);
    // The auto-hide: delay seconds of real time, then DisableCommonSync.
    void DisableCommonSycWithDelay(float delay);
    // The overlay object to show; without one the first show makes it from its
    // template under the UI canvas.
    void SetCommonSync(GameObject* overlay);
    GameObject* CommonSync() const { return m_commonSync.Get(); }
    bool CommonSyncShown() const { return m_commonSyncShown; }
    static constexpr const char* kCommonSyncRoutine = "DisableCommonSycWithDelay";
    // The engine has one sorting order; the "UI layer" of the overlay is the band above every screen's order.
    static constexpr int kUiLayerSortingOrder = 1000 + 5;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    ProfileRowContext Context();
    // Stores the consent record a merge wrote to.
    void KeepConsent();
    // The answer belongs to the running sync and its identity; an answer for a
    // changed identity ends that sync.
    bool Current(std::uint64_t generation);
    void Query(std::uint64_t generation, bool afterConflict);
    void ScanConstants();
    void OnProfilePage(std::uint64_t generation, bool afterConflict, std::optional<std::vector<TableItem>> page, bool completed);
    void Found(const TableItem& row);
    void PhoneWins(const TableItem* row);
    void ServerWins(const TableItem& row);
    void TakeGrant(const TableItem& row, int amount);
    void Completion();
    void RowKnown();
    void ShowOverlay();
    void Finish(const std::string& outcome);
    void OnFacebookRows(SocialCase socialCase, const TableItem* row);
    void PayLoginReward();
    // The phone's full record onto its current row, tied to the account it had.
    void KeepOutgoingAccount(const std::string& previousAccount);
    nlohmann::json Dump() const;
    void ShowCommonSync(bool ShouldCallDisableLoading, float delay, bool onUiLayer);
    nlohmann::json DumpCommonSync() const;

    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
    std::uint64_t m_commonSyncDumpId = 0;
    Ref<GameObject> m_overlay;
    Ref<GameObject> m_commonSync;
    bool m_commonSyncShown = false;
    int m_supportSends = 0;
    // The record while no consent controller exists: a player who never saw the consent screen.
    StoredGDPRController::GDPR_Data m_ownConsent;
    static constexpr const char* kPrivacyPolicyVersion = "1.0.0";

    bool m_running = false;
    bool m_again = false;
    // The direction of the running sync, and of the one asked for after it: a
    // re-read after a grant's take went astray trusts the row, as the phone's
    // coins were copied from it a moment ago.
    SyncDirection m_direction = SyncDirection::NotDefined;
    SyncDirection m_againDirection = SyncDirection::NotDefined;
    std::uint64_t m_generation = 0;
    std::string m_identity; // the row the running sync reads
    std::vector<TableItem> m_rows;
    std::string m_outcome = "none";
    SocialCase m_socialCase = SocialCase::None;
    std::string m_socialStep = "none";
    std::string m_socialBusy; // the account whose lookup or handed-over sync runs
    std::uint64_t m_socialGeneration = 0;
};

} // namespace tessivo
