#pragma once

#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

// The templates name it; on this build it does nothing.
class BackgroundMusic_WSA final : public Component {
public:
    static const PropertyTable& Properties()
    {
        static const PropertyTable none;
        return none;
    }
};

} // namespace tessivo
