#pragma once

#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <string>

namespace tessivo {

class Image;

// A strip of three of our other games beside a wide window's screens. Each
// start shows the next three of the resource catalogue, round and round; the
// place reached is stored.
class SpotAdMainScreenWindows final : public Component {
public:
    Link<Image> Icon1, Icon2, Icon3;

    void IconChange();

    // The resource sprite of a catalogue icon name ("Icons/" and the name up to
    // its first "."), or empty when that part is not a plain name.
    static std::string ResourceSprite(const std::string& iconName);

    static const PropertyTable& Properties();

protected:
    void Start() override { IconChange(); }
};

} // namespace tessivo
