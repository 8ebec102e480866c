#include "online/AWSManager.h"

#include "core/Locator.h"

namespace tessivo {

AWSManager::AWSManager() { Locator::ProvideFirst<AWSManager>(this); }

AWSManager::~AWSManager() { Locator::Withdraw(this); }

AWSManager::KeySource AWSManager::FixedKeys(std::vector<AttributeField> keys)
{
    return [keys = std::move(keys)](const AWSManager&) { return keys; };
}

} // namespace tessivo
