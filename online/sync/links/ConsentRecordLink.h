#pragma once

#include <string>

namespace tessivo {

// The consent controller's record, with its initial values. Stamps are Unix
// seconds as text, "NULL" while unset.
struct GDPR_Data {
    bool ConsentReceived = false;
    std::string ConsentTimeStamp = "NULL";
    std::string PrivacyPolicyVersion = "NULL";
    bool GDPR_user = false;
    bool ads_personalized_status = true;
    bool ads_personalized_modified = false;
    std::string ads_personalized_timeStamp = "NULL";
    std::string DeleteReqTime = "NULL";
    bool DeleteReqStatus = false;
    std::string DeleteReqCurretTimeStamp = "NULL";
};

// The consent record the full profile row is read from and a merge writes to.
// Until the consent controller exists the sync keeps a record of its own with
// the initial values: what a player who never saw the consent screen has.
class ConsentRecordLink {
public:
    virtual ~ConsentRecordLink() = default;
    virtual GDPR_Data& UserGDPR_Data() = 0;
    // The privacy-policy version the app carries.
    virtual std::string PrivacyPolicyVersion() const { return "1.0.0"; }
};

class HeldConsentRecord : public ConsentRecordLink {
public:
    GDPR_Data& UserGDPR_Data() override { return record; }
    GDPR_Data record;
};

} // namespace tessivo
