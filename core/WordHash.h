#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tessivo {

// A quick hash of values a word at a time, for telling one frame's items from the last one's: every item
// drawn is hashed every frame, so a value must cost a few instructions. Not for anything stored or sent.
struct WordHash {
    std::uint64_t h = 1469598103934665603ull;

    void Word(std::uint64_t v)
    {
        h = (h ^ v) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    }
    void Int(std::int64_t v) { Word(static_cast<std::uint64_t>(v)); }
    void Float(float v) { Word(std::bit_cast<std::uint32_t>(v)); }
    void Floats(float a, float b) { Word(std::uint64_t(std::bit_cast<std::uint32_t>(a)) << 32 | std::bit_cast<std::uint32_t>(b)); }
    // Its length, then its bytes eight at a time.
    void Text(std::string_view s)
    {
        Word(s.size());
        std::size_t i = 0;
        for (; i + 8 <= s.size(); i += 8) {
            std::uint64_t w;
            std::memcpy(&w, s.data() + i, 8);
            Word(w);
        }
        if (i < s.size()) {
            std::uint64_t w = 0;
            std::memcpy(&w, s.data() + i, s.size() - i);
            Word(w);
        }
    }
};

} // namespace tessivo
