#pragma once

#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/Routine.h"

namespace tessivo {

class GameObject;

// Each time the spare slot comes back into view with a block parked in it, the
// block is lit for 3 s, so the player remembers it is there.
class SpareBlockHighlighter final : public Component {
public:
    Link<GameObject> highlightObj;

    static const PropertyTable& Properties();
    Routine PowerHighlightAnim();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool shown);
};

} // namespace tessivo
