#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"

namespace tessivo {

class GameObject;

// "LeagueInfoPopup": a page about the tournament leagues, its list switched on
// a second after it opens.
class LeagueInfoPopup final : public ScreenBase {
public:
    static const PropertyTable& Properties();
    Link<GameObject> scrollRect, closeButton;
    void OnCloseButtonPressed();

protected:
    void OnEnable() override;
    void Start() override;
};

} // namespace tessivo
