#pragma once

#include "core/Math.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/Routine.h"

#include <string>

namespace tessivo {

class Animator;
class Image;
class RectTransform;

// One rectangle's layout for a wide desktop window, each value behind its
// switch. SetValueAfterDelay takes the rectangle from the orientation's own
// layout components and puts the values in place; nothing calls it yet.
class WSA_PositionSet final : public Component {
public:
    bool doUpdateAnchor = false;
    Vec2 Anchor_min_L {}, Anchor_max_L {};
    bool doUpdatePivot = false;
    Vec2 Pivot_L {};
    bool doUpdatePosition = false;
    Vec2 Position_L {};
    bool doUpdateAfterInappPosition = false;
    Vec2 AfterInappPosition_L {}; // in place of Position_L once ads are removed
    bool doUpdateSizeDelta = false;
    Vec2 size_L {};
    bool doUpdateOffset = false;
    Vec2 offsetMax_L {}, offsetMin_L {};
    bool doScaleObject = false;
    Vec3 setScale { 1, 1, 1 };
    float setDelay = 0;
    RectTransform* currentRect = nullptr;

    void SetValueAfterDelay();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

// The adapters below keep their settings for the templates; on this build
// they change nothing.
class WSA_ChangeScale final : public Component {
public:
    float startAspectRation = 0;
    Vec3 lowerAspectionScale {};
    Vec3 setDefaultScale { 1, 1, 1 };
    float setDelay = 0;
    RectTransform* currentRect = nullptr;

    void OnScreenSizeChanged() {}

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

class WSA_ImageSet final : public Component {
public:
    Link<Image> Image_Object;
    std::string Sprite_Object, Image_WSA;
    Link<Animator> _Animator;
    std::string AnimatorController_WSA;

    static const PropertyTable& Properties();
};

class ChangeAnchorForWindows final : public Component {
public:
    bool isSetDelay = false;
    float DelayTime = 0;

    // Waits for the end of a frame; nothing starts it.
    Routine CompleteScreenSpawn();

    static const PropertyTable& Properties();
};

class ManageScreenInCenter_Windows final : public Component {
public:
    static constexpr double kDelay = 0.2;

    Vec2 anchorMaxValue {}, anchorMinValue {}, sizeDeltaValue {};
    int calls = 0; // how often ScreenInCenter ran

    void ScreenInCenter() { ++calls; }

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

class BackgroundMusic_WSA final : public Component {
public:
    static const PropertyTable& Properties()
    {
        static const PropertyTable none;
        return none;
    }
};

} // namespace tessivo
