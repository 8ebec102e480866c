#pragma once

#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <string>

namespace tessivo {

class RectTransform;

// A coin effect's start: it jumps to its target (AnimTarget when set) and its
// sound plays half a second later.
class setCoinAnimTarget final : public Component {
public:
    Link<RectTransform> target;
    Link<RectTransform> AnimTarget;
    std::string coinSound;

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

} // namespace tessivo
