/*
 * Reads the board looks and block skins from an XML resource into three lists whose positions
 * carry meaning. Load fetches the text and hands it to FromXml, which reads themes strictly, field
 * by field, and skins more loosely. Bad entries are logged and kept as empty placeholders, because
 * dropping one would shift the entries after it onto the wrong catalogue position.
 */
#include "economy/ThemeData_Scriptable.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/Resources.h"

#include <charconv>
#include <pugixml.hpp>
#include <sstream>

namespace tessivo {

// Pairs an XML attribute name with the member it fills. ReadTheme uses the table in both
// directions, to demand the listed attributes and to refuse unlisted ones, so a name added here
// must also be added to every theme entry in the data, or those entries come back empty.
const std::vector<GameplayTheme::Field>& GameplayTheme::Fields()
{
    using T = GameplayTheme;
    static const std::vector<Field> fields {
        { "themeName", &T::themeName }, { "bg_Image", &T::bg_Image }, { "pauseBtn", &T::pauseBtn },
        { "scoreBG_Image", &T::scoreBG_Image }, { "bestScoreBG_Image", &T::bestScoreBG_Image }, { "trophy_Image", &T::trophy_Image },
        { "multiplier_disable", &T::multiplier_disable }, { "multiplier_enable", &T::multiplier_enable },
        { "powerBG_Image", &T::powerBG_Image }, { "comboPowerBG_Image", &T::comboPowerBG_Image },
        { "giftIcon_Rotate", &T::giftIcon_Rotate }, { "giftIcon_Bomb", &T::giftIcon_Bomb },
        { "img_Block_Square", &T::img_Block_Square }, { "img_Block_Hexa", &T::img_Block_Hexa },
        { "board_BG_Squre", &T::board_BG_Squre }, { "bottomBlock_BG", &T::bottomBlock_BG },
        { "bottomBlock_Rotate", &T::bottomBlock_Rotate }, { "bottomBlock_Rotate_Disable", &T::bottomBlock_Rotate_Disable },
        { "bottomBlock_RotateBG", &T::bottomBlock_RotateBG }, { "bottomBlock_CountBG", &T::bottomBlock_CountBG },
        { "bottomBlock_Plus", &T::bottomBlock_Plus }, { "spareBlock_BG", &T::spareBlock_BG },
        { "borderColor", &T::borderColor }, { "scoreTextColor", &T::scoreTextColor },
        { "bestscoreTextColor", &T::bestscoreTextColor }, { "scoreTextOutlineColor", &T::scoreTextOutlineColor },
        { "freeOutlineTextColor", &T::freeOutlineTextColor }, { "powerbar_BG", &T::powerbar_BG },
        { "giftbar_disable", &T::giftbar_disable }, { "giftbar_enable_bomb", &T::giftbar_enable_bomb },
        { "giftbar_enable_rotate", &T::giftbar_enable_rotate }, { "goalbar_disable", &T::goalbar_disable },
        { "goalBird_icon", &T::goalBird_icon }, { "goalFlower_icon", &T::goalFlower_icon },
        { "goalToAchieve_bg", &T::goalToAchieve_bg }, { "goalAchieved_bg", &T::goalAchieved_bg },
        { "score_tag", &T::score_tag }, { "bestscore_tag", &T::bestscore_tag },
    };
    return fields;
}

namespace {

// "r g b a" in 0..1, as the look files write colours, or "#RRGGBB" / "#RRGGBBAA".
bool ParseColour(std::string_view text, Color& out)
{
    if (!text.empty() && text[0] == '#') {
        // Counting the "#", 7 characters are six hex digits and 9 are eight; eight digits just
        // fill the 32-bit value.
        if (text.size() != 7 && text.size() != 9)
            return false;
        unsigned value = 0;
        auto [p, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
        // from_chars stops at the first character that is not a hex digit, so "#12G456" parses as
        // 0x12 without an error; only the end pointer shows that text was left over.
        if (ec != std::errc() || p != text.data() + text.size())
            return false;
        // Six digits carry no alpha, so a full one is appended: "#FF8000" becomes 0xFF8000FF,
        // which unpacks to 255, 128, 0, 255.
        if (text.size() == 7)
            value = value << 8 | 0xFF;
        out = Color::Rgba8(value >> 24 & 0xFF, value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF);
        return true;
    }
    std::istringstream in { std::string(text) };
    float c[4];
    // Fewer than four numbers, or one outside 0 to 1, fails before out is touched, so the caller's
    // colour stays as it was.
    for (float& v : c)
        if (!(in >> v) || v < 0 || v > 1)
            return false;
    // Trailing spaces are fine, but a fifth word means the text is not a plain colour.
    std::string rest;
    if (in >> rest)
        return false;
    out = { c[0], c[1], c[2], c[3] };
    return true;
}

// Every field must be there and read; anything else makes the entry a bad one.
bool ReadTheme(pugi::xml_node node, GameplayTheme& theme, std::string& problem)
{
    for (const auto& field : GameplayTheme::Fields()) {
        const pugi::xml_attribute a = node.attribute(field.name);
        if (!a) {
            problem = std::string("no ") + field.name;
            return false;
        }
        // A field's member is either a text or a colour. Texts are taken as they stand, even when
        // empty; colours must parse.
        if (auto* text = std::get_if<std::string GameplayTheme::*>(&field.member)) {
            theme.*(*text) = a.value();
        } else if (!ParseColour(a.value(), theme.*std::get<Color GameplayTheme::*>(field.member))) {
            problem = std::string(field.name) + " \"" + a.value() + "\" is no colour";
            return false;
        }
    }
    // The loop above cannot notice extra attributes, so this second pass catches them, such as a
    // misspelt name beside the right one.
    for (const pugi::xml_attribute a : node.attributes()) {
        bool known = false;
        for (const auto& field : GameplayTheme::Fields())
            known = known || std::string_view(a.name()) == field.name;
        if (!known) {
            problem = std::string("unknown field ") + a.name();
            return false;
        }
    }
    return true;
}

// Reads one skin list in document order. A missing list element is a null node without children,
// so the result is simply empty.
std::vector<CustomizeBlocks> ReadSkins(pugi::xml_node list, const std::string& source)
{
    std::vector<CustomizeBlocks> skins;
    for (pugi::xml_node node : list.children("CustomizeBlocks")) {
        CustomizeBlocks skin;
        // Picture names are split at white space, so a name cannot contain a space. A missing
        // attribute reads as empty text and ends up in the error branch.
        std::istringstream names { node.attribute("blockImage").value() };
        for (std::string name; names >> name;)
            skin.blockImage.push_back(name);
        if (skin.blockImage.empty())
            Log::Error(source, ": ", list.name(), " entry ", skins.size(), " has no pictures; left empty");
        else
            skin.blockName = node.attribute("blockName").value();
        // Pushed even without pictures, so that later skins keep their positions.
        skins.push_back(std::move(skin));
    }
    return skins;
}

} // namespace

ThemeData_Scriptable ThemeData_Scriptable::Load(const std::string& resourceName)
{
    auto text = Locator::Get<Resources>().LoadText(resourceName);
    if (!text) {
        Log::Error("board looks ", resourceName, " are missing; every element keeps its own look");
        return {};
    }
    return FromXml(*text, resourceName);
}

ThemeData_Scriptable ThemeData_Scriptable::FromXml(std::string_view text, const std::string& sourceName)
{
    ThemeData_Scriptable data;
    pugi::xml_document doc;
    auto result = doc.load_buffer(text.data(), text.size());
    auto root = doc.child("ThemeData");
    // The parse result is tested apart from the root, because well-formed XML may still have
    // another root element.
    if (!result || !root) {
        Log::Error("board looks ", sourceName, " cannot be read (", result ? "no ThemeData root" : result.description(),
                   "); every element keeps its own look");
        return data;
    }
    for (pugi::xml_node node : root.child("Themes").children("GameplayTheme")) {
        GameplayTheme theme;
        std::string problem;
        if (!ReadTheme(node, theme, problem)) {
            // The entry is not in the list yet, so the list's size is its position.
            Log::Error(sourceName, ": board look ", data.ThemeDataList.size(), ": ", problem, "; left empty");
            // ReadTheme may have filled some fields before it failed; starting afresh keeps a
            // half-read look out of the list.
            theme = GameplayTheme {};
        }
        data.ThemeDataList.push_back(std::move(theme));
    }
    data.SquareBlocksDataList = ReadSkins(root.child("SquareBlocks"), sourceName);
    data.HexaBlocksDataList = ReadSkins(root.child("HexaBlocks"), sourceName);
    return data;
}

} // namespace tessivo
