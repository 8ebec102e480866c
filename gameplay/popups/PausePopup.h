#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"

#include <nlohmann/json.hpp>

#include <string>

namespace tessivo {

class GameObject;

// The pause screen "PausePopup" over a running game: the sound and music
// switches, resume (or close), home, which ends the game, and the customise
// shop. The combo bar stands still while it is open.
class PausePopup final : public ScreenBase {
public:
    PausePopup();

    static const PropertyTable& Properties();

    // Each switch has "btnOn/btnOn_sliced" (the knob) and "btnOn/btnEnable_sliced" (the on fill).
    Link<GameObject> tSound, tMusic;
    std::string onBadge = "switch_knob_on";
    std::string offBadge = "switch_knob_off";
    std::string buttonSwapSound = "toggle";

    void OnSoundBtnPressed();
    void OnMusicBtnPressed();
    void OnPlayButtonPressed() { Run("OnPlayButton"); }
    void OnCloseButtonPressed() { Run("OnCloseButton"); }
    void OnEpisodeButtonPressed() { Run("OnEpisodeButton"); }
    void OnSpotShopButtonPressed() { Run("OnSpotShopButton"); }
    void OnPlayButton();
    void OnEpisodeButton();
    void OnSpotShopButton();
    void OnChangeTheme(); // nothing calls it

    // The switch shows status: its knob's picture, and knob and fill moving there over delay seconds.
    void ButtonAnim(GameObject& t, bool status, float delay);

    nlohmann::json DumpState() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Toggle(Link<GameObject>& toggle, void (*flip)(), bool (*status)());
};

} // namespace tessivo
