#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <string>
#include <vector>

namespace tessivo {

class Button;
class Image;

// "More levels soon", with the game's logo in the stored language: the first
// logo whose name holds the language's name, else the English one, else the
// template's own picture.
class MoreLevelsSoonPopup final : public Component {
public:
    std::vector<std::string> gameLogoImages; // sprite names
    Link<Image> gameLogo;

    void OnBackButtonPressed();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_back;
    Connections m_connections;
};

} // namespace tessivo
