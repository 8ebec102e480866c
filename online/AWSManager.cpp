#include "online/AWSManager.h"

namespace tessivo {

namespace {
AWSManager* g_instance = nullptr;
}

AWSManager::AWSManager()
{
    if (!g_instance)
        g_instance = this;
}

AWSManager::~AWSManager()
{
    if (g_instance == this)
        g_instance = nullptr;
}

AWSManager* AWSManager::Instance() { return g_instance; }

AWSManager::KeySource AWSManager::FixedKeys(std::vector<AttributeField> keys)
{
    return [keys = std::move(keys)](const AWSManager&) { return keys; };
}

} // namespace tessivo
