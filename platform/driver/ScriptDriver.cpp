/*
 * Runs script commands against the app and reports its UI as JSON. RunFile parses a whole file
 * before it runs any of it, while RunInteractive answers line by line; both hand their commands to
 * Execute, which feeds input or calls a hook and, for many commands, steps the app so that the
 * effect is in place for the next one. Dump takes the screen stack and collects the targets and
 * labels of each screen, with the draw list deciding what covers what. A press stays held across
 * commands in m_held and m_heldAt, so move and release need an earlier press.
 */
#include "platform/driver/ScriptDriver.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/UiWalk.h"
#include "engine/ui/Graphic.h"
#include "platform/App.h"
#include "platform/driver/DumpRegistry.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <iostream>
#include <optional>
#include <set>
#include <unordered_map>

namespace tessivo {

namespace {
// Builds the path from the object upwards, leaving out the canvas itself: an Item in a List in a
// Shop gives Shop/List/Item. An object outside that canvas gets its path from the top of its own
// tree.
std::string PathUnderCanvas(const GameObject& object, const GameObject& canvas)
{
    std::string path = object.Name();
    for (const GameObject* o = object.Parent(); o && o != &canvas; o = o->Parent())
        path = o->Name() + "/" + path;
    return path;
}

bool Tappable(const GameObject& o)
{
    return o.GetComponent<Button>() || !EventHandlers::On<IPointerClickHandler>(o).empty()
        || !EventHandlers::On<IPointerDownHandler>(o).empty() || !EventHandlers::On<IBeginDragHandler>(o).empty()
        || !EventHandlers::On<IDragHandler>(o).empty();
}

// Placed by its own root canvas: the screens' one, or another beside it.
const Canvas& RootCanvasOf(App& app, GameObject& object)
{
    const Canvas* root = &app.GetCanvas();
    // The walk goes on to the top, so the outermost enabled root canvas wins; the app's own canvas
    // remains the answer when none is met.
    for (GameObject* o = &object; o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled() && c->IsRootCanvas())
            root = c;
    return *root;
}

Rect ScreenRectOf(App& app, GameObject& object)
{
    auto* rect = object.GetComponent<RectTransform>();
    return rect ? RootCanvasOf(app, object).CanvasToScreen(rect->WorldRect()) : Rect {};
}

// Each number is rounded by itself, so an edge can be a pixel off: x 10.4 with width 20.4 gives 10
// and 20, though the right edge lies at 30.8.
nlohmann::json Pixels(const Rect& r) { return { std::lround(r.x), std::lround(r.y), std::lround(r.width), std::lround(r.height) }; }

Rect Intersect(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles apart give a size of zero rather than a negative one: 0 to 10 against 20 to 30
    // gives x 20 and width max(0, 10 - 20) = 0. Callers look at the size to see whether there is
    // an overlap.
    return { x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0) };
}

// An object counts as within itself, and null, a ray that hit nothing, is within nothing.
bool Within(const GameObject* object, const GameObject& root)
{
    for (; object; object = object->Parent())
        if (object == &root)
            return true;
    return false;
}

// Whatever takes a tap meant for the target: a tap at nine points spread over
// its visible area should reach the target (or a part of it).
std::vector<std::string> CoveredBy(const std::vector<UiVisual>& walk, const GameObject& target, const Rect& area, const GameObject& canvas)
{
    std::vector<std::string> others;
    // On an area 60 pixels wide starting at 0 the columns lie at 10, 30 and 50, so the edges
    // themselves are not tested.
    for (float fy : { 1.f / 6, 0.5f, 5.f / 6 })
        for (float fx : { 1.f / 6, 0.5f, 5.f / 6 }) {
            const GameObject* hit = EventSystem::RaycastTopOver(walk, { area.x + area.width * fx, area.y + area.height * fy });
            if (Within(hit, target))
                continue;
            const std::string who = hit ? PathUnderCanvas(*hit, canvas) : "(nothing takes the tap)";
            if (std::find(others.begin(), others.end(), who) == others.end())
                others.push_back(who);
        }
    return others;
}

// clip: the part of the screen the masks above the object leave visible, if any. walk: the screen's UI, walked
// once for all its targets' taps.
void CollectTargets(App& app, const std::vector<UiVisual>& walk, GameObject& object, const GameObject& canvas, const std::optional<Rect>& clip,
                    nlohmann::json& out)
{
    if (!object.ActiveInHierarchy())
        return;
    const Rect r = ScreenRectOf(app, object);
    if (Tappable(object)) {
        nlohmann::json target { { "path", PathUnderCanvas(object, canvas) },
            { "x", std::lround(r.x + r.width / 2) }, { "y", std::lround(r.y + r.height / 2) }, { "rect", Pixels(r) } };
        const Rect visible = clip ? Intersect(r, *clip) : r;
        if (clip)
            target["visible"] = Pixels(visible); // a list item scrolled out of view has none
        // A target with no visible part gets no coveredBy, since there is no area to spread the
        // taps over.
        if (visible.width > 0 && visible.height > 0)
            if (auto others = CoveredBy(walk, object, visible, canvas); !others.empty())
                target["coveredBy"] = others;
        out.push_back(std::move(target));
    }
    // A mask clips the children, not the object that carries it, so the object itself was measured
    // with the outer clip above. Nested masks add up: a clip from 50 to 200 and a mask from 0 to
    // 100 leave 50 to 100.
    std::optional<Rect> inner = clip;
    if (object.GetComponent<Mask>() || object.GetComponent<RectMask2D>())
        inner = clip ? Intersect(*clip, r) : r;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        CollectTargets(app, walk, *object.Child(i), canvas, inner, out);
}

// A screen's tappable objects with the place each takes in the draw list (canvases sorted over others moved
// where they are drawn) and the part of the screen its masks leave visible, for the labels that lie under or over one.
struct DrawnTarget {
    const GameObject* object;
    std::size_t order;
    Rect rect;
};

struct TextWalk {
    std::unordered_map<const GameObject*, std::size_t> drawnAt; // the object's first graphic in the draw list
    std::vector<DrawnTarget> targets;
};

// The indexes can be compared only within one walk. emplace keeps the first index of an object
// with several graphics; entries without a graphic are left out but still use up an index.
TextWalk DrawOrder(const std::vector<UiVisual>& visuals)
{
    TextWalk walk;
    for (std::size_t i = 0; i < visuals.size(); ++i)
        if (visuals[i].graphic)
            walk.drawnAt.emplace(&visuals[i].graphic->Owner(), i);
    return walk;
}

// Where an object is drawn: its own graphic, else the first of its children's.
std::optional<std::size_t> DrawnAt(const TextWalk& walk, const GameObject& object)
{
    // The object's own graphic decides even if a child is drawn earlier. Without one, children at
    // 7 and 4 give 4, and an object that draws nothing in its whole subtree has no place.
    if (auto it = walk.drawnAt.find(&object); it != walk.drawnAt.end())
        return it->second;
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (auto at = DrawnAt(walk, *object.Child(i)); at && (!first || *at < *first))
            first = at;
    return first;
}

void CollectDrawnTargets(App& app, GameObject& object, const std::optional<Rect>& clip, TextWalk& walk)
{
    if (!object.ActiveInHierarchy())
        return;
    const Rect r = ScreenRectOf(app, object);
    // A target that draws nothing is left out: it can take a tap, but it hides no label.
    if (Tappable(object))
        if (auto at = DrawnAt(walk, object))
            walk.targets.push_back({ &object, *at, clip ? Intersect(r, *clip) : r });
    std::optional<Rect> inner = clip;
    if (object.GetComponent<Mask>() || object.GetComponent<RectMask2D>())
        inner = clip ? Intersect(*clip, r) : r;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        CollectDrawnTargets(app, *object.Child(i), inner, walk);
}

bool Inside(const Rect& a, const Rect& b, float slack)
{
    return a.x >= b.x - slack && a.y >= b.y - slack && a.x + a.width <= b.x + b.width + slack
        && a.y + a.height <= b.y + b.height + slack;
}

// A label a player sees covered: a target drawn after it lies over part of it; or one it does not belong to
// shows from under it, the label drawn over the target's edge (a toast on a bar's icons). A label wholly on a
// target drawn before it sits on it by design (a price on its card, a popup's text on its backdrop).
std::optional<std::string> CoveringTarget(const TextWalk& walk, const GameObject& object, std::size_t order, const Rect& drawn,
    const GameObject& canvas)
{
    // Glyphs leave a little room at their edges: a few pixels of overlap are no overlap.
    const float slack = 3;
    for (const DrawnTarget& target : walk.targets) {
        // A button's own caption lies on it by nature, and a target inside the label's object
        // belongs to it as well; neither counts as covering.
        if (Within(&object, *target.object) || Within(target.object, object))
            continue;
        const Rect over = Intersect(drawn, target.rect);
        // Both sides of the overlap must exceed the slack: 40 by 3 pixels is ignored, 40 by 4
        // counts. A target clipped to nothing ends here too.
        if (over.width <= slack || over.height <= slack)
            continue;
        if (target.order > order)
            return "under " + PathUnderCanvas(*target.object, canvas);
        // The target is drawn first here. A label from 0 to 40 on a target from 0 to 36 sticks out
        // by 4, more than the slack of 3, so it is reported; one ending at 39 would pass.
        if (!Inside(drawn, target.rect, slack))
            return "over " + PathUnderCanvas(*target.object, canvas);
    }
    return std::nullopt;
}

// The laid-out lines' screen rectangle.
Rect DrawnRect(App& app, GameObject& object, const Text& text)
{
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const TextLine& line : text.Lines()) {
        x0 = std::min(x0, line.box.x);
        y0 = std::min(y0, line.box.y);
        x1 = std::max(x1, line.box.x + line.box.width);
        y1 = std::max(y1, line.box.y + line.box.height);
    }
    // The start values are inside out, so with no lines the right edge stays left of the left one,
    // and there is nothing to measure.
    if (x1 < x0)
        return {};
    const RectTransform& rect = text.Rect();
    const Vec2 a = rect.TransformPoint({ x0, y0 }), b = rect.TransformPoint({ x1, y1 });
    const Rect world { std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y) };
    return RootCanvasOf(app, object).CanvasToScreen(world);
}

