#pragma once

#include "online/AttributeField.h"

#include <string>

namespace tessivo {

// The comparisons a key or filter condition can make (names as the table service spells them).
enum class conditionExpression { Equals, NotEquals, GreaterThen, GreaterThenOrEquals, LessThen, LessThenOrEquals };

struct QueryConditions {
    std::string fieldName;
    std::string fieldValue;
    DataType fieldDataType = DataType::String;
    conditionExpression condition = conditionExpression::Equals;
};

} // namespace tessivo
