#pragma once

#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

class RectTransform;

// Six places of the video panel; nothing reads them.
class SetDefaultPropertiesForVideo final : public Component {
public:
    Link<RectTransform> sp_CancelButton, sp_PlayButton, sp_BarFill, ui_CancelButton, ui_PlayButton, ui_BarFill;
    static const PropertyTable& Properties();
};

} // namespace tessivo