// The labels shown: what they say and how they are laid out, the characters no font could draw, and whether
// they look right: inside their box, no word cut, not under the floor size, not covered by a target or over one.
void CollectTexts(App& app, GameObject& object, const GameObject& canvas, const TextWalk& walk,
    const std::optional<Rect>& clip, nlohmann::json& out)
{
    if (!object.ActiveInHierarchy())
        return;
    if (const Text* text = object.GetComponent<Text>(); text && text->Enabled() && !text->GetText().empty()) {
        std::vector<std::string> faults = TextFitFaults(*text);
        // Clipping first means a label scrolled out of its mask has an empty rectangle and is not
        // reported as covered.
        const Rect drawn = clip ? Intersect(DrawnRect(app, object, *text), *clip) : DrawnRect(app, object, *text);
        if (auto at = DrawnAt(walk, object))
            if (auto covering = CoveringTarget(walk, object, *at, drawn, canvas))
                faults.push_back(*covering);
        nlohmann::json lines = nlohmann::json::array();
        for (const TextLine& line : text->Lines())
            lines.push_back(line.text);
        // fits is read from faults before they are moved into the entry below. size is in screen
        // pixels: a font size of 24 on a canvas scaled by 1.5 gives 36.
        nlohmann::json entry { { "path", PathUnderCanvas(object, canvas) }, { "text", text->GetText() },
            { "missingGlyphs", app.Text().MissingGlyphs(text->GetText(), SdlTextMeasurer::IsBold(text->Font())) },
            { "lines", std::move(lines) },
            { "size", std::lround(text->ResolvedFontSize() * RootCanvasOf(app, object).ScaleFactor()) },
            { "fits", faults.empty() } };
        if (!faults.empty())
            entry["faults"] = std::move(faults);
        out.push_back(std::move(entry));
    }
    std::optional<Rect> inner = clip;
    if (object.GetComponent<Mask>() || object.GetComponent<RectMask2D>())
        inner = clip ? Intersect(*clip, ScreenRectOf(app, object)) : ScreenRectOf(app, object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        CollectTexts(app, *object.Child(i), canvas, walk, inner, out);
}
} // namespace

