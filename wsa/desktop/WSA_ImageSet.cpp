/*
 * Exposes five settings by name for the templates: the two object links go in through Path, the
 * three strings through Field, and no sprite or animator is touched here.
 */
#include "wsa/desktop/WSA_ImageSet.h"

#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"

namespace tessivo {

const PropertyTable& WSA_ImageSet::Properties()
{
    using P = PropertyOf<WSA_ImageSet>;
    static const PropertyTable table {
        P::Path("Image_Object", &WSA_ImageSet::Image_Object),
        P::Field("Sprite_Object", &WSA_ImageSet::Sprite_Object),
        P::Field("Image_WSA", &WSA_ImageSet::Image_WSA),
        P::Path("_Animator", &WSA_ImageSet::_Animator),
        P::Field("AnimatorController_WSA", &WSA_ImageSet::AnimatorController_WSA),
    };
    return table;
}

} // namespace tessivo
