#include "engine/ui/Sprites.h"
#include "platform/App.h"
#include "BuildPaths.h"

#include "core/DataFolder.h"
#include "platform/SdlAppServices.h"

#include "core/DeviceSettings.h"
#include "core/Files.h"
#include "core/Log.h"
#include "core/MainThreadQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SpriteInfo.h"
#include "engine/ui/TextMeasurer.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/driver/DumpRegistry.h"
#include "platform/render/DrawListAdapter.h"
#include "platform/render/EncodePng.h"
#include "platform/render/PictureCache.h"

#include <csignal>
#include <SDL.h>
#include <SDL_image.h>
#include <chrono>
#include <cmath>
#include <unistd.h>
#include <fcntl.h>
#include <cstring>
#include <cerrno>
#include <cstdlib>

#ifndef TESSIVO_DATA_SOURCE_DIR
#define TESSIVO_DATA_SOURCE_DIR "data"
#endif

namespace tessivo {

namespace {
std::string DataDirFor(const AppOptions& o)
{
    if (!o.dataDir.empty())
        return o.dataDir;
    return DesktopAppServices::DefaultDataDir(); // reads TESSIVO_DATA_DIR first
}
} // namespace

App::App(AppOptions options)
    : m_options(std::move(options))
    , m_renderer(nullptr)
{
    m_provided.Provide<InputState>(m_input);
    // A file size limit would kill the game mid-save with no word; ignored, the
    // write fails with EFBIG and is kept and tried again like any failed save.
    std::signal(SIGXFSZ, SIG_IGN);
    if (m_options.headless) {
        // SDL does not fall back to these on its own when no display or sound card exists.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Log::SetQuiet(true);
    }
    // The frame is drawn in software, so the window shows it as it is. Without this, SDL
    // on Linux opens an OpenGL context just to ask whether to show it through a texture,
    // loading the whole GL stack (a software one where there is no GPU) for nothing.
    // SDL_FRAMEBUFFER_ACCELERATION in the environment still chooses a GPU path on purpose.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        Log::Error("app: SDL would not start: ", SDL_GetError());
    else {
        m_sdlStarted = true;
        SDL_StopTextInput(); // off until a field takes focus (SDL starts it on the desktop)
    }
    // The sound device opens on a thread of its own while the rest starts.
    m_sdlAudio = std::make_unique<SdlAudioDevice>();
    IMG_Init(IMG_INIT_PNG);

    m_seed = m_options.seedGiven ? m_options.seed
                                 : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    m_random.Seed(m_seed);
    m_provided.Provide<Random>(m_random);
    m_gameRandom.Seed(m_seed);
    m_provided.Provide<GameRandom>(m_gameRandom);

    // A folder the game sets up itself is the game's own: erasing the player's data may empty it whole.
    const bool newDataDir = DataFolder::IsMissingOrEmpty(DataDirFor(m_options));
    m_services = std::make_unique<SdlAppServices>(DataDirFor(m_options), m_options.headless);
    m_provided.Provide<AppServices>(*m_services);
    m_dataDirProblem = Files::WhyNotWritable(m_services->PersistentDataPath());
    if (newDataDir && m_dataDirProblem.empty())
        DataFolder::Claim(m_services->PersistentDataPath());
    if (m_dataDirProblem.empty())
        Files::RemoveStaleTemporaries(m_services->PersistentDataPath());
    m_settings = std::make_unique<Settings>(m_services->PersistentDataPath() + "/settings.json");
    m_provided.Provide<Settings>(*m_settings);
    m_resources.SetRoot(m_options.resources.empty() ? std::string(TESSIVO_DATA_SOURCE_DIR) : m_options.resources);
    m_provided.Provide<Resources>(m_resources);
    m_provided.Provide<ArtLibrary>(m_art).Provide<PictureShelf>(m_art); // pictures that arrive while running join it

    m_audio = std::make_unique<RecordingAudioDevice>(m_sdlAudio.get(), [this] { return m_scene.GetClock().UnscaledTime(); });
    m_provided.Provide<AudioDevice>(*m_audio);
    m_audio->LoadFolder(m_resources.Root() + "/sounds");

    m_fonts.LoadConfig(m_resources.Root() + "/fonts/fonts.json");
    m_provided.Provide<TextMeasurer>(m_measurer);
    m_art.SetCacheFolder(PictureCache::DefaultFolder());
    m_art.SetSizedBudget(1u << 20); // the renderer keeps what it draws; this spares only reading a picture again
    if (m_art.LoadFolder(m_resources.Root() + "/art") == 0)
        Log::Warning("app: no art loaded from ", m_resources.Root(), "/art");
    RegisterSprites();

    Screen::SetSize(m_options.width, m_options.height);
    Screen::SetRotationHandler([this] { ApplyRotation(); });
    m_provided.Provide<DeviceSettings>(DeviceSettings::Fallback());
    m_renderer = std::make_unique<Renderer>(m_options.width, m_options.height, m_art, m_text);
    if (!m_options.headless)
        OpenWindow();

    m_provided.Provide<Scene>(m_scene);
    if (m_options.UsesFixedStep() || m_options.utc) {
        // Calendar time follows the stepped clock, so a script's waits are real time away.
        m_wallClock = std::make_unique<SteppedWallClock>(m_options.utc.value_or(std::chrono::system_clock::now()),
                                                         [this] { return m_scene.GetClock().UnscaledTime(); });
        m_provided.Provide<WallClock>(*m_wallClock);
    }
    // A passed erasure of the player's data: the folder and the settings go before anything reads them.
    if (m_dataDirProblem.empty())
        DataFolder::WipeIfErasurePassed(m_services->PersistentDataPath(), *m_settings, Locator::Get<WallClock>().Now());
    m_canvasObject = m_scene.CreateObject("Canvas");
    RectOf(*m_canvasObject);
    auto* scaler = m_canvasObject->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({ 720, 1280 });
    scaler->SetMatchWidthOrHeight(0.5f); // portrait and landscape both keep the UI legible
    m_canvas = m_canvasObject->AddComponent<Canvas>();
    m_canvasObject->AddComponent<GraphicRaycaster>();
    m_canvas->Refresh();
    GameObject* events = m_scene.CreateObject("EventSystem");
    m_events = events->AddComponent<EventSystem>();
    // Links asked for and the clipboard, once either was used (the desktop keeps both in a headless run).
    m_deviceDumpId = DumpRegistry::Add("device", [this]() -> nlohmann::json {
        if (m_services->RequestedUrls().empty() && !m_services->ClipboardUsed())
            return nullptr;
        return { { "clipboard", m_services->Clipboard() }, { "openedUrls", m_services->RequestedUrls() } };
    });
    m_audioDumpId = DumpRegistry::Add("audio", [this] {
        // The one-shots since the previous dump, so a long session's dumps stay short.
        nlohmann::json shots = m_audio->OneShotsSince(m_audioDumpedUntil);
        m_audioDumpedUntil = m_audio->RecordedCount();
        return nlohmann::json { { "music", m_audio->CurrentMusic() }, { "musicVolume", m_audio->MusicVolume() }, { "oneshots", shots } };
    });
}

App::~App()
{
    DumpRegistry::Remove(m_audioDumpId);
    DumpRegistry::Remove(m_deviceDumpId);
    m_provided.Undo(); // what is shut down below must not be reached from the scene's last calls
    Screen::SetRotationHandler({});
    m_renderer.reset();
    if (m_window)
        SDL_DestroyWindow(m_window);
    m_audio.reset();
    m_sdlAudio.reset();
    if (m_sdlStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void App::RegisterSprites()
{
    for (const ArtLibrary::Sprite* s : m_art.All()) {
        SpriteInfo info;
        info.name = s->name;
        info.width = static_cast<float>(s->width);
        info.height = static_cast<float>(s->height);
        info.borderLeft = static_cast<float>(s->border.left);
        info.borderBottom = static_cast<float>(s->border.bottom);
        info.borderRight = static_cast<float>(s->border.right);
        info.borderTop = static_cast<float>(s->border.top);
        Sprites::Register(info);
    }
}

void App::OpenWindow()
{
    m_window = SDL_CreateWindow("Tessivo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_options.width,
        m_options.height, (m_resizable ? SDL_WINDOW_RESIZABLE : 0) | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        Log::Error("app: cannot open a window: ", SDL_GetError(), "; running without one");
        return;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    if (w != m_options.width || h != m_options.height)
        Resize(w, h); // the window manager had its say
}

bool App::QuitRequested() const { return m_quit || m_services->QuitRequested(); }

void App::PointerDown(Vec2 p, int id) { Input::FeedPointer(PointerAction::Down, id, p); }
void App::PointerMove(Vec2 p, int id) { Input::FeedPointer(PointerAction::Move, id, p); }
void App::PointerUp(Vec2 p, int id) { Input::FeedPointer(PointerAction::Up, id, p); }

void App::Tap(Vec2 p, int id)
{
    PointerDown(p, id);
    Step();
    PointerUp(p, id);
    Step();
}

void App::PressKey(Key key)
{
    Input::FeedKey(key, true);
    Step();
    Input::FeedKey(key, false);
}

void App::Resize(int width, int height)
{
    width = std::clamp(width, 1, 8192);
    height = std::clamp(height, 1, 8192);
    if (width == Screen::Width() && height == Screen::Height() && width == m_renderer->Width() && height == m_renderer->Height())
        return;
    Screen::SetSize(width, height);
    m_renderer->Resize(width, height);
    if (m_window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        if (w != width || h != height)
            SDL_SetWindowSize(m_window, width, height);
    }
    if (m_canvas)
        m_canvas->Refresh();
    m_drawnOnce = false; // a new surface needs a full frame
    OnResized.Invoke(width, height);
}

void App::SetFocus(bool focused) { OnFocusChanged.Invoke(focused); }
void App::SetPaused(bool paused) { OnPauseChanged.Invoke(paused); }

// A desktop window turns by swapping its sides, and keeps its shape while the
// orientation is fixed.
void App::ApplyRotation()
{
    const ScreenOrientation asked = Screen::RequestedOrientation();
    const Autorotate allowed = Screen::AllowedAutorotation();
    const bool free = asked == ScreenOrientation::AutoRotation;
    const bool landscapeAsked = asked == ScreenOrientation::LandscapeLeft || asked == ScreenOrientation::LandscapeRight;
    const bool portraitFits = free ? allowed.portrait || allowed.portraitUpsideDown : !landscapeAsked;
    const bool landscapeFits = free ? allowed.landscapeLeft || allowed.landscapeRight : landscapeAsked;
    m_resizable = free;
    if (m_window)
        SDL_SetWindowResizable(m_window, free ? SDL_TRUE : SDL_FALSE);
    const bool landscape = Screen::Width() > Screen::Height();
    if (landscape ? !landscapeFits && portraitFits : !portraitFits && landscapeFits)
        Resize(Screen::Height(), Screen::Width());
}

void App::PollEvents()
{
    if (!m_sdlStarted)
        return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: m_quit = true; break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                PointerDown({ float(e.button.x), float(e.button.y) });
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                PointerUp({ float(e.button.x), float(e.button.y) });
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                PointerMove({ float(e.motion.x), float(e.motion.y) });
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            Input::FeedScroll({ float(x), float(y) }, { float(e.wheel.x), float(e.wheel.y) });
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Fingers get ids after the mouse's 0, so a touch and a click never share one.
            const Vec2 p { e.tfinger.x * Screen::Width(), e.tfinger.y * Screen::Height() };
            const int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xFFFF);
            const PointerAction a = e.type == SDL_FINGERDOWN ? PointerAction::Down : e.type == SDL_FINGERUP ? PointerAction::Up : PointerAction::Move;
            Input::FeedPointer(a, id, p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode key = e.key.keysym.sym;
            const bool down = e.type == SDL_KEYDOWN;
            if (!e.key.repeat && (key == SDLK_ESCAPE || key == SDLK_AC_BACK))
                Input::FeedKey(Key::Back, down);
            else if (key == SDLK_BACKSPACE)
                Input::FeedKey(Key::Backspace, down); // repeats too: held down, it goes on deleting
            else if (!e.key.repeat && (key == SDLK_RETURN || key == SDLK_KP_ENTER))
                Input::FeedKey(Key::Return, down);
            break;
        }
        case SDL_TEXTINPUT: Input::FeedText(e.text.text); break;
        case SDL_TEXTEDITING: Input::FeedComposition(e.edit.text); break;
        case SDL_APP_LOWMEMORY: OnLowMemory.Invoke(); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                Resize(e.window.data1, e.window.data2);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                SetFocus(false);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                SetFocus(true);
            else if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
                m_presentPending = m_presentAll = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
        default: break;
        }
    }
}

namespace {
// 32-bit pixels with red, green and blue where ours have them: our rows' bytes as they are (an unused top
// byte takes our alpha).
bool TakesOurRows(const SDL_Surface& s)
{
    const SDL_PixelFormat& f = *s.format;
    return f.BytesPerPixel == 4 && f.Rmask == 0x00FF0000u && f.Gmask == 0x0000FF00u && f.Bmask == 0x000000FFu;
}
} // namespace

// A window picture that takes our rows at our size is drawn into directly, so the frame is not held twice;
// else (and under --show-redraws, whose outlines must stay out of the frame) the frame is drawn apart and
// copied to it. SDL makes the picture anew after a resize, so it is asked for before every frame.
void App::FollowWindowSurface()
{
    SDL_Surface* screen = SDL_GetWindowSurface(m_window);
    const bool fits = screen && !m_options.showRedraws && !SDL_MUSTLOCK(screen) && TakesOurRows(*screen)
        && screen->w == m_renderer->Width() && screen->h == m_renderer->Height();
    void* pixels = fits ? screen->pixels : nullptr;
    if (pixels == m_renderer->DrawnInto())
        return;
    m_renderer->DrawInto(pixels, fits ? screen->pitch : 0);
    m_drawnOnce = false; // its pixels are not the last frame's
    m_presentAll = true;
}

void App::Draw()
{
    if (m_window)
        FollowWindowSurface();
    BuildDrawList(m_scene, m_drawList);
    const DrawList& list = m_drawList;
    m_drewLast = false;
    if (m_drawnOnce && list.signature == m_lastSignature)
        return; // nothing moved: the last frame is still right
    m_drewLast = true;
    ToRenderItems(list, m_items);
    m_renderer->Render(m_items, background);
    if (m_window) {
        const auto& redrawn = m_renderer->Redrawn();
        m_toPresent.insert(m_toPresent.end(), redrawn.begin(), redrawn.end());
        if (m_toPresent.size() > 256) { // frames drawn while the window showed none: all of it next time
            m_toPresent.clear();
            m_presentAll = true;
        }
    }
    m_lastSignature = list.signature;
    m_drawnOnce = true;
    m_presentPending = true;
}

void App::Present()
{
    if (!m_window || !m_presentPending)
        return;
    SDL_Surface* screen = SDL_GetWindowSurface(m_window);
    if (!screen)
        return;
    SDL_Surface* frame = m_renderer->Frame();
    // Copy, not blend: the window shows exactly the rendered pixels. Only the parts
    // drawn again go to it, unless the window's picture was lost or made anew.
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    const bool whole = m_presentAll || screen != m_presentedTo || screen->w != frame->w || screen->h != frame->h;
    std::vector<SDL_Rect> rects;
    auto add = [&](const Renderer::PixelRect& r) {
        if (!r.Empty())
            rects.push_back({ r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0 });
    };
    if (whole) {
        add({ 0, 0, frame->w, frame->h });
    } else {
        for (const Renderer::PixelRect& r : m_toPresent)
            add(r);
        for (const Renderer::PixelRect& r : m_outlined)
            add(r); // the last outlines go, drawn over by the frame's own pixels
    }
    // A window that takes our rows gets them copied as they are; SDL's blit would convert every pixel to the
    // same bytes. Drawn into directly, there is nothing to copy.
    const bool sameBytes = TakesOurRows(*screen) && screen->w >= frame->w && screen->h >= frame->h;
    const bool drawnThere = frame->pixels == screen->pixels;
    if (!drawnThere && sameBytes && SDL_LockSurface(screen) == 0) {
        const SDL_Rect all { 0, 0, frame->w, frame->h };
        for (const SDL_Rect& wanted : rects) {
            SDL_Rect r;
            if (!SDL_IntersectRect(&wanted, &all, &r))
                continue;
            for (int y = r.y; y < r.y + r.h; ++y)
                std::memcpy(static_cast<Uint8*>(screen->pixels) + std::ptrdiff_t(y) * screen->pitch + r.x * 4,
                            static_cast<const Uint8*>(frame->pixels) + std::ptrdiff_t(y) * frame->pitch + r.x * 4, std::size_t(r.w) * 4);
        }
        SDL_UnlockSurface(screen);
    } else if (!drawnThere) {
        for (const SDL_Rect& r : rects) {
            SDL_Rect from = r, to = r;
            SDL_BlitSurface(frame, &from, screen, &to);
        }
    }
    m_outlined.clear();
    if (m_options.showRedraws) {
        const Uint32 colour = SDL_MapRGB(screen->format, 255, 0, 200);
        for (const Renderer::PixelRect& r : m_toPresent) {
            const int w = r.x1 - r.x0, h = r.y1 - r.y0;
            for (SDL_Rect edge : { SDL_Rect { r.x0, r.y0, w, 1 }, SDL_Rect { r.x0, r.y1 - 1, w, 1 }, SDL_Rect { r.x0, r.y0, 1, h },
                     SDL_Rect { r.x1 - 1, r.y0, 1, h } })
                SDL_FillRect(screen, &edge, colour);
            m_outlined.push_back(r);
        }
    }
    if (whole)
        SDL_UpdateWindowSurface(m_window);
    else if (!rects.empty())
        SDL_UpdateWindowSurfaceRects(m_window, rects.data(), static_cast<int>(rects.size()));
    m_toPresent.clear();
    m_presentPending = false;
    m_presentAll = false;
    m_presentedTo = screen;
}

void App::Step()
{
    if (m_beforeFrame)
        m_beforeFrame();
    m_sdlAudio->Update(); // sounds decoded since, and what waited for them
    PollEvents(); // into the input queue, after what was fed since the last frame
    double delta = kFixedStep;
    if (!m_options.UsesFixedStep()) {
        const auto now = std::chrono::steady_clock::now();
        delta = m_ticked ? std::chrono::duration<double>(now - m_lastTick).count() : kFixedStep;
        m_lastTick = now;
        m_ticked = true;
    }
    m_scene.Frame(delta);
    Input::NewFrame(); // what was fed from here on belongs to the next frame
    FollowTextInput();
    // Headless, nobody sees a frame until it is asked for (a shot, a test), so it is drawn then: a long wait
    // over an animated screen costs the frames' updates only.
    if (m_window)
        Draw();
    Present();
}

// The platform's text entry (an input method, an on-screen keyboard) runs only
// while a field has focus, and its candidate window sits at that field.
void App::FollowTextInput()
{
    if (!m_sdlStarted)
        return;
    const bool wanted = Input::TextInputWanted();
    if (wanted != m_textInputOn) {
        m_textInputOn = wanted;
        if (wanted)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    if (InputField* field = wanted ? InputField::Focused() : nullptr) {
        const Rect r = m_canvas->CanvasToScreen(RectOf(field->Owner()).WorldRect());
        SDL_Rect at { int(r.x), int(r.y), int(r.width), int(r.height) };
        SDL_SetTextInputRect(&at);
    }
}

void App::StepFor(double seconds)
{
    const long frames = seconds <= 0 ? 0 : std::max(1L, std::lround(seconds / kFixedStep));
    for (long i = 0; i < frames && !QuitRequested(); ++i)
        Step();
}

SDL_Surface* App::LastFrame()
{
    if (m_window)
        if (SDL_Surface* screen = SDL_GetWindowSurface(m_window))
            return screen;
    Draw();
    return m_renderer->Frame();
}

namespace {

// Writes in place (the target may be a device), checking every step.
std::string WriteWhole(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::strerror(errno);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const std::string why = n < 0 ? std::strerror(errno) : "nothing written";
            ::close(fd);
            return why;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0)
        return std::strerror(errno);
    return {};
}

} // namespace

bool App::SaveShot(const std::string& path, std::string* error)
{
    auto fail = [&](const std::string& why) {
        Log::Error("app: cannot save ", path, ": ", why);
        if (error)
            *error = why;
        return false;
    };
    SDL_Surface* frame = LastFrame();
    if (!frame)
        return fail("no frame to save");
    std::string png, why;
    if (!EncodePng(frame, png, why))
        return fail("cannot encode the picture: " + why);
    if (const std::string why = WriteWhole(path, png); !why.empty())
        return fail(why);
    return true;
}

int App::Run()
{
    constexpr double frameTime = 1.0 / 60.0;
    // Work handed back by other threads (an answer, a download) wakes the loop from an idle sleep.
    static const Uint32 wakeEvent = SDL_RegisterEvents(1);
    MainThreadQueue& handedBack = Locator::Get<MainThreadQueue>();
    if (wakeEvent != Uint32(-1))
        handedBack.SetOnPost([] {
            SDL_Event e {};
            e.type = wakeEvent;
            SDL_PushEvent(&e);
        });
    while (!QuitRequested()) {
        const auto start = std::chrono::steady_clock::now();
        Step();
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (spent < frameTime)
            SDL_Delay(static_cast<Uint32>((frameTime - spent) * 1000));
        // A fixed step gives every frame the same game time, so there the loop never sleeps longer.
        if (m_drewLast || m_presentPending || !m_window || m_options.UsesFixedStep())
            continue;
        // Nothing changed on screen: sleep until input, a timer or an animation needs a frame. The clock takes
        // at most its maximum step a frame, so a longer sleep would leave game time behind the player's.
        const double idle = std::min(m_scene.SecondsUntilNeeded(), m_scene.GetClock().MaximumDelta()) - frameTime;
        if (idle > 0.001)
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(idle * 1000)));
    }
    handedBack.SetOnPost({});
    return 0;
}

} // namespace tessivo
