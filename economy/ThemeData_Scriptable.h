#pragma once

#include "economy/CustomizeBlocks.h"
#include "economy/GameplayTheme.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessivo {

// The board looks and skin pictures, each list indexed like the catalogue:
// entry i belongs to the theme or skin at catalogue position i.
class ThemeData_Scriptable {
public:
    static constexpr const char* DefaultResource = "catalogue/ThemeData";

    std::vector<GameplayTheme> ThemeDataList;
    std::vector<CustomizeBlocks> SquareBlocksDataList;
    std::vector<CustomizeBlocks> HexaBlocksDataList;

    // A file that cannot be read comes back empty; a bad entry is logged and
    // left empty in its place, so the entries after it keep their positions.
    static ThemeData_Scriptable Load(const std::string& resourceName = DefaultResource);
    static ThemeData_Scriptable FromXml(std::string_view text, const std::string& sourceName);
};

} // namespace tessivo
