/*
 * Publishes six rectangle links under their member names so that templates can fill them by path;
 * the class has no other behaviour here.
 */
#include "wsa/desktop/SetDefaultPropertiesForVideo.h"

#include "engine/ui/RectTransform.h"

namespace tessivo {

const PropertyTable& SetDefaultPropertiesForVideo::Properties()
{
    using P = PropertyOf<SetDefaultPropertiesForVideo>;
    // Built on the first call and shared by later ones, so the entries exist once per program.
    static const PropertyTable table {
        P::Path("sp_CancelButton", &SetDefaultPropertiesForVideo::sp_CancelButton),
        P::Path("sp_PlayButton", &SetDefaultPropertiesForVideo::sp_PlayButton),
        P::Path("sp_BarFill", &SetDefaultPropertiesForVideo::sp_BarFill),
        P::Path("ui_CancelButton", &SetDefaultPropertiesForVideo::ui_CancelButton),
        P::Path("ui_PlayButton", &SetDefaultPropertiesForVideo::ui_PlayButton),
        P::Path("ui_BarFill", &SetDefaultPropertiesForVideo::ui_BarFill),
    };
    return table;
}

} // namespace tessivo
