#pragma once

#include "core/Random.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <string>

namespace tessivo {

class Image;

// The home screen's round icon of one of our other games, picked at random on
// every enable and refresh: a shown game of the catalogue once it is
// available, else one of the games that ship with the app. A tap opens the
// more-games page: the icon's button names the menu's action.
class SpotAdMainScreen final : public Component {
public:
    void IconChange();
    const std::string& ShownGame() const { return m_shownGame; }
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Image> IconObj;
    std::string m_shownGame;
    Random m_random; // its own draws: the game's sequence stays as it is
    bool m_seeded = false;
};

} // namespace tessivo
