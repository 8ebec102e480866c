/*
 * Checks the request bodies built for DynamoDB queries, scans, updates and inserts, without
 * sending any of them. A builder hands back a Built: an empty error means the input was accepted,
 * and body is then the JSON to compare. Expressions hold attribute names and placeholders, while
 * the values travel apart, each under its type letter. Since names do become part of the
 * expression text, the later tests pass names that could alter it and expect an error.
 */
#include "online/TableRequests.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

using nlohmann::json;
using TableRequests::Built;

TEST(TableRequestsTest, ConditionsBecomeOneExpressionWithTypedPlaceholders)
{
    // One list of conditions with the expression and the placeholder map it must give. Conditions
    // are joined with AND in the order given, so the order in a row matters.
    struct Case {
        std::vector<QueryConditions> conditions;
        std::string expression;
        // Numbers stay text under their type letter, so slot 7 is "N" with the string "7". The
        // double braces in the rows matter: nlohmann reads a list of string-first pairs as an
        // object, and with one pair of braces fewer { "S", "x" } would be a two-element array.
        json values;
    };
    const Case cases[] = {
        { { { "UniqueId", "us-west-2:abc", DataType::String, conditionExpression::Equals } }, "UniqueId = :UniqueId",
          { { ":UniqueId", { { "S", "us-west-2:abc" } } } } },
        { { { "SlotNo", "7", DataType::Number, conditionExpression::Equals }, { "StartTime", "2024-01-01", DataType::String, conditionExpression::Equals } },
          "SlotNo = :SlotNo AND StartTime = :StartTime",
          { { ":SlotNo", { { "N", "7" } } }, { ":StartTime", { { "S", "2024-01-01" } } } } },
        { { { "A", "1", DataType::Number, conditionExpression::NotEquals }, { "B", "2", DataType::Number, conditionExpression::GreaterThen },
            { "C", "3", DataType::Number, conditionExpression::GreaterThenOrEquals }, { "D", "4", DataType::Number, conditionExpression::LessThen },
            { "E", "5", DataType::Number, conditionExpression::LessThenOrEquals } },
          "A <> :A AND B > :B AND C >= :C AND D < :D AND E <= :E",
          { { ":A", { { "N", "1" } } }, { ":B", { { "N", "2" } } }, { ":C", { { "N", "3" } } }, { ":D", { { "N", "4" } } }, { ":E", { { "N", "5" } } } } },
        // A value is never part of the expression, whatever it holds.
        { { { "Name", "x = :x OR 1=1", DataType::String, conditionExpression::Equals } }, "Name = :Name",
          { { ":Name", { { "S", "x = :x OR 1=1" } } } } },
    };
    for (const auto& c : cases) {
        const Built query = TableRequests::Query("T", c.conditions, std::nullopt, std::nullopt, true, -1, std::nullopt);
        // Stops here on an error, because the const body is read with operator[] next, which must
        // not be given a key that is absent.
        ASSERT_TRUE(query.error.empty()) << query.error;
        EXPECT_EQ(query.body["KeyConditionExpression"], c.expression);
        EXPECT_EQ(query.body["ExpressionAttributeValues"], c.values);
        // The same conditions must give the same text in a scan, only under another member name.
        const Built scan = TableRequests::Scan("T", c.conditions, std::nullopt);
        EXPECT_EQ(scan.body["FilterExpression"], c.expression);
    }
}

