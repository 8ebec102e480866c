#include "online/DesktopAWSManager.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/Settings.h"

namespace tessivo {

std::string DesktopAWSManager::UniqueId() const { return Locator::Get<Settings>().GetString("UserUniqueId"); }

void DesktopAWSManager::UpdateDataInAWS(const std::string& table, KeySource, std::vector<AttributeField> values,
                                        UpdateExpressionType, Completion)
{
    ++m_dropped;
    Log::Info("cloud not set up: dropped an update of ", values.size(), " attribute(s) for ", table);
}

} // namespace tessivo
