#pragma once

#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

// Removes its object Delay seconds after its first frame.
class DeleteObject final : public Component {
public:
    float Delay = 0;

    static const PropertyTable& Properties();

protected:
    void Start() override;

private:
    Routine DestroyAfterDelay();
};

} // namespace tessivo