TEST(TableRequestsTest, QueryOptionsAppearOnlyWhenGiven)
{
    const std::vector<QueryConditions> key { { "UniqueId", "id", DataType::String, conditionExpression::Equals } };
    // Limit -1 stands for no limit, as nullopt does for the other options.
    const Built bare = TableRequests::Query("T", key, std::nullopt, std::nullopt, true, -1, std::nullopt);
    for (const char* member : { "IndexName", "ProjectionExpression", "Select", "Limit", "ExclusiveStartKey" })
        EXPECT_FALSE(bare.body.contains(member)) << member;
    // The direction is the exception: it is written even when nothing but the default order is
    // wanted.
    EXPECT_EQ(bare.body["ScanIndexForward"], true);

    const json start = { { "UniqueId", { { "S", "id" } } } };
    const Built full = TableRequests::Query("T", key, "UserName, UserAvtarId", "SlotNo-StartTime-index", false, 100, start);
    EXPECT_EQ(full.body["IndexName"], "SlotNo-StartTime-index");
    EXPECT_EQ(full.body["ProjectionExpression"], "UserName, UserAvtarId");
    // No argument asks for Select by name. It must appear in this request, which names its
    // attributes, and stay out of the bare one.
    EXPECT_EQ(full.body["Select"], "SPECIFIC_ATTRIBUTES");
    EXPECT_EQ(full.body["Limit"], 100);
    EXPECT_EQ(full.body["ScanIndexForward"], false);
    EXPECT_EQ(full.body["ExclusiveStartKey"], start);

    // A scan may go without conditions and then has no filter at all, whereas a query without
    // conditions is refused further down.
    EXPECT_FALSE(TableRequests::Scan("T", std::nullopt, std::nullopt).body.contains("FilterExpression"));
}

TEST(TableRequestsTest, UpdateExpressionsAndTypedValues)
{
    const std::vector<AttributeField> key { { "UniqueId", "id", DataType::String } };
    struct Case {
        // The kind decides the form of each pair: SET writes "name = :name" and ADD writes "name
        // :name" with no equals sign. Several pairs are joined by a comma without a space.
        UpdateExpressionType kind;
        std::vector<AttributeField> values;
        std::string expression;
        // Booleans become real JSON booleans whatever the case of their text: "True" gives true
        // and "fALSE" gives false. The number "0" beside them stays a string.
        json placeholders;
    };
    const Case cases[] = {
        { UpdateExpressionType::SET, { { "UserName", "Ann", DataType::String } }, "SET UserName = :UserName", { { ":UserName", { { "S", "Ann" } } } } },
        { UpdateExpressionType::SET, { { "a", "True", DataType::Boolean }, { "b", "0", DataType::Number }, { "c", "fALSE", DataType::Boolean } },
          "SET a = :a,b = :b,c = :c", { { ":a", { { "BOOL", true } } }, { ":b", { { "N", "0" } } }, { ":c", { { "BOOL", false } } } } },
        { UpdateExpressionType::ADD, { { "UserCount", "1", DataType::Number } }, "ADD UserCount :UserCount", { { ":UserCount", { { "N", "1" } } } } },
    };
    for (const auto& c : cases) {
        const Built update = TableRequests::Update("T", key, c.values, c.kind);
        ASSERT_TRUE(update.error.empty());
        EXPECT_EQ(update.body["UpdateExpression"], c.expression);
        EXPECT_EQ(update.body["ExpressionAttributeValues"], c.placeholders);
        // The key goes in its own member and takes no part in the update expression or its
        // placeholders.
        EXPECT_EQ(update.body["Key"], json({ { "UniqueId", { { "S", "id" } } } }));
    }
    // An insert has no expression for its fields, so the typed values sit directly under their
    // attribute names, without a colon.
    EXPECT_EQ(TableRequests::Insert("T", { { "UniqueId", "id", DataType::String }, { "Coins", "5", DataType::Number } }).body["Item"],
              json({ { "UniqueId", { { "S", "id" } } }, { "Coins", { { "N", "5" } } } }));
}

