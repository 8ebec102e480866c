/*
 * Checks the coin accounting behind UpdateTotalCoin: a movement changes the balance and at most
 * one lifetime total, raises one event with the new balance, and is saved before it is sent. The
 * expected numbers build on a new profile, which has 100 coins, all counted as free, and none
 * spent or purchased. Further tests cover the limits of int and grants that arrive from the cloud.
 */
#include "ProfileFixture.h"

#include "profile/UserProfile.h"

#include <limits>

namespace tessivo {

using CoinLedgerTest = ProfileManagerFixture;

namespace {
// Numbers travel as text with a type beside them, so expected values are built the same way.
AttributeField Num(const char* name, int value) { return { name, std::to_string(value), DataType::Number }; }
} // namespace

TEST_F(CoinLedgerTest, EachMovementMovesTheBalanceOneTotalTheEventAndTheCloudRow)
{
    // Amounts are signed, while totals grow by the size of the amount: spending -30 gives a
    // balance of 70 and a spent total of 30. The admin flag outweighs the kind, so the grant of 50
    // counts as free although it is passed as spentCoins, and it also sets CoinsToAdd to 0. The
    // order within sent matters, because whole vectors are compared.
    const struct {
        const char* name;
        int amount;
        CoinType kind;
        bool admin;
        int balance, free, spent, purchased;
        std::vector<AttributeField> sent;
    } cases[] = {
        { "spend", -30, CoinType::spentCoins, false, 70, 100, 30, 0, { Num("SpentCoins", 30), Num("CoinBalance", 70) } },
        { "earn", 25, CoinType::freeCoins, false, 125, 125, 0, 0, { Num("FreeCoins", 125), Num("CoinBalance", 125) } },
        // Each lifetime total only ever grows: a negative earning still adds its size.
        { "negative earning", -20, CoinType::freeCoins, false, 80, 120, 0, 0, { Num("FreeCoins", 120), Num("CoinBalance", 80) } },
        { "buy", 200, CoinType::purchasedCoins, false, 300, 100, 0, 200, { Num("PurchasedCoins", 200), Num("CoinBalance", 300) } },
        { "admin grant", 50, CoinType::spentCoins, true, 150, 150, 0, 0,
          { Num("FreeCoins", 150), Num("CoinBalance", 150), Num("CoinsToAdd", 0) } },
        { "overspend is the caller's check", -130, CoinType::spentCoins, false, -30, 100, 130, 0,
          { Num("SpentCoins", 130), Num("CoinBalance", -30) } },
        { "unknown kind changes the balance only", 5, static_cast<CoinType>(7), false, 105, 100, 0, 0, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_settings.DeleteAll();
        // Without the old record the next profile starts at 100 coins again and not at the last
        // case's balance.
        std::filesystem::remove(PathOf("UserData.xml"));
        auto profile = StartProfile();
        std::vector<int> events;
        // Declared after events, so it is destroyed before the vector its handler writes to.
        Connection listening(UserProfile::OnGameDataUpdatedEvent, [&](GameDataType type, int value) {
            EXPECT_EQ(type, GameDataType::Coin);
            events.push_back(value);
        });

        profile->UpdateTotalCoin(c.amount, c.kind, c.admin);

        const auto& record = *profile->_UserProfileData;
        EXPECT_EQ(record._TotalCoins, c.balance);
        EXPECT_EQ(record._FreeCoins, c.free);
        EXPECT_EQ(record._SpentCoins, c.spent);
        EXPECT_EQ(record._PurchasedCoins, c.purchased);
        EXPECT_EQ(events, std::vector<int> { c.balance });
        EXPECT_EQ(SavedRecord()._TotalCoins, c.balance);
        // A kind without a total is saved and announced but not sent, so there is no update to
        // look into.
        if (c.sent.empty()) {
            EXPECT_TRUE(m_cloud.updates.empty());
            continue;
        }
        ASSERT_EQ(m_cloud.updates.size(), 1u);
        const auto& update = m_cloud.updates[0];
        EXPECT_EQ(update.table, "Tessivo_UserProfile");
        EXPECT_EQ(update.kind, UpdateExpressionType::SET);
        EXPECT_EQ(update.keys, (std::vector<AttributeField> { { "UniqueId", "player-1", DataType::String } }));
        EXPECT_EQ(update.values, c.sent);
    }
}

TEST_F(CoinLedgerTest, AmountsStopAtTheEndsOfTheIntRange)
{
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    // The balance and the total stop separately. Spending the lowest int from 100 leaves a balance
    // that still fits, but its size is one more than kMax, so the spent total stops at kMax. In
    // the last case both stop: the balance cannot fall below kMin, and kMax - 1 plus 5 is held at
    // kMax.
    const struct {
        const char* name;
        int balance, spent, amount;
        CoinType kind;
        int newBalance, newSpent;
    } cases[] = {
        { "one more coin on the largest balance", kMax, 0, 1, CoinType::freeCoins, kMax, 0 },
        { "spending the lowest int", 100, 0, kMin, CoinType::spentCoins, 100 + kMin, kMax },
        { "spending below the lowest balance", kMin, kMax - 1, -5, CoinType::spentCoins, kMin, kMax },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto profile = StartProfile();
        // Written straight into the record to start at the limits. Both numbers under test are
        // overwritten, so the file of the previous case need not be removed.
        profile->_UserProfileData->_TotalCoins = c.balance;
        profile->_UserProfileData->_SpentCoins = c.spent;
        std::vector<int> events;
        Connection listening(UserProfile::OnGameDataUpdatedEvent, [&](GameDataType, int value) { events.push_back(value); });
        profile->UpdateTotalCoin(c.amount, c.kind, false);
        EXPECT_EQ(SavedRecord()._TotalCoins, c.newBalance);
        EXPECT_EQ(SavedRecord()._SpentCoins, c.newSpent);
        EXPECT_EQ(events, std::vector<int> { c.newBalance });
    }
    auto profile = StartProfile();
    // Power counts follow the same rule: one more on the largest count leaves it unchanged.
    profile->SetPowerCount(GameDataType::BombPower, kMax);
    profile->UpdatePowerCount(GameDataType::BombPower, 1);
    EXPECT_EQ(SavedRecord()._BombPowerCount, kMax);
}

TEST_F(CoinLedgerTest, TheChangeIsOnDiskBeforeItIsSent)
{
    auto profile = StartProfile();
    std::vector<int> coinsOnDiskWhenSent;
    // Reads the file at the moment of sending. If the save came later, the second reading would
    // still be 60 and not 70.
    m_cloud.onSend = [&](const RecordingAWSManager::Update&) { coinsOnDiskWhenSent.push_back(SavedRecord()._TotalCoins); };
    profile->UpdateTotalCoin(-40, CoinType::spentCoins, false);
    profile->UpdateTotalCoin(10, CoinType::freeCoins, false);
    EXPECT_EQ(coinsOnDiskWhenSent, (std::vector<int> { 60, 70 }));
}

TEST_F(CoinLedgerTest, ACloudGrantIsPaidOnceAndNothingElseMoves)
{
    auto profile = StartProfile();
    std::vector<int> events;
    Connection listening(UserProfile::OnGameDataUpdatedEvent, [&](GameDataType, int value) { events.push_back(value); });
    // A grant of zero or less must do nothing: no event and no update.
    for (int grant : { 0, -5 })
        profile->_UserProfileData->UpdateFromCoinsToAddData(grant);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(m_cloud.updates.empty());

    // A grant counts as free coins, so balance and free total both go from 100 to 140.
    profile->_UserProfileData->UpdateFromCoinsToAddData(40);
    EXPECT_EQ(profile->GetTotalCoin(), 140);
    EXPECT_EQ(profile->_UserProfileData->_FreeCoins, 140);
    EXPECT_EQ(events, std::vector<int> { 140 });
    ASSERT_EQ(m_cloud.updates.size(), 1u);
    // The zero goes out in the same update as the new balance, so the row does not keep a grant
    // that has been paid.
    EXPECT_EQ(m_cloud.updates[0].values.back(), Num("CoinsToAdd", 0));
}

} // namespace tessivo
