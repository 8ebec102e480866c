#pragma once

#include "core/Locator.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

namespace tessivo {

// A 720x1280 screen with one root canvas at scale 1 and an event system.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Screen::Reset();
        provided.Provide<InputState>(input);
        canvasObject = scene.CreateObject("Canvas");
        canvasObject->AddComponent<CanvasScaler>();
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
        events = scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
        canvas->Refresh();
    }

    // An object with a rect of the given size centred at a canvas point.
    GameObject* Box(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size)
    {
        GameObject* o = scene.CreateObject(name, parent ? parent : canvasObject);
        RectTransform& rt = RectOf(*o);
        rt.SetAnchors({ 0, 0 }, { 0, 0 });
        rt.SetSizeDelta(size);
        rt.SetWorldPosition(centre);
        return o;
    }
    Image* Picture(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size)
    {
        return Box(name, parent, centre, size)->AddComponent<Image>();
    }

    // Screen pixels of a canvas point (y flips).
    Vec2 Px(Vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }
    void Down(Vec2 c, int id = 0) { Input::FeedPointer(PointerAction::Down, id, Px(c)); }
    void Move(Vec2 c, int id = 0) { Input::FeedPointer(PointerAction::Move, id, Px(c)); }
    void Up(Vec2 c, int id = 0) { Input::FeedPointer(PointerAction::Up, id, Px(c)); }
    void Frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            scene.Frame(1.0 / 60);
            Input::NewFrame();
        }
    }

    // Before the scene, so its components still find the input while they go.
    InputState input;
    Locator::Scope provided;
    Scene scene;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

} // namespace tessivo
