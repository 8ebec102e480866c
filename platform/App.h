#pragma once

#include "core/DesktopAppServices.h"
#include "core/Event.h"
#include "core/Locator.h"
#include "core/Math.h"
#include "core/Random.h"
#include "core/Resources.h"
#include "core/Settings.h"
#include "core/WallClock.h"
#include "engine/Scene.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Input.h"
#include "platform/AppOptions.h"
#include "platform/SdlAppServices.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/render/ArtLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/text/SdlTextMeasurer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace tessivo {

class Canvas;
class EventSystem;
class SdlAudioDevice;

// The running game: the scene with its UI canvas and event system, the stored
// settings, the resources, the device services, audio, text and art, a window
// or a headless surface, and the frame loop. Tests construct one headless and
// step it by hand.
class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    const AppOptions& Options() const { return m_options; }
    bool Headless() const { return m_options.headless; }
    // Empty when the private data folder takes new files, else why it does not (nothing would be kept).
    const std::string& DataDirProblem() const { return m_dataDirProblem; }
    Scene& GetScene() { return m_scene; }
    GameObject& CanvasRoot() { return *m_canvasObject; }
    Canvas& GetCanvas() { return *m_canvas; }
    EventSystem& Events() { return *m_events; }
    Settings& GetSettings() { return *m_settings; }
    Resources& GetResources() { return m_resources; }
    AppServices& Services() { return *m_services; }
    AudioDevice& Audio() { return *m_audio; }
    RecordingAudioDevice& AudioLog() { return *m_audio; }
    GameRandom& GameStream() { return m_gameRandom; }
    std::uint64_t Seed() const { return m_seed; }
    ArtLibrary& Art() { return m_art; }
    TextRasterizer& Text() { return m_text; }
    // The renderer with the latest frame drawn.
    Renderer& GetRenderer()
    {
        Draw();
        return *m_renderer;
    }

    // One frame: platform events and injected input, the scene, then drawing
    // (skipped when the draw list has not changed, and headless until a frame
    // is looked at) and showing it.
    void Step();
    // Runs before every frame, before the frame's input and timers.
    void SetBeforeFrame(std::function<void()> hook) { m_beforeFrame = std::move(hook); }
    // Whole frames of the fixed step covering the time (at least one when > 0).
    void StepFor(double seconds);
    static constexpr double kFixedStep = 1.0 / 60.0;

    // Runs the window until quit; returns the exit status.
    int Run();
    void RequestQuit() { m_quit = true; }
    bool QuitRequested() const;

    // Input as the device would give it, into the input queue for the next frame.
    void PointerDown(Vec2 screen, int pointerId = 0);
    void PointerMove(Vec2 screen, int pointerId = 0);
    void PointerUp(Vec2 screen, int pointerId = 0);
    void Tap(Vec2 screen, int pointerId = 0); // down, a frame, up, a frame
    void PressKey(Key key);                   // down, a frame, up
    void Resize(int width, int height);
    void SetFocus(bool focused);
    void SetPaused(bool paused);
    // False while the app has fixed the screen's orientation: the window keeps its shape.
    bool Resizable() const { return m_resizable; }

    // The last frame as it was shown (the window's picture in a window).
    SDL_Surface* LastFrame();
    // The last shown frame as a PNG; false, with why in error, unless every byte reached the file.
    bool SaveShot(const std::string& path, std::string* error = nullptr);
    std::uint64_t FramesDrawn() const { return m_renderer->FramesRendered(); }

    // Raised with false when the app loses focus, true when it has it again.
    Event<bool> OnFocusChanged;
    // The system is short of memory (SDL's low-memory event).
    static inline Event<> OnLowMemory;
    // Raised with true when the app goes to the background, false when it comes back.
    Event<bool> OnPauseChanged;
    Event<int, int> OnResized;

    Color background = Color::Rgba8(0x1d, 0x21, 0x40);

private:
    void OpenWindow();
    void PollEvents();
    void FollowWindowSurface();
    void Draw();
    void Present();
    void RegisterSprites();
    void ApplyRotation();
    void FollowTextInput();

    AppOptions m_options;
    Locator::Scope m_provided; // what the app provides to everyone, taken back when it goes
    InputState m_input;
    std::uint64_t m_seed = 0;
    std::string m_dataDirProblem;
    Random m_random;         // every draw outside the game
    GameRandom m_gameRandom; // the game's deals only
    std::unique_ptr<SdlAppServices> m_services;
    std::function<void()> m_beforeFrame;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<WallClock> m_wallClock;
    Resources m_resources;
    std::unique_ptr<SdlAudioDevice> m_sdlAudio;
    std::unique_ptr<RecordingAudioDevice> m_audio;
    FontLibrary m_fonts;
    // A label that counts (a score, a timer) is a new text every frame; the renderer keeps what it draws, so
    // this cache only spares re-rasterising texts shown again soon.
    TextRasterizer m_text { m_fonts, 128, 512u << 10 };
    SdlTextMeasurer m_measurer { m_text };
    ArtLibrary m_art;
    std::unique_ptr<Renderer> m_renderer;
    Scene m_scene;
    GameObject* m_canvasObject = nullptr;
    Canvas* m_canvas = nullptr;
    EventSystem* m_events = nullptr;
    SDL_Window* m_window = nullptr;
    DrawList m_drawList; // kept from frame to frame for its room
    std::vector<RenderItem> m_items;
    std::uint64_t m_lastSignature = 0;
    bool m_drawnOnce = false;
    bool m_drewLast = false; // the last frame changed the picture
    bool m_presentPending = false;
    bool m_presentAll = true;                     // the window's picture is lost or new
    SDL_Surface* m_presentedTo = nullptr;          // the window surface last shown on
    std::vector<Renderer::PixelRect> m_toPresent; // drawn again since the last present
    std::vector<Renderer::PixelRect> m_outlined;  // --show-redraws: outlined on the window
    bool m_quit = false;
    bool m_resizable = true;
    bool m_sdlStarted = false;
    std::chrono::steady_clock::time_point m_lastTick;
    bool m_ticked = false;
    std::uint64_t m_audioDumpId = 0;
    std::uint64_t m_deviceDumpId = 0;
    bool m_textInputOn = false;
    std::uint64_t m_audioDumpedUntil = 0; // audio entries already reported by a dump
};

} // namespace tessivo
