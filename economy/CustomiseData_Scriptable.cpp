/*
 * Builds the catalogue's lists from XML text. Load fetches the text and passes it to FromXml,
 * which walks the themes, blocks and avatars in document order and numbers each list from 0.
 * ReadCommon fills the shared fields and replaces bad ones instead of dropping the item, so list
 * positions have no gaps.
 */
#include "economy/CustomiseData_Scriptable.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/Resources.h"

#include <pugixml.hpp>

namespace tessivo {

namespace {

// Names must match exactly, including case. On a miss, out is left untouched and the caller has to
// choose a value.
bool ParseProductType(std::string_view text, ProductType& out)
{
    static constexpr std::pair<std::string_view, ProductType> names[] = {
        { "DefaultOn", ProductType::DefaultOn },
        { "DefaultOff", ProductType::DefaultOff },
        { "Video", ProductType::Video },
        { "Coin", ProductType::Coin },
    };
    for (auto& [name, type] : names) {
        if (text == name) {
            out = type;
            return true;
        }
    }
    return false;
}

// Reads the fields every kind shares; the Id is the position, whatever the file says.
template <typename Item>
bool ReadCommon(pugi::xml_node node, int position, const std::string& source, Item& item)
{
    item.Id = position;
    // An item without an Id passes silently. An Id of 7 at position 3 is logged and the item keeps
    // 3.
    if (auto id = node.attribute("Id"); id && id.as_int(-1) != position)
        Log::Error(source, ": ", node.name(), " ", id.value(), " is at position ", position, "; using ", position);
    // A missing attribute reads as empty text, which matches no name, so it takes the same path as
    // an unknown one.
    if (!ParseProductType(node.attribute("productType").value(), item.productType)) {
        // Sold for coins is the one kind that grants nothing by mistake.
        Log::Error(source, ": ", node.name(), " ", position, " has no known productType \"",
                   node.attribute("productType").value(), "\"; treated as Coin");
        item.productType = ProductType::Coin;
    }
    item.Coins = node.attribute("Coins").as_int(0);
    return true;
}

} // namespace

CustomiseData_Scriptable CustomiseData_Scriptable::Load(const std::string& resourceName)
{
    auto text = Locator::Get<Resources>().LoadText(resourceName);
    if (!text) {
        Log::Error("customisation catalogue ", resourceName, " is missing; no items");
        return {};
    }
    return FromXml(*text, resourceName);
}

CustomiseData_Scriptable CustomiseData_Scriptable::FromXml(std::string_view text, const std::string& sourceName)
{
    CustomiseData_Scriptable data;
    pugi::xml_document doc;
    // Pointer and length are passed together, so the view need not end in a null character.
    auto result = doc.load_buffer(text.data(), text.size());
    auto root = doc.child("CustomiseData");
    // A failed parse can leave part of the tree behind, so finding the root is not enough; the
    // parse result is tested too.
    if (!result || !root) {
        Log::Error("customisation catalogue ", sourceName, " cannot be read (", result ? "no CustomiseData root" : result.description(),
                   "); no items");
        return data;
    }
    int position = 0;
    // A missing element acts as an empty node in pugixml, so a catalogue without Themes gets an
    // empty theme list and no log line.
    for (auto node : root.child("Themes").children("Theme")) {
        ThemeDetails item;
        // The position is passed before it is incremented and each item read is appended, so Id
        // equals the item's index in the list.
        ReadCommon(node, position++, sourceName, item);
        item.ThemeImage = node.attribute("ThemeImage").value();
        item.tileId = node.attribute("tileId").as_int(0);
        data.ThemeDataList.push_back(item);
    }
    // Numbering restarts because an Id indexes its own list, not the catalogue as a whole.
    position = 0;
    for (auto node : root.child("Blocks").children("Block")) {
        CustomizeBlockDetails item;
        ReadCommon(node, position++, sourceName, item);
        item.BlockImage = node.attribute("BlockImage").value();
        item.tileText = node.attribute("tileText").value();
        data.BlockDataList.push_back(item);
    }
    position = 0;
    for (auto node : root.child("Avatars").children("Avatar")) {
        AvatarDetails item;
        ReadCommon(node, position++, sourceName, item);
        item.AvatarImage = node.attribute("AvatarImage").value();
        data.AvatarDataList.push_back(item);
    }
    return data;
}

} // namespace tessivo
