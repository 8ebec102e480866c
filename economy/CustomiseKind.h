#pragma once

#include "core/SettingKeys.h"

#include <optional>
#include <string>
#include <string_view>

namespace tessivo {

// The three kinds of customisation item and what differs between them: the
// shop cells' name part, the stored selection key, the analytics words and
// the confirmation popup's message id.
enum class CustomiseKind { Theme, Block, Avatar };

struct CustomiseKindInfo {
    const char* namePart;    // "themeItem": cells are named namePart + "_" + Id
    SettingKey<std::string> (*statusKey)(int id); // the stored selection, "1" when selected
    const char* analytics;   // the customisation event's parameter
    const char* location;    // where a video was watched or coins were spent
    int confirmationId;      // PurchaseSuccessfulPopup's message
};

const CustomiseKindInfo& InfoOf(CustomiseKind kind);

// A shop cell's kind and catalogue position from its name ("blockItem_3");
// none for a name of no kind or without a number after the first "_".
struct CellName {
    CustomiseKind kind;
    int position;
};
std::optional<CellName> ParseCellName(std::string_view name);
std::string CellNameOf(CustomiseKind kind, int id);

// The colour index a cell picture's name carries after its first underscore
// ("Square2_5" is 5); 0 when that text is no number, none without an underscore.
std::optional<int> ColourIndexOf(std::string_view pictureName);

// The text id of a block skin's title: ids 0 and 1 name themselves, 2 is
// "txtBlock_10", and from 3 on the id one lower.
std::string BlockTitleId(int id);

} // namespace tessivo
