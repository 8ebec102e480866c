#include "core/Locator.h"
#include "core/Log.h"
#include "core/LogCapture.h"
#include "core/Settings.h"
#include "online/DesktopAWSManager.h"
#include "online/RecordingAWSManager.h"

#include <gtest/gtest.h>

namespace tessivo {

TEST(AWSManagerTest, TheFirstGatewayIsTheInstanceUntilItIsGone)
{
    EXPECT_EQ(AWSManager::Instance(), nullptr);
    auto first = std::make_unique<RecordingAWSManager>();
    {
        DesktopAWSManager later;
        EXPECT_EQ(AWSManager::Instance(), first.get());
    }
    EXPECT_EQ(AWSManager::Instance(), first.get());
    first.reset();
    EXPECT_EQ(AWSManager::Instance(), nullptr);
}

TEST(AWSManagerTest, TheDesktopGatewaySaysItIsNotSetUpAndDropsTheUpdate)
{
    Settings settings;
    Locator::Scope provided;
    provided.Provide<Settings>(settings);
    settings.SetString("UserUniqueId", "stored-id");
    DesktopAWSManager desktop;
    EXPECT_EQ(desktop.UniqueId(), "stored-id");

    bool keysAsked = false, called = false;
    LogCapture log;
    desktop.UpdateDataInAWS(
        "Tessivo_UserProfile", [&](const AWSManager&) { keysAsked = true; return std::vector<AttributeField> {}; },
        { { "CoinBalance", "5", DataType::Number } }, UpdateExpressionType::SET, [&](bool) { called = true; });
    EXPECT_TRUE(log.Contains("cloud not set up"));
    EXPECT_FALSE(keysAsked);
    EXPECT_FALSE(called);
    EXPECT_EQ(desktop.DroppedCount(), 1);
}

TEST(AWSManagerTest, TheRecordingGatewayAsksForTheKeysWhenItSends)
{
    RecordingAWSManager cloud;
    cloud.holdUpdates = true;
    cloud.uniqueId = "";
    std::vector<bool> results;
    cloud.UpdateDataInAWS(
        "T", [](const AWSManager& gateway) { return std::vector<AttributeField> { { "UniqueId", gateway.UniqueId(), DataType::String } }; },
        { { "A", "1", DataType::Number } }, UpdateExpressionType::ADD, [&](bool ok) { results.push_back(ok); });
    cloud.UpdateDataInAWS("T", AWSManager::FixedKeys({ { "SlotNo", "3", DataType::Number } }), {}, UpdateExpressionType::SET, nullptr);
    EXPECT_TRUE(cloud.updates.empty());

    cloud.uniqueId = "late-id";
    cloud.succeed = false;
    cloud.SendHeld();
    ASSERT_EQ(cloud.updates.size(), 2u);
    EXPECT_EQ(cloud.updates[0].keys[0].fieldValue, "late-id");
    EXPECT_EQ(cloud.updates[0].kind, UpdateExpressionType::ADD);
    EXPECT_EQ(cloud.updates[1].keys[0].fieldKey, "SlotNo");
    EXPECT_EQ(results, std::vector<bool> { false });
}

} // namespace tessivo
