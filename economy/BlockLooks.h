#pragma once

#include <string>
#include <vector>

namespace tessivo {

// The current block skin's cell pictures by colour, for the square and the
// hexagonal boards. The skin applier refills them and the boards read them;
// a colour without a picture here shows the default skin's.
struct BlockLooks {
    static inline std::vector<std::string> square;
    static inline std::vector<std::string> hexa;
};

} // namespace tessivo
