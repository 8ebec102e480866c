#pragma once

#include <string>
#include <vector>

namespace tessivo {

// The cell pictures of one block skin on one board shape, by colour index. A
// picture's name carries its colour index after its first underscore
// ("Square2_5", "Hexa2_5", "Gift_9"); the skin applier reads it from there.
struct CustomizeBlocks {
    std::string blockName;
    std::vector<std::string> blockImage;
};

} // namespace tessivo