ScriptDriver::ScriptDriver(App& app, std::ostream& out, std::ostream& err)
    : m_app(app)
    , m_out(out)
    , m_err(err)
{
}

// An inactive object counts as not found, so a tap on a hidden object fails. The scene is searched
// only if the canvas gives no match at all; an inactive match there does not lead to a second
// search.
GameObject* ScriptDriver::FindUnderCanvas(const std::string& path)
{
    GameObject* found = m_app.CanvasRoot().Find(path);
    if (!found) // an object of another canvas, by its path from the scene's root ("DesktopFrame/...")
        found = m_app.GetScene().Find(path);
    return found && found->ActiveInHierarchy() ? found : nullptr;
}

std::vector<std::string> ScriptDriver::Stack()
{
    std::vector<std::string> names;
    // A registered provider replaces the canvas children even when it gives no array; the stack is
    // then empty. Entries that are not strings are passed over.
    if (DumpRegistry::Has("stack")) {
        const auto stack = DumpRegistry::Call("stack");
        if (stack.is_array())
            for (const auto& name : stack)
                if (name.is_string())
                    names.push_back(name.get<std::string>());
        return names;
    }
    GameObject& canvas = m_app.CanvasRoot();
    for (std::size_t i = 0; i < canvas.ChildCount(); ++i)
        if (canvas.Child(i)->ActiveSelf())
            names.push_back(canvas.Child(i)->Name());
    return names;
}

