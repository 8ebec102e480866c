#pragma once

#include "core/Locator.h"
#include "online/AttributeField.h"

#include <functional>
#include <string>
#include <vector>

namespace tessivo {

enum class UpdateExpressionType { SET = 0, ADD = 1 };

// The cloud gateway as the rest of the game sees it. The first gateway made
// provides itself to the locator; a later one does not replace it.
class AWSManager {
public:
    enum class RequestStatus { Success = 1, Exception = 2, Processing = 3 };

    // The row key is asked for only when the request really leaves: a change made
    // before the player has a cloud identity must still go out under that identity.
    using KeySource = std::function<std::vector<AttributeField>(const AWSManager&)>;
    using Completion = std::function<void(bool)>;

    AWSManager();
    virtual ~AWSManager();
    AWSManager(const AWSManager&) = delete;
    AWSManager& operator=(const AWSManager&) = delete;

    // The player's cloud identity ("UserUniqueId"); empty until one has been fetched.
    virtual std::string UniqueId() const = 0;

    // Sets (SET) or adds (ADD) each value attribute on one row of a table.
    // The callback, when given, hears whether the service took the update.
    virtual void UpdateDataInAWS(const std::string& table, KeySource keys, std::vector<AttributeField> values,
                                 UpdateExpressionType kind, Completion callback) = 0;

    static KeySource FixedKeys(std::vector<AttributeField> keys);

    static AWSManager* Instance() { return Locator::Find<AWSManager>(); }
};

} // namespace tessivo
