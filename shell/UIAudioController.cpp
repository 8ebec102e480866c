#include "shell/UIAudioController.h"

#include "core/Locator.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "shell/AudioManager.h"
#include "shell/AudioReplacements.h"
#include "shell/AudioSource.h"
#include "shell/ExtentionMenthods.h"
#include "shell/GameplayLink.h"
#include "shell/OfferThemeAudio.h"

#include <algorithm>

namespace tessivo {

void UIAudioController::Awake()
{
    // Its own creation step: no first-wins removal, the app makes exactly one.
    Locator::ProvideFirst<UIAudioController>(this);
    AudioManager::initAudioStatus();
    m_effects = Owner().GetComponent<AudioSource>();
    GetScene().KeepForRun(Owner());
}

void UIAudioController::OnEnable()
{
    m_connections.Add(AudioManager::OnMusicStatusChangedEvent, [this](bool on) { OnMusicStatusChanged(on); });
}

void UIAudioController::OnDisable() { m_connections.Clear(); }

void UIAudioController::SetBGAudioSource(AudioSource* source) { m_music = source; }

// Taps

void UIAudioController::PlayTap(const std::string& clip)
{
    if (AudioManager::SoundStatus)
        ExtentionMenthods::audio_playOneShot(m_effects.Get(), clip, false);
}

// The tapped button is the event system's selection; the object handed to the
// argument forms is not used for this.
void UIAudioController::AnimateSelection()
{
    EventSystem* events = Locator::Find<EventSystem>();
    GameObject* selected = events ? events->Selected() : nullptr;
    if (selected && selected->GetComponent<Button>())
        PlayButtonClickAnimation(selected, 0.1f);
}

void UIAudioController::OnButtonTap()
{
    PlayTap(ButtonTapSound);
    AnimateSelection();
}

void UIAudioController::OnButtonTap(GameObject*, ButtonTypes, bool PlayTapSound, const std::string& buttonSwapSound)
{
    if (PlayTapSound)
        PlayTap(buttonSwapSound.empty() ? ButtonTapSound : buttonSwapSound);
    AnimateSelection();
}

void UIAudioController::OnButtonTap(GameObject* clickedbutton, ButtonTypes buttonType, bool PlayTapSound)
{
    OnButtonTap(clickedbutton, buttonType, PlayTapSound, ButtonTapSound);
}

void UIAudioController::PlayButtonCloseSound(float)
{
    PlayTap(Close_Button);
    AnimateSelection();
}

void UIAudioController::PlayButtonClickAnimation(GameObject* pressedButton, float)
{
    if (!pressedButton)
        return;
    // A press whose animation has run out, or whose button has gone, is forgotten.
    std::erase_if(m_presses, [](const Press& press) { return !press.tween.IsActive(); });
    Ref<RectTransform> rect = &RectOf(*pressedButton);
    const ObjectId owner = pressedButton->Id();
    auto it = FindPress(owner);
    if (it == m_presses.end()) {
        Press press { owner, rect->LocalScale(), pressedButton->GetComponent<Animator>(), false, {} };
        // The button's own animation would fight the press; it gets back what it had.
        press.defaultstatus = press.animator && press.animator->Enabled();
        if (press.animator)
            press.animator->SetEnabled(false);
        m_presses.push_back(press);
        it = std::prev(m_presses.end());
    } else {
        // A second press while the first still runs starts over from the resting
        // scale, never from a half-shrunk one.
        it->tween.Kill();
    }
    const Vec3 scale = it->scale;
    // Both steps die with the player or the button, so `this` and the rect are there when they end.
    // The 0.1 is taken off, not applied as a factor, and z goes to 1.
    it->tween = TweenTo(*rect, "scale", Vec3 { scale.x - 0.1f, scale.y - 0.1f, 1 }, 0.1f)
                    .SetEase(Ease::Linear)
                    .OnComplete([this, rect, scale, owner] {
                        auto press = FindPress(owner);
                        if (press == m_presses.end() || !rect)
                            return;
                        press->tween = TweenTo(*rect, "scale", scale, 0.1f).SetEase(Ease::Linear).OnComplete([this, owner] {
                            auto done = FindPress(owner);
                            if (done == m_presses.end())
                                return;
                            if (done->animator && done->defaultstatus)
                                done->animator->SetEnabled(true);
                            m_presses.erase(done);
                        });
                    });
}

std::vector<UIAudioController::Press>::iterator UIAudioController::FindPress(ObjectId button)
{
    return std::find_if(m_presses.begin(), m_presses.end(), [button](const Press& p) { return p.button == button; });
}

void UIAudioController::OnPlayAudioOneShot(const std::string& clip) { PlayTap(clip); }

void UIAudioController::OnPlayAudioOneShot(const std::string& clip, float delay)
{
    if (!AudioManager::SoundStatus)
        return;
    StartRoutine("OnPlayAudioOneShot", [](UIAudioController* self, std::string clip, float delay) -> Routine {
        if (delay > 0)
            co_await Wait::Seconds(delay);
        self->PlayTap(clip); // checks the switch again: it may have gone off meanwhile
    }(this, clip, delay));
}

// Music

void UIAudioController::ClearEffectsSource()
{
    if (m_effects && !m_effects->clip().empty()) {
        m_effects->setClip({});
        m_effects->setLoop(false);
    }
}

std::string UIAudioController::MenuClip() const
{
    if (auto* offer = Locator::Find<OfferThemeAudio>())
        if (std::string theme = offer->ThemeAudioClip(); !theme.empty())
            return theme;
    return MainMenuBG;
}

void UIAudioController::FadeMusic(float volume, float seconds, std::function<void()> onComplete)
{
    // One id for every fade: an older fade-out, or the restart queued behind
    // it, must never act on music started after it.
    GetScene().Tweens().Kill(kMusicFadeId);
    if (!m_music)
        return;
    Tween fade = TweenTo(*m_music, "volume", volume, seconds).SetEase(Ease::Linear).SetId(kMusicFadeId);
    if (onComplete)
        fade.OnComplete(std::move(onComplete));
}

void UIAudioController::StartMusic(const std::string& clip, bool setLoop, bool loop)
{
    m_music->setClip(clip);
    if (setLoop)
        m_music->setLoop(loop);
    ExtentionMenthods::audio_play(m_music.Get());
}

// A busy source first fades down to 0.3 over 1 s; then the clip starts and
// fades up to 1 over 1 s. The clip is read when it starts.
void UIAudioController::SwitchMusic(bool busy, std::function<std::string()> clip, bool loop)
{
    auto start = [this, clip = std::move(clip), loop] {
        FadeMusic(1, 1);
        StartMusic(clip(), true, loop);
    };
    if (busy) {
        FadeMusic(0.3f, 1, [this, start] {
            if (m_music)
                start();
        });
    } else {
        m_music->setVolume(0.3f);
        start();
    }
}

void UIAudioController::EnableBGSoundForMainMenu()
{
    ClearEffectsSource();
    if (!AudioManager::MusicStatus || !m_music)
        return;
    SwitchMusic(m_music->isPlaying(), [this] { return MenuClip(); }, true);
}

void UIAudioController::EnableBGSoundForGamePlay()
{
    ClearEffectsSource();
    if (!AudioManager::MusicStatus || !m_music)
        return;
    // Here a source that merely holds a clip counts as busy too.
    SwitchMusic(m_music->isPlaying() || !m_music->clip().empty(), [this] { return GameplayBGMusic; }, true);
}

void UIAudioController::EnableBGSoundForLevelComplete()
{
    if (!AudioManager::MusicStatus || !m_music)
        return;
    SwitchMusic(m_music->isPlaying(), [this] { return LevelCompleteBG; }, false);
}

void UIAudioController::EnableBGSoundForUI()
{
    if (!AudioManager::MusicStatus || !m_music)
        return;
    FadeMusic(1, 1.5f);
    StartMusic(MenuClip(), false, false);
}

void UIAudioController::EnableBGSoundForUI(const std::string& _clip, bool playShot, bool fromplayer)
{
    if (!AudioManager::MusicStatus || !m_music || m_music->isPlaying())
        return;
    m_music->setVolume(0.3f);
    FadeMusic(1, 2.5f);
    m_music->setClip(_clip);
    if (playShot)
        ExtentionMenthods::audio_playOneShot(m_music.Get(), _clip, fromplayer);
    else
        ExtentionMenthods::audio_play(m_music.Get());
}

void UIAudioController::DisableBGSoundForUI(bool dOFade)
{
    if (!m_music || !m_music->isPlaying())
        return;
    if (!dOFade) {
        // A pending fade would otherwise restart the music it was leading to.
        GetScene().Tweens().Kill(kMusicFadeId);
        m_music->Stop();
        return;
    }
    FadeMusic(0, 2.5f, [this] {
        if (m_music)
            m_music->Stop();
    });
}

void UIAudioController::OnMusicStatusChanged(bool isMusicEnabled)
{
    if (!isMusicEnabled)
        DisableBGSoundForUI(false);
    else if (Locator::Find<GameplayLink>())
        EnableBGSoundForGamePlay();
    else
        EnableBGSoundForUI();
}

void UIAudioController::SetSoundVolume(float value)
{
    if (m_music)
        m_music->setVolume(value);
    if (m_effects)
        m_effects->setVolume(value);
}

void UIAudioController::PlayMusicClip(AudioSource* audio_source, const std::string& clip)
{
    if (!AudioManager::SoundStatus || clip.empty() || !audio_source)
        return;
    audio_source->setClip(IsReplacedAudioAvailable(clip));
    audio_source->Play();
}

std::string UIAudioController::IsReplacedAudioAvailable(const std::string& clip) const
{
    if (auto* replacements = Locator::Find<AudioReplacements>())
        if (std::string replacement = replacements->ReplacementFor(clip); !replacement.empty())
            return replacement;
    return clip;
}

const PropertyTable& UIAudioController::Properties()
{
    using P = PropertyOf<UIAudioController>;
    using U = UIAudioController;
    static const PropertyTable table {
        P::Field("MainMenuBG", &U::MainMenuBG),
        P::Field("GameplayBGMusic", &U::GameplayBGMusic),
        P::Field("LevelCompleteBG", &U::LevelCompleteBG),
        P::Field("ButtonTapSound", &U::ButtonTapSound),
        P::Field("Close_Button", &U::Close_Button),
    };
    return table;
}

} // namespace tessivo
