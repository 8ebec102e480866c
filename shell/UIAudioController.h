#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Property.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/ui/Animator.h"
#include "shell/AudioSource.h"

#include <functional>
#include <string>
#include <vector>

namespace tessivo {

// Button tap and close sounds with a short press animation, one-shot effects
// for everyone, and the background music of the menu, the game and the
// game-over screen. Kept for the whole run.
class UIAudioController : public Component {
public:
    static UIAudioController* Instance() { return Locator::Find<UIAudioController>(); }
    enum class ButtonTypes {
        blue_button_type_1, blue_button_type_fconnect, Green_button_type_1, green_button_type_2, next_map_button,
        purple_button, close_button, Circlebutton_blue, Circlebutton_green, Circlebutton_orange, Pink_button_type_1,
        orange_button, None
    };

    // Clips, by the names the audio device knows them.
    std::string MainMenuBG = "menu_music";
    std::string GameplayBGMusic = "game_music";
    std::string LevelCompleteBG = "game_over";
    std::string ButtonTapSound = "tap";
    std::string Close_Button = "close";

    AudioSource* thisAudioSource() const { return m_effects.Get(); }
    AudioSource* BGAudioSource() const { return m_music.Get(); }
    void SetBGAudioSource(AudioSource* source);

    void OnButtonTap();
    void OnButtonTap(GameObject* clickedbutton, ButtonTypes buttonType, bool PlayTapSound, const std::string& buttonSwapSound);
    void OnButtonTap(GameObject* clickedbutton, ButtonTypes buttonType, bool PlayTapSound);
    void PlayButtonCloseSound(float des_value);
    void PlayButtonClickAnimation(GameObject* pressedButton, float des_value);
    void OnPlayAudioOneShot(const std::string& clip);
    void OnPlayAudioOneShot(const std::string& clip, float delay);

    void EnableBGSoundForMainMenu();
    void EnableBGSoundForGamePlay();
    void EnableBGSoundForLevelComplete();
    void EnableBGSoundForUI();
    void EnableBGSoundForUI(const std::string& _clip, bool playShot, bool fromplayer);
    void DisableBGSoundForUI(bool dOFade);
    void OnMusicStatusChanged(bool isMusicEnabled);
    void SetSoundVolume(float value);
    void PlayMusicClip(AudioSource* audio_source, const std::string& clip);
    std::string IsReplacedAudioAvailable(const std::string& clip) const;
    void OnScreenSpwan() {}

    static const PropertyTable& Properties();

    // The one id every music fade carries: a new fade kills the previous one.
    static constexpr const char* kMusicFadeId = "UIAudioController.MusicFade";

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayTap(const std::string& clip);
    void AnimateSelection();
    void ClearEffectsSource();
    std::string MenuClip() const;
    void FadeMusic(float volume, float seconds, std::function<void()> onComplete = {});
    void StartMusic(const std::string& clip, bool setLoop, bool loop);
    void SwitchMusic(bool busy, std::function<std::string()> clip, bool loop);

    // A button's press animation, from its first press until its last step has run.
    struct Press {
        ObjectId button;
        Vec3 scale; // the resting scale
        Ref<Animator> animator;
        bool defaultstatus;
        Tween tween; // the step running now
    };

    std::vector<Press>::iterator FindPress(ObjectId button);

    Ref<AudioSource> m_effects;
    Ref<AudioSource> m_music;
    Connections m_connections;
    std::vector<Press> m_presses;
};

} // namespace tessivo