nlohmann::json ScriptDriver::Dump()
{
    nlohmann::json dump;
    dump["time"] = std::round(m_app.GetScene().GetClock().Time() * 1000) / 1000;
    dump["frame"] = m_app.GetScene().GetClock().FrameCount();
    dump["size"] = { m_app.GetRenderer().Width(), m_app.GetRenderer().Height() };
    // Where the screens are drawn: inside the safe area, and a centred part of a very wide window.
    const Rect area = m_app.GetCanvas().ScreenArea();
    dump["canvasArea"] = { area.x, area.y, area.width, area.height };
    const Rect safe = Screen::SafeArea();
    // SafeArea counts y from the bottom, the dump from the top. In a window 800 high, an area at y
    // 20 with height 740 gives 800 - 20 - 740 = 40.
    dump["safeArea"] = { safe.x, float(Screen::Height()) - safe.y - safe.height, safe.width, safe.height };
    const auto stack = Stack();
    dump["stack"] = stack;
    dump["top"] = stack.empty() ? nlohmann::json() : nlohmann::json(stack.back());
    nlohmann::json screens = nlohmann::json::array();
    std::set<std::string> named(stack.begin(), stack.end());
    GameObject& canvas = m_app.CanvasRoot();
    for (const std::string& name : stack) {
        nlohmann::json screen { { "name", name } };
        if (DumpRegistry::Has(name))
            screen["state"] = DumpRegistry::Call(name);
        nlohmann::json targets = nlohmann::json::array();
        nlohmann::json texts = nlohmann::json::array();
        // Only the first active child of that name is walked. A name in the stack with no such
        // child still gets its entry, with empty targets and texts.
        for (std::size_t i = 0; i < canvas.ChildCount(); ++i)
            if (GameObject* child = canvas.Child(i); child->Name() == name && child->ActiveInHierarchy()) {
                const std::vector<UiVisual> visuals = WalkUi(m_app.GetScene());
                CollectTargets(m_app, visuals, *child, canvas, std::nullopt, targets);
                TextWalk walk = DrawOrder(visuals);
                // The targets must be complete before the labels are checked, as a label may be
                // covered by one that comes later in the tree. The same visuals serve both, so the
                // indexes match.
                CollectDrawnTargets(m_app, *child, std::nullopt, walk);
                CollectTexts(m_app, *child, canvas, walk, std::nullopt, texts);
                break;
            }
        screen["targets"] = std::move(targets);
        screen["texts"] = std::move(texts);
        screens.push_back(std::move(screen));
    }
    dump["screens"] = std::move(screens);
    // All returns a copy of the table, so a provider may add or remove entries while this loop
    // runs. Keys of screens in the stack were already reported as their state.
    for (const auto& [key, provider] : DumpRegistry::All())
        if (key != "stack" && !named.count(key) && provider)
            if (nlohmann::json value = provider(); !value.is_null())
                dump[key] = std::move(value); // a report with nothing to say is left out
    return dump;
}

