/*
 * Maps customisation kinds to their fixed data, and converts between cell names, picture names,
 * text ids and numbers. CellNameOf and ParseCellName take the name part from the same table in
 * InfoOf, so a name built from an id of 0 or more parses back to the same kind and id.
 */
#include "economy/CustomiseKind.h"

#include <charconv>

namespace tessivo {

const CustomiseKindInfo& InfoOf(CustomiseKind kind)
{
    // The enum value is the index, so rows must stay in the order of CustomiseKind. A new kind
    // needs a row here and a place in ParseCellName's loop.
    static const CustomiseKindInfo infos[] = {
        { "themeItem", setting::ThemeStatus, "theme", "customize_theme", 1 },
        { "blockItem", setting::BlockStatus, "block", "customize_block", 2 },
        { "avatarItem", setting::AvatarStatus, "avatar", "customize_avatar", 3 },
    };
    return infos[static_cast<int>(kind)];
}

namespace {
std::optional<int> Number(std::string_view text)
{
    int value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer must reach the end of the text: "3a" reads as 3 but leaves "a", so it gives
    // none. Empty text and overflow set ec.
    if (ec != std::errc() || p != text.data() + text.size())
        return std::nullopt;
    return value;
}
} // namespace

std::optional<CellName> ParseCellName(std::string_view name)
{
    const auto cut = name.find('_');
    if (cut == std::string_view::npos)
        return std::nullopt;
    const std::string_view part = name.substr(0, cut);
    // Number accepts a minus sign, so "blockItem_-1" needs the separate test against 0 to be
    // refused.
    for (CustomiseKind kind : { CustomiseKind::Theme, CustomiseKind::Block, CustomiseKind::Avatar })
        if (part == InfoOf(kind).namePart)
            if (auto position = Number(name.substr(cut + 1)); position && *position >= 0)
                return CellName { kind, *position };
    return std::nullopt;
}

std::string CellNameOf(CustomiseKind kind, int id) { return std::string(InfoOf(kind).namePart) + "_" + std::to_string(id); }

std::optional<int> ColourIndexOf(std::string_view pictureName)
{
    const auto cut = pictureName.find('_');
    if (cut == std::string_view::npos)
        return std::nullopt;
    return Number(pictureName.substr(cut + 1)).value_or(0);
}

std::string BlockTitleId(int id)
{
    // Ids 0, 1, 2, 3 and 4 give 0, 1, 10, 2 and 3.
    const int n = id <= 1 ? id : id == 2 ? 10 : id - 1;
    return "txtBlock_" + std::to_string(n);
}

} // namespace tessivo
