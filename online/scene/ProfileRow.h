#pragma once

#include "online/AttributeField.h"
#include "online/TableRequests.h"
#include "profile/UserProfileData.h"
#include "services/StoredGDPRController.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessivo {

class AWSManager;
class FacebookManager;
class UserProfile;

// Everything the player's cloud row is read from and a merge writes to.
struct ProfileRowContext {
    UserProfile& profile;
    StoredGDPRController::GDPR_Data& consent;
    FacebookManager& social;
    AWSManager* cloud = nullptr; // the identity; none while the row format is used on its own
    // A row with a hexagonal best score unlocks that board on the home screen
    // (its UpdateLevelNoOnFBSync); none while there is no home screen.
    std::function<void()> hexaSynced;
    std::string privacyPolicyVersion;

    UserProfileData& Record() const;
};

// One attribute of the row in "Tessivo_UserProfile": its cloud type, the full
// record's value and when it carries it, and what a merge does with the row's
// value. The table below is the one list of the row for the whole game.
struct ProfileAttribute {
    enum class Written {
        Always,
        InsertOnly,  // a new row only: the key, and the grant counter a phone-wins update must not reset
        UnlessEmpty,
        Never,       // only per-field updates write it
    };
    enum class Merge {
        Never,       // never read back
        ServerWins,  // copied into the phone when the server wins
        Highest,     // in both directions the higher of both sides
        Union,       // in both directions every id of both sides
        Grant,       // the server's coin grant, taken apart
        AdsChoice,   // the personalised-ads choice: the side with the newer stamp
    };

    const char* name;
    DataType type;
    Written written;
    Merge merge;
    std::function<std::string(const ProfileRowContext&)> value; // the full record's value
    // Puts the row's value into the phone; false when it does not convert (the phone keeps its own).
    std::function<bool(ProfileRowContext&, const TableItem&)> take;
    // The per-field update that carries it, for an attribute merged in both directions.
    std::optional<UserProfileData::fieldToUpdateInAWS> field;
};

namespace ProfileRow {

// In the order of the full record.
const std::vector<ProfileAttribute>& Attributes();

// The full record; with insertRequest the identity comes first and the row's
// grant counter starts at 0, else both are left out.
std::vector<AttributeField> FullRecord(const ProfileRowContext& context, bool insertRequest);

// The row's values as the phone reads them; none when absent or of another form.
std::optional<int> Integer(const TableItem& row, const char* name);
std::optional<std::string> Text(const TableItem& row, const char* name);

struct MergeReport {
    bool phoneChanged = false;
    // Attributes merged in both directions whose row value is behind the phone's.
    std::vector<UserProfileData::fieldToUpdateInAWS> rowBehind;
};

// Best scores and owned ids, in either direction: the phone takes the higher
// score and every id the row owns.
MergeReport MergeBothWays(ProfileRowContext& context, const TableItem& row);

// Server wins: every other attribute the row has goes into the phone, in the
// table's order, with its side effects. Returns the row's grant (0 without one).
// A value that does not convert keeps the phone's, with a log line.
int CopyServerRow(ProfileRowContext& context, const TableItem& row);

} // namespace ProfileRow
} // namespace tessivo
