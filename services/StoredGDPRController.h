#pragma once

#include "core/WallClock.h"
#include "services/GDPRController.h"

#include <optional>
#include <string>
#include <vector>

namespace tessivo {

class Settings;

// The player's consent state for the whole run, kept in the stored settings:
// consent and its time, the accepted policy version, the region class by store
// currency, the personalised-ads choice and the erasure request. Times are Unix
// seconds written as decimal text, "NULL" when unset.
class StoredGDPRController final : public GDPRController {
public:
    struct GDPR_Data {
        bool ConsentReceived = false;
        std::string ConsentTimeStamp = "NULL";
        std::string PrivacyPolicyVersion = "NULL";
        bool GDPR_user = false;
        bool RDP_User = false;
        bool ads_personalized_status = true;
        bool ads_personalized_modified = false;
        std::string ads_personalized_timeStamp = "NULL";
        std::string DeleteReqTime = "NULL";
        bool DeleteReqStatus = false;
        std::string DeleteReqCurretTimeStamp = "NULL";
    };

    // Migrates and loads the stored state; a later one is not the Instance.
    StoredGDPRController(Settings& stored, const WallClock& clock);
    ~StoredGDPRController() override;
    static StoredGDPRController* Instance();

    GDPR_Data UserGDPR_Data;
    std::vector<std::string> lstEuropeCountryCode;
    std::vector<std::string> lstRDPCountry;
    bool isEuropeCountry = false;
    bool isRDPUser = false;
    std::string PrivacyPolicyVersion = "1.0.0";
    std::string GameName = "Tessivo";

    // Asks players who consented under the earlier flow again, once; then reads the record.
    void GetGDPR_Data();
    // Writes the record's stored part in one batch.
    void SetGDPR_Data();
    void AddCountry();
    // By the ISO 4217 code of the store's price currency; exact, case-sensitive.
    void checkCountry(const std::string& CountryName);

    // The stored part of an accept of the consent screen, in one batch, so no
    // kill can leave consent stored without its time.
    void RecordAcceptance(bool personalizeOfferAnswered);

    // A personalised-ads answer: the choice, that the player made it, and when; in the record only.
    void WritePersonalizedChoice(bool on);

    std::string GetCurrentTime() const { return UnixSeconds(m_clock.Now()); }
    std::string GetDataErasureTimestamp() const;
    static std::string UnixSeconds(WallClock::TimePoint time);
    // None for a text that is not a whole number ("NULL" included).
    static std::optional<WallClock::TimePoint> UnixTimeStampToDateTime(const std::string& str_unixTimeStamp);

    // Erasure requests, dated by the maker's server (UTC): the moment is 23:59:00 of the server's date plus 7 days.
    static std::string GetDataErasureTimestampServer(WallClock::TimePoint dateTime);
    static std::string GetCurrentTimestampServer(WallClock::TimePoint dateTime) { return UnixSeconds(dateTime); }
    // The erasure table's "Delete_Time": "yyyy-MM-dd HH:mm:ss", 24-hour.
    static std::string DeleteTimeText(WallClock::TimePoint moment);
    // As the player reads it: "May 8, 2024 11:59 PM UTC"; empty for a text that is not a time stamp.
    static std::string ErasureMomentText(const std::string& unixSeconds);
    // A request the cloud took: stores the moment, the status and the request's server time in one write.
    void SetDeleteReqTime(const std::string& DateAndTime);
    // A cancellation the cloud took: no trace of the request stays, the cancellation's server time is kept.
    void CancelDataDeleteReq(const std::string& cancelTimeStamp);

    std::string GetEncryptedUniqueId(const std::string& UID) override;
    static std::string GetDecryptedUniqueId(const std::string& UID);
    bool AdsPersonalizedStatus() const override { return UserGDPR_Data.ads_personalized_status; }
    // True while an erasure request is stored: its moment lies ahead, or passed during this run (the
    // data goes at the next start, before anything reads it; until then the notice holds play). An
    // unreadable moment is logged and removed.
    bool IsDeleteRequestInProcess() const override;
    // After a wipe: the social network's logout, once it is there.
    static void CheckFacebookLogoutStatus(Settings& stored);

private:
    Settings& m_stored;
    const WallClock& m_clock;
};

} // namespace tessivo
