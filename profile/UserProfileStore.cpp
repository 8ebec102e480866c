#include "profile/UserProfileStore.h"

#include "core/AppServices.h"
#include "core/Locator.h"
#include "online/AWSManager.h"
#include "profile/UserProfileData.h"
#include "profile/XmlToClass.h"

namespace tessivo {

bool UserProfileStore::Save(const UserProfileData& record)
{
    return XmlToClass::ClassToXml(record, UserProfileData::FileName, Locator::Get<AppServices>().PersistentDataPath());
}

void UserProfileStore::Send(std::vector<AttributeField> values)
{
    auto* cloud = AWSManager::Instance();
    if (!cloud)
        return;
    // The row key is read when the update leaves: the player may get a cloud identity meanwhile.
    cloud->UpdateDataInAWS(
        UserProfileData::TABLE_UserProfile,
        [](const AWSManager& gateway) { return std::vector<AttributeField> { { "UniqueId", gateway.UniqueId(), DataType::String } }; },
        std::move(values), UpdateExpressionType::SET, nullptr);
}

UserProfileStore& UserProfileStore::Fallback()
{
    static UserProfileStore plain;
    return plain;
}

} // namespace tessivo