void ScriptDriver::Drag(Vec2 from, Vec2 to, double seconds)
{
    // At least one frame, so a drag of 0 seconds still moves to its end before the release. With a
    // step of 0.02 seconds, half a second would be 25 frames.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / App::kFixedStep)));
    m_app.PointerDown(from);
    m_app.Step();
    // Counting from 1 to frames makes the last fraction exactly 1, so the pointer reaches the end
    // position before it is lifted there. The press, each move and the release get a step of their
    // own.
    for (int i = 1; i <= frames; ++i) {
        m_app.PointerMove(Vec2::Lerp(from, to, static_cast<float>(i) / frames));
        m_app.Step();
    }
    m_app.PointerUp(to);
    m_app.Step();
}

void ScriptDriver::MoveHeld(Vec2 to, double seconds)
{
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / App::kFixedStep)));
    const Vec2 from = m_heldAt;
    for (int i = 1; i <= frames; ++i) {
        m_app.PointerMove(Vec2::Lerp(from, to, static_cast<float>(i) / frames));
        m_app.Step();
    }
    // Kept for the next move, which starts here, and for Release, which lifts the pointer here.
    m_heldAt = to;
}

// Said with a failed tap: what was open tells a timing fault from a wrong path.
static std::string OpenScreensNote()
{
    return DumpRegistry::Has("stack") ? " (open screens: " + DumpRegistry::Call("stack").dump() + ")" : std::string();
}

