/*
 * Builds the JSON bodies for the table operations without sending anything. Names that go into an
 * expression are checked first, then the expression text and its map of typed placeholder values
 * are built side by side. Errors are passed up as text, and a failed build returns no body. Writes
 * take their condition last, because its values join those the body already has.
 */
#include "online/TableRequests.h"

#include <algorithm>
#include <cctype>

namespace tessivo::TableRequests {

using nlohmann::json;

// The unsigned char parameter matters: isalnum is undefined for negative values, which bytes of
// non-ASCII text can be where char is signed.
bool IsPlainName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// Numbers stay text inside "N", so "12" becomes {"N": "12"} and isn't checked here. For a Boolean,
// "TRUE" and "true" both give true, and any other text gives false.
json TypedValue(const std::string& text, DataType type)
{
    switch (type) {
    case DataType::String:
        return { { "S", text } };
    case DataType::Boolean: {
        std::string lower = text;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return { { "BOOL", lower == "true" } };
    }
    case DataType::Number:
    default:
        return { { "N", text } };
    }
}

std::string Operator(conditionExpression condition)
{
    switch (condition) {
    case conditionExpression::NotEquals: return "<>";
    case conditionExpression::GreaterThen: return ">";
    case conditionExpression::GreaterThenOrEquals: return ">=";
    case conditionExpression::LessThen: return "<";
    case conditionExpression::LessThenOrEquals: return "<=";
    case conditionExpression::Equals:
    default: return "=";
    }
}

namespace {

// Returns the message for the first name that fails, or an empty string when all pass.
std::string FirstBadName(const std::vector<std::string>& names)
{
    for (const auto& name : names)
        if (!IsPlainName(name))
            return "attribute name \"" + name + "\" is not a plain name";
    return {};
}

// "a = :a AND b > :b" with the placeholders' values.
Built Conditions(const std::vector<QueryConditions>& conditions)
{
    Built out;
    std::vector<std::string> names;
    for (const auto& c : conditions)
        names.push_back(c.fieldName);
    if (out.error = FirstBadName(names); !out.error.empty())
        return out;
    std::string expression;
    json values = json::object();
    for (const auto& c : conditions) {
        // The placeholder is the attribute's own name, so a second condition on it would overwrite
        // the first value. A range such as level > 3 AND level < 9 is therefore refused.
        if (values.contains(":" + c.fieldName))
            return { {}, "attribute \"" + c.fieldName + "\" is named twice" };
        // A GreaterThen condition on coins with the number 5 adds "coins > :coins" here and
        // ":coins": {"N": "5"} below.
        expression += (expression.empty() ? "" : " AND ") + c.fieldName + " " + Operator(c.condition) + " :" + c.fieldName;
        values[":" + c.fieldName] = TypedValue(c.fieldValue, c.fieldDataType);
    }
    // An intermediate pair, not a request body: Query and Scan copy both parts under the service's
    // own keys.
    out.body = { { "expression", expression }, { "values", values } };
    return out;
}

// Without a prefix this makes an item or key map; with ":" it makes placeholder values. A repeated
// fieldKey keeps the last value.
json Typed(const std::vector<AttributeField>& fields, const std::string& prefix = {})
{
    json out = json::object();
    for (const auto& f : fields)
        out[prefix + f.fieldKey] = TypedValue(f.fieldValue, f.fieldDataType);
    return out;
}

std::string BadField(const std::vector<AttributeField>& fields)
{
    std::vector<std::string> names;
    for (const auto& f : fields)
        names.push_back(f.fieldKey);
    return FirstBadName(names);
}

// The condition as an expression, its values added to values under ":if_" + name.
Built Condition(const WriteCondition& condition, json& values)
{
    std::vector<std::string> names = condition.absent;
    for (const auto& c : condition.compare)
        names.push_back(c.fieldName);
    if (std::string error = FirstBadName(names); !error.empty())
        return { {}, error };
    std::string expression;
    auto add = [&](const std::string& part) { expression += (expression.empty() ? "" : " AND ") + part; };
    for (const auto& name : condition.absent)
        add("attribute_not_exists(" + name + ")");
    for (const auto& c : condition.compare) {
        // The separate prefix lets a condition test an attribute that the same update writes: "SET
        // coins = :coins" can go with "coins >= :if_coins", each with its own value.
        const std::string placeholder = ":if_" + c.fieldName;
        if (values.contains(placeholder))
            return { {}, "attribute \"" + c.fieldName + "\" is named twice" };
        add(c.fieldName + " " + Operator(c.condition) + " " + placeholder);
        values[placeholder] = TypedValue(c.fieldValue, c.fieldDataType);
    }
    // On success the body is the bare expression as a JSON string, unlike the pair that Conditions
    // returns.
    return { expression, {} };
}

// Adds the condition (and its values, when it has any) to a write's body.
std::string AddCondition(json& body, const WriteCondition& condition)
{
    if (condition.Empty())
        return {};
    // Works on a copy of the values, so a condition that fails halfway leaves the body as it was.
    json values = body.value("ExpressionAttributeValues", json::object());
    Built built = Condition(condition, values);
    if (!built.error.empty())
        return built.error;
    body["ConditionExpression"] = built.body;
    // A condition made only of absent names adds no values, and the service rejects an empty value
    // map, so the key is then left out.
    if (!values.empty())
        body["ExpressionAttributeValues"] = values;
    return {};
}

} // namespace

Built Query(const std::string& table, const std::vector<QueryConditions>& conditions, const std::optional<std::string>& projection,
            const std::optional<std::string>& index, bool scanIndexForward, int limit, const std::optional<TableItem>& startKey)
{
    if (conditions.empty())
        return { {}, "a query needs a key condition" };
    Built keys = Conditions(conditions);
    if (!keys.error.empty())
        return keys;
    json body = { { "TableName", table }, { "KeyConditionExpression", keys.body["expression"] },
                  { "ExpressionAttributeValues", keys.body["values"] }, { "ScanIndexForward", scanIndexForward } };
    if (index)
        body["IndexName"] = *index;
    if (projection) {
        std::vector<std::string> names;
        // The bound is <= so that an empty piece at the end is seen and refused. "a, b" has size 4
        // and gives "a" from 0 to 1 and "b" from 2 to 4, then start is 5 and the loop ends; "a,"
        // gives a last empty name.
        for (std::size_t start = 0; start <= projection->size();) {
            std::size_t end = std::min(projection->find(',', start), projection->size());
            std::string name = projection->substr(start, end - start);
            // For a piece of only spaces, find_first_not_of returns npos and this clears it; the
            // next line then wraps npos + 1 to 0, which is harmless on an empty string.
            name.erase(0, name.find_first_not_of(' '));
            name.erase(name.find_last_not_of(' ') + 1);
            names.push_back(name);
            start = end + 1;
        }
        if (std::string error = FirstBadName(names); !error.empty())
            return { {}, error };
        body["ProjectionExpression"] = *projection;
        body["Select"] = "SPECIFIC_ATTRIBUTES";
    }
    // -1 stands for no limit; any other number is sent as it is.
    if (limit != -1)
        body["Limit"] = limit;
    if (startKey)
        body["ExclusiveStartKey"] = *startKey;
    return { body, {} };
}

Built Scan(const std::string& table, const std::optional<std::vector<QueryConditions>>& conditions, const std::optional<TableItem>& startKey)
{
    json body = { { "TableName", table } };
    // An empty list means the same as none: the scan is unfiltered.
    if (conditions && !conditions->empty()) {
        Built filter = Conditions(*conditions);
        if (!filter.error.empty())
            return filter;
        body["FilterExpression"] = filter.body["expression"];
        body["ExpressionAttributeValues"] = filter.body["values"];
    }
    if (startKey)
        body["ExclusiveStartKey"] = *startKey;
    return { body, {} };
}

Built Update(const std::string& table, const std::vector<AttributeField>& keys, const std::vector<AttributeField>& values,
             UpdateExpressionType kind, const WriteCondition& condition, bool returnNew)
{
    if (values.empty())
        return { {}, "an update needs a value" };
    // Only the value names go into the expression; the key travels as a map.
    if (std::string error = BadField(values); !error.empty())
        return { {}, error };
    // For fields a and b this ends as "SET a = :a,b = :b" or "ADD a :a,b :b".
    std::string expression = kind == UpdateExpressionType::ADD ? "ADD " : "SET ";
    for (const auto& f : values)
        expression += f.fieldKey + (kind == UpdateExpressionType::ADD ? " :" : " = :") + f.fieldKey + ",";
    // Drops the last comma; the check for empty values above guarantees there is one.
    expression.pop_back();
    json body = { { "TableName", table }, { "Key", Typed(keys) }, { "UpdateExpression", expression },
                  { "ExpressionAttributeValues", Typed(values, ":") } };
    if (std::string error = AddCondition(body, condition); !error.empty())
        return { {}, error };
    if (returnNew)
        body["ReturnValues"] = "UPDATED_NEW";
    return { body, {} };
}

// Row names are keys of the item map, not expression text, so only the condition's names are
// checked.
Built Insert(const std::string& table, const std::vector<AttributeField>& row, const WriteCondition& condition)
{
    json body = { { "TableName", table }, { "Item", Typed(row) } };
    if (std::string error = AddCondition(body, condition); !error.empty())
        return { {}, error };
    return { body, {} };
}

Built Delete(const std::string& table, const std::vector<AttributeField>& keys)
{
    return { { { "TableName", table }, { "Key", Typed(keys) } }, {} };
}

} // namespace tessivo::TableRequests