TEST(TableRequestsTest, WriteConditionsCheckTheirNamesAndKeepTheirValuesApart)
{
    const std::vector<AttributeField> key { { "UniqueId", "id", DataType::String } };
    // The update sets CoinsToAdd to 0 only if it still holds 50, so one attribute needs two values
    // in one request. The prefix if_ keeps them apart: :CoinsToAdd is 0 and :if_CoinsToAdd is 50.
    // With a shared placeholder one value would replace the other.
    WriteCondition grant;
    grant.compare = { { "CoinsToAdd", "50", DataType::Number, conditionExpression::Equals } };
    const Built take = TableRequests::Update("T", key, { { "CoinsToAdd", "0", DataType::Number } }, UpdateExpressionType::SET, grant, true);
    ASSERT_TRUE(take.error.empty()) << take.error;
    EXPECT_EQ(take.body["ConditionExpression"], "CoinsToAdd = :if_CoinsToAdd");
    EXPECT_EQ(take.body["ExpressionAttributeValues"], json({ { ":CoinsToAdd", { { "N", "0" } } }, { ":if_CoinsToAdd", { { "N", "50" } } } }));
    // Comes from the last argument, true in this call; the call below leaves it out and must not
    // ask for values back.
    EXPECT_EQ(take.body["ReturnValues"], "UPDATED_NEW");
    EXPECT_FALSE(TableRequests::Update("T", key, { { "A", "1", DataType::Number } }, UpdateExpressionType::SET).body.contains("ReturnValues"));

    WriteCondition fresh;
    fresh.absent = { "UniqueId" };
    const Built insert = TableRequests::Insert("T", key, fresh);
    EXPECT_EQ(insert.body["ConditionExpression"], "attribute_not_exists(UniqueId)");
    EXPECT_FALSE(insert.body.contains("ExpressionAttributeValues")); // the service refuses an empty one

    // Both lists of a condition put names into the expression, so each bad name is tried in absent
    // and then in compare.
    for (const std::string bad : { "a b", "x OR y", "" }) {
        WriteCondition odd;
        odd.absent = { bad };
        EXPECT_FALSE(TableRequests::Insert("T", key, odd).error.empty()) << bad;
        // Emptied first, so that the next error can't come from the name left in absent.
        odd = {};
        odd.compare = { { bad, "1", DataType::Number, conditionExpression::Equals } };
        EXPECT_FALSE(TableRequests::Update("T", key, { { "A", "1", DataType::Number } }, UpdateExpressionType::SET, odd).error.empty()) << bad;
    }
    // A value placeholder the condition would reuse is refused, not overwritten.
    EXPECT_FALSE(TableRequests::Update("T", key, { { "if_A", "1", DataType::Number } }, UpdateExpressionType::SET,
                                       { { { "A", "2", DataType::Number, conditionExpression::Equals } }, {} })
                     .error.empty());
}

TEST(TableRequestsTest, NamesThatCouldChangeAnExpressionAreRefused)
{
    // Spaces, operators, commas and the empty name are refused, and so are the dot and the hash,
    // which have a meaning of their own in DynamoDB expressions. "Ünique" shows that a letter
    // outside ASCII is refused too.
    for (const std::string bad : { "", "a b", "a=:a", "a,b", "x OR y", "name.sub", "#n", "Ünique" }) {
        EXPECT_FALSE(TableRequests::Query("T", { { bad, "1", DataType::String, conditionExpression::Equals } }, std::nullopt, std::nullopt,
                                          true, -1, std::nullopt).error.empty()) << bad;
        EXPECT_FALSE(TableRequests::Update("T", {}, { { bad, "1", DataType::String } }, UpdateExpressionType::SET).error.empty()) << bad;
    }
    // The projection is checked name by name: "A" passes, "B C" holds a space and fails the whole
    // request.
    EXPECT_FALSE(TableRequests::Query("T", { { "A", "1", DataType::String, conditionExpression::Equals } }, "A, B C", std::nullopt, true, -1,
                                      std::nullopt).error.empty());
    // Two conditions on A would both need the placeholder :A, once for 1 and once for 2.
    EXPECT_FALSE(TableRequests::Query("T", { { "A", "1", DataType::String, conditionExpression::Equals },
                                             { "A", "2", DataType::String, conditionExpression::Equals } },
                                      std::nullopt, std::nullopt, true, -1, std::nullopt).error.empty());
    EXPECT_FALSE(TableRequests::Query("T", {}, std::nullopt, std::nullopt, true, -1, std::nullopt).error.empty());
    EXPECT_FALSE(TableRequests::Update("T", {}, {}, UpdateExpressionType::SET).error.empty());
}

} // namespace
} // namespace tessivo
