#pragma once

#include <string>

namespace tessivo {

// How an attribute travels to the cloud table; numbers and booleans go as text.
enum class DataType { String = 0, Number = 1, Boolean = 2 };

// One typed, named attribute of a table row. Booleans are "True" or "False".
struct AttributeField {
    std::string fieldKey;
    std::string fieldValue;
    DataType fieldDataType = DataType::String;

    bool operator==(const AttributeField&) const = default;
};

} // namespace tessivo
