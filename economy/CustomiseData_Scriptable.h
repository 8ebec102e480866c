#pragma once

#include "economy/AvatarDetails.h"
#include "economy/CustomizeBlockDetails.h"
#include "economy/ThemeDetails.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessivo {

// The customisation catalogue: themes, block skins and avatars, each item's Id
// equal to its list position (the shop and the board looks index by it).
class CustomiseData_Scriptable {
public:
    static constexpr const char* DefaultResource = "catalogue/CustomiseData";

    std::vector<ThemeDetails> ThemeDataList;
    std::vector<CustomizeBlockDetails> BlockDataList;
    std::vector<AvatarDetails> AvatarDataList;

    // A catalogue that cannot be read is logged and comes back empty.
    static CustomiseData_Scriptable Load(const std::string& resourceName = DefaultResource);
    static CustomiseData_Scriptable FromXml(std::string_view text, const std::string& sourceName);
};

} // namespace tessivo
