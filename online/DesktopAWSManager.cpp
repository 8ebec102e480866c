#include "online/DesktopAWSManager.h"

#include "engine/Log.h"
#include "engine/Settings.h"

namespace tessivo {

std::string DesktopAWSManager::UniqueId() const { return Settings::Current().GetString("UserUniqueId"); }

void DesktopAWSManager::UpdateDataInAWS(const std::string& table, KeySource, std::vector<AttributeField> values,
                                        UpdateExpressionType, Completion)
{
    ++m_dropped;
    Log::Info("cloud not set up: dropped an update of ", values.size(), " attribute(s) for ", table);
}

} // namespace tessivo
