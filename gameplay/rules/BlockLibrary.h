#pragma once

#include "gameplay/rules/BlockTemplate.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessivo {

// One colour palette: colour ids in the order in which they enter play.
struct ColorCombination {
    std::vector<int> blocksIndex;
};

// The block templates of one board and the palettes, read from a small text format:
//   template <name>            starts a template
//   state x,y x,y ...          one turn, cells in cell order
//   palette id id ...          one palette of ordinary colour ids 0..8
// '#' starts a comment.
class BlockLibrary {
public:
    static std::optional<BlockLibrary> Parse(std::string_view text, std::string* error = nullptr);
    static std::optional<BlockLibrary> Load(const std::string& path, std::string* error = nullptr);

    // The shipped files under data/blocks, for tools and tests run from the source tree.
    static std::string DefaultPath(bool hexa);

    const std::vector<BlockTemplate>& Templates() const { return m_templates; }
    const std::vector<ColorCombination>& Palettes() const { return m_palettes; }
    int IndexOf(std::string_view name) const;

    std::vector<BlockTemplate>& MutableTemplates() { return m_templates; }
    std::vector<ColorCombination>& MutablePalettes() { return m_palettes; }

private:
    std::vector<BlockTemplate> m_templates;
    std::vector<ColorCombination> m_palettes;
};

} // namespace tessivo
