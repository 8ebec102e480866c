#pragma once

#include "online/AWSManager.h"

#include <functional>
#include <vector>

namespace tessivo {

// Test gateway: records every update as it is sent. With holdUpdates set it
// keeps them back, as the real gateway does while it fetches an identity,
// until SendHeld().
class RecordingAWSManager : public AWSManager {
public:
    struct Update {
        std::string table;
        std::vector<AttributeField> keys;
        std::vector<AttributeField> values;
        UpdateExpressionType kind = UpdateExpressionType::SET;
    };

    std::string UniqueId() const override { return uniqueId; }
    void UpdateDataInAWS(const std::string& table, KeySource keys, std::vector<AttributeField> values,
                         UpdateExpressionType kind, Completion callback) override;

    void SendHeld();

    std::string uniqueId = "player-1";
    bool holdUpdates = false;
    bool succeed = true;
    std::vector<Update> updates;
    std::function<void(const Update&)> onSend; // sees the world at the moment of sending

private:
    struct Held {
        std::string table;
        KeySource keys;
        std::vector<AttributeField> values;
        UpdateExpressionType kind;
        Completion callback;
    };
    void Send(Held held);
    std::vector<Held> m_held;
};

} // namespace tessivo
