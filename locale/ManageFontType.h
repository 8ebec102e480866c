#pragma once

#include "engine/Component.h"
#include "engine/Property.h"

#include <string>

namespace tessivo {

// The font a label had before it was first shown in Hindi, given back when it
// is shown in another language again.
class ManageFontType : public Component {
public:
    static const PropertyTable& Properties();

    std::string originalFont;
};

} // namespace tessivo
