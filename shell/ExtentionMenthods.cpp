/*
 * Gathers stateless helpers for screens: window transitions, rectangle and prefab set-up, tolerant
 * parsing, sound playback and time text. The parsers return the caller's default on bad input, and
 * the audio helpers do nothing without a source. Sound names for one-shot and delayed playback
 * first pass through a lookup that may swap in a downloaded clip.
 */
#include "shell/ExtentionMenthods.h"

#include "core/Locator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RectTransform.h"
#include "shell/AudioManager.h"
#include "shell/AudioReplacements.h"
#include "shell/AudioSource.h"
#include "shell/Constants.h"
#include "shell/FadeGameObjectAnim.h"
#include "shell/ScaleGameObjectAnim.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>
#include <vector>

namespace tessivo {

namespace {
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A whole number of seconds from a float, clamped so an absurd value gives
// absurd digits rather than undefined behaviour.
long long WholeSeconds(double seconds)
{
    // NaN must be caught before the clamp, which would let it through to an integer conversion
    // that is undefined for it. Infinity clamps to the int limit.
    if (std::isnan(seconds))
        return 0;
    constexpr double limit = static_cast<double>(std::numeric_limits<int>::max());
    return static_cast<long long>(std::trunc(std::clamp(seconds, -limit, limit)));
}

// A downloaded clip of the same name, when there is one.
std::string Replaced(const std::string& clip)
{
    // The given name is kept when no replacement table is registered, the table is empty or it has
    // no entry for this clip.
    if (auto* replacements = Locator::Find<AudioReplacements>(); replacements && replacements->HasAny() && !clip.empty())
        if (std::string replacement = replacements->ReplacementFor(clip); !replacement.empty())
            return replacement;
    return clip;
}

std::string TwoDigits(long long value)
{
    char buffer[32];
    // The sign is written apart from the digits so that -5 gives "-05"; a plain two-wide format
    // would give "-5". Larger values are not cut: 123 stays "123".
    std::snprintf(buffer, sizeof buffer, value < 0 ? "-%02lld" : "%02lld", value < 0 ? -value : value);
    return buffer;
}
} // namespace

namespace {
constexpr const char* kContentPanels[] = { "MainContent", "SafeArea/MainContent" };

FadeGameObjectAnim* BackdropOf(GameObject& window)
{
    GameObject* backdrop = window.Find("BlackBg");
    return backdrop ? backdrop->GetComponent<FadeGameObjectAnim>() : nullptr;
}
} // namespace

bool ExtentionMenthods::OnWindowSpawned(GameObject& thisWindow)
{
    if (auto* backdrop = BackdropOf(thisWindow))
        backdrop->DoFadeInAnim();
    // Both paths are tried without stopping at the first hit, so a window with a panel at each
    // place animates both. A missing panel or animation component is skipped.
    for (const char* path : kContentPanels)
        if (GameObject* panel = thisWindow.Find(path))
            if (auto* scale = panel->GetComponent<ScaleGameObjectAnim>())
                scale->DoScaleUpAnim(0.1f);
    return false;
}

bool ExtentionMenthods::OnWindowDespawned(GameObject& thisWindow)
{
    if (auto* backdrop = BackdropOf(thisWindow))
        backdrop->DoFadeOutAnim(0.2f);
    // The window itself is passed along with its panel, because the scale component sits on the
    // panel and not on the window's root.
    for (const char* path : kContentPanels)
        if (GameObject* panel = thisWindow.Find(path))
            if (auto* scale = panel->GetComponent<ScaleGameObjectAnim>())
                scale->DoScaleDownAnim(thisWindow, 0);
    return false;
}

void ExtentionMenthods::ResetRectTransform(GameObject& thisObject)
{
    RectTransform& rect = RectOf(thisObject);
    rect.SetSizeDelta({ 0, 0 });
    rect.SetLocalScale({ 1, 1, 1 });
    rect.SetLocalPosition({ 0, 0 });
    rect.SetLocalZ(0);
}

void ExtentionMenthods::ResetRectTransformFB(GameObject& thisObject)
{
    ResetRectTransform(thisObject);
    // This must follow the reset, which puts the depth back to 0.
    RectOf(thisObject).SetLocalZ(-700);
}

GameObject* ExtentionMenthods::CreateFromPrefab(const GameObject& pref, GameObject* parentObj, bool activeStatus)
{
    GameObject* created = pref.GetScene().Instantiate(pref, nullptr);
    if (parentObj) {
        RectTransform& rect = RectOf(*created);
        const Vec2 world = rect.WorldPosition();
        created->SetParent(parentObj);
        rect.SetWorldPosition(world);
    }
    RectTransform& rect = RectOf(*created);
    // Placement carried by the prefab is overwritten here, so with a parent the object ends at
    // local position 0 rather than at the prefab's own offset.
    rect.SetLocalScale({ 1, 1, 1 });
    rect.SetLocalPosition({ 0, 0 });
    rect.SetLocalZ(0);
    rect.SetRotation(0);
    // Activation comes last, after the parent and the transform are set.
    created->SetActive(activeStatus);
    return created;
}

Affine2D ExtentionMenthods::TransformTo(const RectTransform& from, const RectTransform& to)
{
    // The right-hand map applies first: from's local space to world, then world to to's local
    // space.
    return to.WorldToLocal() * from.LocalToWorld();
}

Rect ExtentionMenthods::RectRelativeTo(const RectTransform& transform, const RectTransform& to)
{
    const Affine2D map = TransformTo(transform, to);
    const Rect own = transform.GetRect();
    // Only two opposite corners are mapped. With scale 2 and offset 10, corners (0, 0) and (50,
    // 20) become (10, 10) and (110, 50), giving width 100 and height 40.
    const Vec2 lower = map.Apply(own.Min());
    const Vec2 upper = map.Apply(own.Max());
    return { lower.x, lower.y, upper.x - lower.x, upper.y - lower.y };
}

int ExtentionMenthods::TryParseInt(const std::string& Value, int defaultValueToReturn)
{
    std::string text = Trimmed(Value);
    if (!text.empty() && text.front() == '+')
        text.erase(text.begin());
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole trimmed text must be a number within int's range: " +42 " gives 42, while "12abc",
    // an empty text or an overflowing value gives the default. Unlike the float parser, this one
    // takes no group commas, so "1,234" also gives the default.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return defaultValueToReturn;
    return value;
}

float ExtentionMenthods::TryParseFloat(const std::string& Value, float defaultValueToReturn)
{
    return Constants::FloatParseHandle(Value).value_or(defaultValueToReturn);
}

double ExtentionMenthods::TryParseDouble(const std::string& Value, double defaultValueToReturn)
{
    return Constants::DoubleParseHandle(Value).value_or(defaultValueToReturn);
}

std::tm ExtentionMenthods::TryParseDateTime(const std::string& Value, const std::tm& defaultTime)
{
    const std::string text = Trimmed(Value);
    // The formats are tried in turn and the first that fits the whole text wins. A date without a
    // time leaves the hour, minute and second at 0.
    for (const char* format : { "%Y-%m-%d %H:%M:%S", "%m/%d/%Y %I:%M:%S %p", "%m/%d/%Y %H:%M:%S", "%Y-%m-%d", "%m/%d/%Y" }) {
        std::tm parsed {};
        std::istringstream in(text);
        // The classic locale keeps the AM and PM names independent of the process locale.
        in.imbue(std::locale::classic());
        in >> std::get_time(&parsed, format);
        // Leftover text refuses a format. "3/4/2024 5:06:07 PM" would otherwise pass the 24-hour
        // format with its PM ignored.
        if (!in.fail() && (in >> std::ws).eof()) {
            // A negative value tells mktime to work out daylight saving itself; the zero from
            // initialisation would claim that it is off.
            parsed.tm_isdst = -1;
            return parsed;
        }
    }
    return defaultTime;
}

AudioSource* ExtentionMenthods::audioSource(GameObject* thisObject)
{
    return thisObject ? thisObject->GetComponent<AudioSource>() : nullptr;
}

void ExtentionMenthods::audio_playOneShot(AudioSource* srcAudio, const std::string& audio, bool fromPlayer)
{
    if (!srcAudio || (!AudioManager::SoundStatus && !fromPlayer))
        return;
    srcAudio->PlayOneShot(Replaced(audio));
}

void ExtentionMenthods::audio_playOneShot(GameObject* t, const std::string& audio)
{
    // A missing source needs no check here, since the overload called below returns on null.
    if (t && AudioManager::SoundStatus)
        audio_playOneShot(audioSource(t), audio, false);
}

void ExtentionMenthods::audio_play(AudioSource* srcAudio, const std::string& audio)
{
    if (!srcAudio)
        return;
    if (!audio.empty())
        srcAudio->setClip(audio);
    srcAudio->Play();
}

void ExtentionMenthods::audio_playDelayed(AudioSource* srcAudio, float delay, const std::string& audio)
{
    if (!srcAudio)
        return;
    // The clip changes at once and only the playing waits. An empty name reuses the source's
    // current clip, which may itself be replaced.
    srcAudio->setClip(Replaced(audio.empty() ? srcAudio->clip() : audio));
    // The source can be destroyed during the delay, so the callback checks a reference before
    // playing.
    Ref<AudioSource> source = srcAudio;
    srcAudio->Invoke("audio_playDelayed", delay, [source] {
        if (source)
            source->Play();
    });
}

void ExtentionMenthods::SetLayerRecursively(GameObject& gameObject, int layer)
{
    // The object is set before its children, and the recursion goes as deep as the hierarchy does.
    gameObject.SetLayer(layer);
    for (std::size_t i = 0; i < gameObject.ChildCount(); ++i)
        SetLayerRecursively(*gameObject.Child(i), layer);
}

void ExtentionMenthods::SetEmissionZeroRecursively(GameObject& gameObject)
{
    std::vector<ParticleEmitter*> emitters;
    gameObject.GetComponentsInChildren(emitters, true);
    for (ParticleEmitter* emitter : emitters) {
        emitter->rate = 0;
        emitter->startColor = Color(1, 1, 1, 0);
    }
}

std::string ExtentionMenthods::convertTimeString(float passingArg)
{
    const long long whole = WholeSeconds(passingArg);
    // The remainder is taken from the original value. For 3725.9 the whole part 3725 gives 1 hour
    // and the remainder 125 gives 2 minutes and 5 seconds: "01 : 02 : 05". 90000 gives "25 : 00 :
    // 00".
    const long long rest = WholeSeconds(std::fmod(static_cast<double>(passingArg), 3600.0));
    return TwoDigits(whole / 3600) + " : " + TwoDigits(rest / 60) + " : " + TwoDigits(rest % 60);
}

} // namespace tessivo
