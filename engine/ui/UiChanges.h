#pragma once

#include <cstdint>

namespace tessivo {

// A counter bumped by every setter that changes what the UI looks like, so the
// renderer and the layout pass can skip frames where nothing moved.
class UiChanges {
public:
    static void Mark() { ++s_version; }
    static std::uint64_t Version() { return s_version; }

private:
    static inline std::uint64_t s_version = 1;
};

} // namespace tessivo
