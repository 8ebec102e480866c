#pragma once

#include "engine/Component.h"
#include "engine/Property.h"

#include <string>

namespace tessivo {

// The share button's icon: the store's own one on this platform.
class ShareIconManageScript final : public Component {
public:
    std::string googleIcon;
    std::string iosIcon;
    std::string wsaIcon;

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

} // namespace tessivo
