#pragma once

#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <string>

namespace tessivo {

class Animator;
class Image;

// Keeps its settings for the templates; on this build it changes nothing.
class WSA_ImageSet final : public Component {
public:
    Link<Image> Image_Object;
    std::string Sprite_Object, Image_WSA;
    Link<Animator> _Animator;
    std::string AnimatorController_WSA;

    static const PropertyTable& Properties();
};

} // namespace tessivo