// An early return carries a status and, for a failure, a message with the script line; a break
// leads to the default outcome at the end. Commands that cannot be carried out give kBadScript, a
// wrong top screen gives kExpectationFailed.
ScriptDriver::Outcome ScriptDriver::Execute(const ScriptCommand& c)
{
    const std::string where = "line " + std::to_string(c.line) + ": ";
    using K = ScriptCommand::Kind;
    switch (c.kind) {
    case K::Wait: m_app.StepFor(c.seconds); break;
    case K::Tap: {
        GameObject* target = FindUnderCanvas(c.argument);
        if (!target)
            return { kBadScript, where + "no active object at '" + c.argument + "' under the UI canvas" + OpenScreensNote() };
        if (!target->GetComponent<RectTransform>())
            return { kBadScript, where + "'" + c.argument + "' has no rectangle to tap" };
        const Rect r = ScreenRectOf(m_app, *target);
        // The tap goes to a screen position, not to the object, so something lying over the centre
        // can take it instead.
        m_app.Tap(r.Center());
        break;
    }
    case K::TapAt: m_app.Tap(c.from); break;
    case K::Drag:
        // Drag presses and releases on its own, which would end a press the script still counts as
        // held.
        if (m_held)
            return { kBadScript, where + "the pointer is held; release it before a drag" };
        Drag(c.from, c.to, c.seconds);
        break;
    case K::Press:
        if (m_held)
            return { kBadScript, where + "the pointer is already held" };
        m_app.PointerDown(c.from);
        m_app.Step();
        m_held = true;
        m_heldAt = c.from;
        break;
    case K::Move:
        if (!m_held)
            return { kBadScript, where + "move needs a held pointer (press first)" };
        MoveHeld(c.to, c.seconds);
        break;
    case K::Release:
        if (!m_held)
            return { kBadScript, where + "release needs a held pointer (press first)" };
        m_app.PointerUp(m_heldAt);
        m_app.Step();
        m_held = false;
        break;
    case K::Key: m_app.PressKey(c.argument == "enter" ? Key::Return : c.argument == "backspace" ? Key::Backspace : Key::Back); break;
    case K::Type:
        Input::FeedText(c.argument); // the focused input field takes it in the next frame
        m_app.Step();
        break;
    case K::Resize:
        m_app.Resize(c.width, c.height);
        m_app.Step();
        break;
    case K::SafeArea:
        // The window size is known only when the command runs, so the parser cannot check this. At
        // 800 wide, left 400 with right 400 is refused, while 399 with 400 leaves one pixel.
        if (c.from.x + c.to.x >= float(Screen::Width()) || c.from.y + c.to.y >= float(Screen::Height()))
            return { kBadScript, where + "the insets leave nothing of the " + std::to_string(Screen::Width()) + "x"
                                     + std::to_string(Screen::Height()) + " window" };
        Screen::SetSafeInsets(c.from.x, c.from.y, c.to.x, c.to.y);
        m_app.Step();
        break;
    case K::Focus:
        m_app.SetFocus(c.focused);
        m_app.Step();
        break;
    case K::Shot:
        if (std::string why; !m_app.SaveShot(c.argument, &why))
            return { kBadScript, where + "cannot write the picture " + c.argument + ": " + why };
        break;
    case K::Quit: m_quit = true; break;
    // The JSON travels in the message of a successful outcome, and both run loops print it for
    // this kind. The second dump writes it on a single line.
    case K::Dump: return { kOk, Dump().dump() };
    case K::Open:
        if (!s_opener)
            return { kBadScript, where + "this app opens no screens by name" };
        if (!s_opener(c.argument))
            return { kBadScript, where + "no screen '" + c.argument + "' to open" };
        m_app.Step();
        break;
    case K::Net:
        if (!s_net)
            return { kBadScript, where + "this app has no connectivity to set" };
        s_net(c.argument);
        m_app.Step();
        break;
    case K::Ads: {
        auto it = s_switches.find(static_cast<int>(c.kind));
        if (it == s_switches.end())
            return { kBadScript, where + "this app has no stand-in to switch" };
        // The handler returns an empty string for success, otherwise the reason.
        if (std::string why = it->second(c); !why.empty())
            return { kBadScript, where + why };
        m_app.Step();
        break;
    }
    case K::ExpectTop: {
        const auto stack = Stack();
        const std::string top = stack.empty() ? "(nothing)" : stack.back();
        if (top != c.argument)
            return { kExpectationFailed, where + "expected top screen " + c.argument + ", found " + top };
        break;
    }
    }
    return {};
}

namespace {
std::string TooLongError(int line)
{
    return "line " + std::to_string(line) + ": longer than " + std::to_string(ScriptLineReader::kMaxLine) + " characters";
}
} // namespace

