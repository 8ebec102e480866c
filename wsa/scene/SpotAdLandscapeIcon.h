#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

class GameObject;
class Image;

// "HouseAdsLandscape": one game's landscape banner at a time, the next every
// "spotad_housead_landscapebanner_change_speed" seconds; a game whose banner
// is missing is tried again at the next turn.
class SpotAdLandscapeIcon final : public Component {
public:
    void ShowNext();
    void OnGameIconClick(GameObject& image);
    static const PropertyTable& Properties();

protected:
    void Start() override;
    void OnDisable() override;

private:
    Link<Image> TextureObj;
    Connections m_taps;
};

} // namespace tessivo
