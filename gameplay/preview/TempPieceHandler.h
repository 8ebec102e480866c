#pragma once

#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

// A previewed block sits centred in its parent.
class TempPieceHandler final : public Component {
public:
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

} // namespace tessivo
