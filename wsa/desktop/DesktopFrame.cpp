/*
 * Builds and maintains the frame that fills a wide window on both sides of the screens' canvas.
 * Open creates the object tree once and lays it out; after that Update calls Layout every frame,
 * which does work only when the area or scale has changed. Layout, Shown and the dump all find the
 * panel by the name Open gives it. The dump registered in Awake reports the frame's present state
 * to the driver and is withdrawn in OnDestroy.
 */
#include "wsa/desktop/DesktopFrame.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Templates.h"
#include "platform/driver/DumpRegistry.h"
#include "wsa/desktop/StaticVideoAdsController.h"
#include "wsa/desktop/WindowsPanelBgChange.h"

#include <algorithm>
#include <cmath>

namespace tessivo {

namespace {
constexpr const char* kPanel = "WindowsPanel";
// Our own id in the desktop store, as the cross-promotion knows it.
constexpr const char* kWindowsAppId = "9NTESSIVOGAME";

// Each value is rounded on its own, so x 10.4 with width 5.4 gives 10 and 5 although the right
// edge lies at 15.8.
nlohmann::json Pixels(const Rect& r)
{
    return { std::lround(r.x), std::lround(r.y), std::lround(r.width), std::lround(r.height) };
}

// The frame's buttons as the driver's targets: path from the scene's root, rect in screen pixels.
void CollectButtons(const Canvas& canvas, GameObject& object, const std::string& path, nlohmann::json& out)
{
    // An inactive object ends the descent, so buttons beneath it are not offered as targets
    // either.
    if (!object.ActiveInHierarchy())
        return;
    if (object.GetComponent<Button>())
        out.push_back({ { "path", path }, { "rect", Pixels(canvas.CanvasToScreen(RectOf(object).WorldRect())) } });
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        CollectButtons(canvas, *object.Child(i), path + "/" + object.Child(i)->Name(), out);
}
} // namespace

DesktopFrame* DesktopFrame::Open(Scene& scene, Canvas& screens)
{
    screens.SetWideArea(kWideFrom, kAreaAspect);
    GameObject* root = scene.CreateObject("DesktopFrame");
    RectOf(*root);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetScaleMode(CanvasScaler::Mode::ConstantPixelSize); // the screens' scale, followed below
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(-100); // behind every screen
    root->AddComponent<GraphicRaycaster>();
    auto* frame = root->AddComponent<DesktopFrame>();
    // Set only after AddComponent returns, so Awake must not use it; the dump reads it when
    // called, behind Shown.
    frame->m_screens = &screens;
    if (GameObject* panel = Templates::Instantiate("scene/DesktopFrame", root, &scene))
        panel->SetName(kPanel);
    // The video house ads live with the frame; while the list's stored version is 0 they only make their
    // folder and warm their player up.
    GameObject* videos = scene.CreateObject("VideoAds", root);
    // Kept inactive until MainContent and the store id are in place, so the controller is switched
    // on with both present.
    videos->SetActive(false);
    RectOf(*videos);
    RectOf(*scene.CreateObject("MainContent", videos));
    videos->AddComponent<StaticVideoAdsController>()->gameWindowStoreId = kWindowsAppId;
    videos->SetActive(true);
    frame->Layout();
    return frame;
}

void DesktopFrame::Awake()
{
    m_dumpId = DumpRegistry::Add("desktopFrame", [this]() -> nlohmann::json {
        // Also guards the code below, which dereferences the panel and m_screens unchecked.
        if (!Shown())
            return nullptr;
        GameObject* panel = Owner().Find(kPanel);
        auto* looks = panel ? panel->GetComponent<WindowsPanelBgChange>() : nullptr;
        nlohmann::json buttons = nlohmann::json::array();
        CollectButtons(*Owner().GetComponent<Canvas>(), *panel, Owner().Name() + "/" + kPanel, buttons);
        nlohmann::json sides = nlohmann::json::object();
        for (const char* side : { "LeftSide", "RightSide" })
            if (GameObject* o = panel->Find(side))
                sides[side] = { { "rect", Pixels(Owner().GetComponent<Canvas>()->CanvasToScreen(RectOf(*o).WorldRect())) },
                                { "sprite", o->GetComponent<Image>() ? o->GetComponent<Image>()->Sprite() : "" } };
        // A missing WindowsPanelBgChange is reported as "MainMenu", like every look other than
        // Gameplay.
        return { { "area", Pixels(m_screens->ScreenArea()) },
                 { "look", looks && looks->CurrentLook() == WindowsPanelBgChange::Look::Gameplay ? "Gameplay" : "MainMenu" },
                 { "sides", sides },
                 { "targets", buttons } };
    });
}

// The registered function captures this, so it must not outlive the component.
void DesktopFrame::OnDestroy() { DumpRegistry::Remove(m_dumpId); }

bool DesktopFrame::Shown() const
{
    const GameObject* panel = Owner().Find(kPanel);
    return panel && panel->ActiveSelf() && m_screens;
}

void DesktopFrame::Update() { Layout(); }

// The sides fill the window beside the screens' area, at the screens' scale;
// the buttons shrink when a side is narrower than they are laid out.
void DesktopFrame::Layout()
{
    Canvas* screens = m_screens.Get();
    GameObject* panel = Owner().Find(kPanel);
    if (!screens || !panel)
        return;
    const Rect area = screens->ScreenArea();
    const float scale = screens->ScaleFactor();
    // Exact float comparison is enough here, since unchanged values come back identical.
    if (area == m_laidOut && scale == m_laidOutScale)
        return;
    m_laidOut = area;
    m_laidOutScale = scale;
    panel->SetActive(!screens->CoversScreen());
    Owner().GetComponent<CanvasScaler>()->SetConstantScale(scale);
    Owner().GetComponent<Canvas>()->Refresh();
    // At least 1, so a window of zero width does not divide by zero.
    const float W = float(std::max(1, Screen::Width()));
    // Anchors are fractions of the window: in a 1000 pixel window, an area at x 300 and 400 wide
    // gives 0.3 and 0.7.
    const float left = area.x / W, right = (area.x + area.width) / W;
    // The left margin sets the fit for both sides. 300 pixels at scale 2 are 150 units; the
    // content shrinks if that is below kContentWidth and is never enlarged beyond 1.
    const float sideUnits = area.x / (scale > 0 ? scale : 1);
    const float fit = std::clamp(sideUnits / kContentWidth, 0.f, 1.f);
    auto place = [&](const char* side, float from, float to) {
        GameObject* o = panel->Find(side);
        if (!o)
            return;
        RectTransform& rect = RectOf(*o);
        // With zero offsets the side's edges lie exactly on its anchors, over the full height.
        rect.SetAnchors({ from, 0 }, { to, 1 });
        rect.SetOffsetMin({ 0, 0 });
        rect.SetOffsetMax({ 0, 0 });
        if (GameObject* content = o->Find("Content"))
            RectOf(*content).SetLocalScale({ fit, fit, 1 });
    };
    place("LeftSide", 0, left);
    place("RightSide", right, 1);
}

} // namespace tessivo
