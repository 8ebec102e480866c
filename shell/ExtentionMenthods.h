#pragma once

#include "core/Math.h"
#include "engine/ui/Affine2D.h"

#include <ctime>
#include <string>

namespace tessivo {

class AudioSource;
class GameObject;
class RectTransform;

// Small helpers shared by every screen: the standard open and close
// transitions, rectangle resets, tolerant parsing, recursive settings and the
// time text.
class ExtentionMenthods {
public:
    // The open transition: the "BlackBg" backdrop fades in and the "MainContent"
    // (or "SafeArea/MainContent") panel pops up. Returns false: the stack keeps
    // the screen.
    static bool OnWindowSpawned(GameObject& thisWindow);
    // The close transition. Returns false: the stack disposes of the screen
    // itself, the transition never does.
    static bool OnWindowDespawned(GameObject& thisWindow);

    // Local position (0, 0, 0), scale 1, size offsets 0.
    static void ResetRectTransform(GameObject& thisObject);
    // The same at depth -700.
    static void ResetRectTransformFB(GameObject& thisObject);

    // Instantiates pref under parentObj (keeping its world position, then local
    // scale 1, position 0, rotation 0) and sets it active as asked.
    static GameObject* CreateFromPrefab(const GameObject& pref, GameObject* parentObj, bool activeStatus = true);

    // Maps points from from's local space into to's.
    static Affine2D TransformTo(const RectTransform& from, const RectTransform& to);
    // The rectangle's corners, taken in its own space, mapped into to's space.
    static Rect RectRelativeTo(const RectTransform& transform, const RectTransform& to);

    // The number, or the default when the text is not one (en-US format).
    static int TryParseInt(const std::string& Value, int defaultValueToReturn);
    static float TryParseFloat(const std::string& Value, float defaultValueToReturn);
    static double TryParseDouble(const std::string& Value, double defaultValueToReturn);
    // "yyyy-MM-dd HH:mm:ss" or the en-US "M/d/yyyy h:mm:ss AM"; the default otherwise.
    static std::tm TryParseDateTime(const std::string& Value, const std::tm& defaultTime);

    // The audio source on that object, or none.
    static AudioSource* audioSource(GameObject* thisObject);
    // Once, over whatever the source plays; silent while sound is off unless
    // the player asked for it. A downloaded clip of the same name stands in.
    static void audio_playOneShot(AudioSource* srcAudio, const std::string& audio, bool fromPlayer);
    // On the object's source, when the object and its source exist and sound is on.
    static void audio_playOneShot(GameObject* t, const std::string& audio);
    // The clip (or the source's own when empty) becomes the source's clip and
    // plays. No replacement and no switch: the callers check their switches.
    static void audio_play(AudioSource* srcAudio, const std::string& audio = {});
    static void audio_playDelayed(AudioSource* srcAudio, float delay, const std::string& audio = {});

    static void SetLayerRecursively(GameObject& gameObject, int layer);
    // Every particle emitter in the subtree stops emitting new particles and
    // starts them transparent white.
    static void SetEmissionZeroRecursively(GameObject& gameObject);

    // Whole hours, minutes and seconds in two digits each, joined by " : ";
    // hours do not wrap at 24.
    static std::string convertTimeString(float passingArg);
};

} // namespace tessivo
