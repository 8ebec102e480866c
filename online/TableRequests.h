#pragma once

#include "online/AttributeField.h"
#include "online/QueryConditions.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessivo {

// One row as the table service returns it: attribute name to typed value ({"S": "..."}).
using TableItem = nlohmann::json;

enum class UpdateExpressionType { SET = 0, ADD = 1 };

// What a write needs of the row as it stands: every comparison holds on it and
// every name in absent is missing from it (absent {"UniqueId"}: no row with
// that key yet). An empty condition always holds.
struct WriteCondition {
    std::vector<QueryConditions> compare;
    std::vector<std::string> absent;

    bool Empty() const { return compare.empty() && absent.empty(); }
};

// The bodies of the table service's JSON protocol, built from the request
// records. Attribute names go into expressions, so they must be plain names
// ([A-Za-z0-9_]+); every value travels as a placeholder. A list that breaks
// that gives no body and the reason in error.
namespace TableRequests {

bool IsPlainName(std::string_view name);
nlohmann::json TypedValue(const std::string& text, DataType type);
std::string Operator(conditionExpression condition);

struct Built {
    nlohmann::json body;
    std::string error; // empty when body is whole
};

Built Query(const std::string& table, const std::vector<QueryConditions>& conditions, const std::optional<std::string>& projection,
            const std::optional<std::string>& index, bool scanIndexForward, int limit, const std::optional<TableItem>& startKey);
Built Scan(const std::string& table, const std::optional<std::vector<QueryConditions>>& conditions, const std::optional<TableItem>& startKey);
// The condition's values get placeholders of their own (":if_" + name); with
// returnNew the answer carries the attributes the update wrote, as now stored.
Built Update(const std::string& table, const std::vector<AttributeField>& keys, const std::vector<AttributeField>& values,
             UpdateExpressionType kind, const WriteCondition& condition = {}, bool returnNew = false);
Built Insert(const std::string& table, const std::vector<AttributeField>& row, const WriteCondition& condition = {});
Built Delete(const std::string& table, const std::vector<AttributeField>& keys);

} // namespace TableRequests
} // namespace tessivo
