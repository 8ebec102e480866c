#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"

#include <string>
#include <vector>

namespace tessivo {

class Image;

// "More levels soon", with the game's logo in the stored language: the first
// logo whose name holds the language's name, else the English one, else the
// template's own picture.
class MoreLevelsSoonPopup final : public ScreenBase {
public:
    std::vector<std::string> gameLogoImages; // sprite names
    Link<Image> gameLogo;

    MoreLevelsSoonPopup();

    void OnBackButtonPressed() { Run("OnBackButton"); }

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

} // namespace tessivo