int ScriptDriver::RunFile(const std::string& path)
{
    auto cannotRead = [&](const std::string& why) {
        m_err << "tessivo: " << path << ": cannot read the script: " << why << "\n";
        return kBadScript;
    };
    std::error_code ec;
    // Opening a folder for reading succeeds on some systems and fails only at the first read, so
    // it is caught here. With ec the check does not throw; a missing path goes on to fopen, which
    // reports it.
    if (std::filesystem::is_directory(path, ec))
        return cannotRead("it is a folder");
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return cannotRead(std::strerror(errno));
    ScriptLineReader reader([f = file.get()] {
        // fgetc gives EOF for the end and for a failed read alike; ferror tells them apart.
        const int c = std::fgetc(f);
        return c != EOF ? c : std::ferror(f) ? ScriptLineReader::kFailed : ScriptLineReader::kEnd;
    });
    std::vector<ScriptCommand> commands;
    std::string text, error;
    for (int line = 1;; ++line) {
        const auto read = reader.Next(text);
        if (read == ScriptLineReader::Result::End)
            break;
        if (read == ScriptLineReader::Result::Failed)
            return cannotRead(std::strerror(errno));
        if (read == ScriptLineReader::Result::TooLong) {
            m_err << "tessivo: " << path << ": " << TooLongError(line) << "\n";
            return kBadScript;
        }
        if (auto c = ParseScriptLine(text, line, error))
            commands.push_back(*c);
        else if (!error.empty()) {
            m_err << "tessivo: " << path << ": " << error << "\n";
            return kBadScript;
        }
    }
    // The first failure ends the run and gives the result; later commands would start from a state
    // the script did not expect.
    for (const ScriptCommand& c : commands) {
        Outcome o = Execute(c);
        if (o.status != kOk) {
            m_err << "tessivo: " << path << ": " << o.message << "\n";
            return o.status;
        }
        if (c.kind == ScriptCommand::Kind::Dump)
            m_out << o.message << "\n" << std::flush;
        if (m_quit || m_app.QuitRequested())
            break;
    }
    return kOk;
}

int ScriptDriver::RunInteractive(std::istream& in)
{
    // A bad or failed command does not stop an interactive run. The largest status seen is kept
    // and returned, so the numeric order of the status values matters.
    int worst = kOk;
    ScriptLineReader reader([&in] {
        const int c = in.get();
        return c != std::char_traits<char>::eof() ? c : in.bad() ? ScriptLineReader::kFailed : ScriptLineReader::kEnd;
    });
    std::string text, error;
    // The quit test comes before the read, so after a quit the loop does not wait for another
    // line.
    for (int line = 1; !m_quit && !m_app.QuitRequested(); ++line) {
        const auto read = reader.Next(text);
        if (read == ScriptLineReader::Result::End)
            break;
        if (read != ScriptLineReader::Result::Line) {
            // The rest of the stream cannot be trusted to hold lines: the run ends here.
            m_out << "error: " << (read == ScriptLineReader::Result::TooLong ? TooLongError(line) : "line " + std::to_string(line) + ": cannot read the input") << "\n" << std::flush;
            return kBadScript;
        }
        auto c = ParseScriptLine(text, line, error);
        if (!c) {
            if (!error.empty()) {
                m_out << "error: " << error << "\n" << std::flush;
                worst = std::max(worst, static_cast<int>(kBadScript));
            }
            continue;
        }
        Outcome o = Execute(*c);
        if (o.status != kOk) {
            m_out << "error: " << o.message << "\n" << std::flush;
            worst = std::max(worst, o.status);
        } else {
            // A command that succeeds is answered with ok or the JSON, and the flush sends it at
            // once, so a program at the other end can wait for the reply before it writes the next
            // line. Blank lines and comments get no reply.
            m_out << (c->kind == ScriptCommand::Kind::Dump ? o.message : "ok") << "\n" << std::flush;
        }
    }
    return worst;
}

} // namespace tessivo
