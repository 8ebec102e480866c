#pragma once

#include "online/AWSManager.h"

namespace tessivo {

// The desktop build has no cloud yet: updates are dropped, and the local save
// already holds every change, so nothing is lost.
class DesktopAWSManager : public AWSManager {
public:
    std::string UniqueId() const override;
    void UpdateDataInAWS(const std::string& table, KeySource keys, std::vector<AttributeField> values,
                         UpdateExpressionType kind, Completion callback) override;

    int DroppedCount() const { return m_dropped; }

private:
    int m_dropped = 0;
};

} // namespace tessivo
