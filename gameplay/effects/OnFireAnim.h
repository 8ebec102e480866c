#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <string>
#include <vector>

namespace tessivo {

class GameObject;

// The fire effect's pieces: at the end of its animation's named state (an
// animation event) every piece is switched off and put back at the centre.
class OnFireAnim final : public Component {
public:
    std::vector<Link<GameObject>> objects;
    std::string resetOnStateEnd; // the animator's state whose end is the event

    static const PropertyTable& Properties();
    void ResetObjects();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Connections m_connections;
};

} // namespace tessivo
