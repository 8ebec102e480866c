/*
 * Drives a progress display that is only partly tied to the real load. Two things run side by
 * side: the LoadMainScreen routine copies the load's progress into ProgressValue frame by frame,
 * while the repeating ShowProgress moves the shown figure ten times a second. OnSceneLoaded sets
 * the flag that lets ShowProgress end the display, so its connection must be in place before the
 * load finishes.
 */
#include "shell/LoadingScene.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/driver/DumpRegistry.h"
#include "profile/EnUsFormat.h"

#include <algorithm>
#include <cmath>

namespace tessivo {

namespace {
constexpr const char* kMainScene = "MainScene";
} // namespace

void LoadingScene::OnEnable()
{
    m_loaded = Connection(SceneLoader::sceneLoaded, [this](const std::string& scene) { OnSceneLoaded(scene); });
    m_dumpId = DumpRegistry::Add("loading", [this] {
        return nlohmann::json { { "figure", lastLoadingPercentage }, { "progress", ProgressValue }, { "sceneLoaded", isMainSceneLoaded } };
    });
}

void LoadingScene::OnDisable()
{
    m_loaded.Reset();
    DumpRegistry::Remove(m_dumpId);
}

void LoadingScene::Start()
{
    // The offers work during a run with the amount recorded in the run before.
    auto& settings = Locator::Get<Settings>();
    // On the first run there is no next amount, so it is seeded from the current one and the copy
    // below changes nothing. Later, with 5 current and 20 next, this run works with 20.
    if (!settings.Has(setting::HighestInAppAmountValueNext))
        settings.Set(setting::HighestInAppAmountValueNext, settings.Get(setting::HighestInAppAmountValue));
    settings.Set(setting::HighestInAppAmountValue, settings.Get(setting::HighestInAppAmountValueNext));
    StartRoutine("LoadMainScreen", LoadMainScreen());
    GetScene().Tweens().SetCapacity(500, 50);
    ShowFigure();
}

Routine LoadingScene::LoadMainScreen()
{
    InvokeRepeating("ShowProgress", 1, 0.1, [this] { ShowProgress(); });
    co_await Wait::Seconds(1.5);
    SceneLoader* loader = SceneLoader::Instance();
    m_load = loader ? loader->LoadSceneAsync(kMainScene) : nullptr;
    if (!m_load)
        co_return; // nothing to load: the figure stops at 100 and the loading screen stays
    while (!m_load->isDone()) {
        ProgressValue = std::max(ProgressValue, m_load->progress() * 100);
        co_await Wait::NextFrame();
    }
}

void LoadingScene::OnSceneLoaded(const std::string& scene)
{
    if (scene != kMainScene)
        return;
    lastLoadingPercentage = std::max(lastLoadingPercentage, 99.0f);
    isMainSceneLoaded = true;
    ShowFigure();
}

void LoadingScene::ShowProgress()
{
    float& F = lastLoadingPercentage;
    const float P = ProgressValue;
    // With 20 shown and 60 loaded, a tick adds 3 to 3.8; with 58 shown it adds only 1 to 1.8, as
    // the gap is then within 5.
    if (P < 80 && F < 80) {
        F += m_random.Range(1.0f, 1.8f);
        if (P - F > 5)
            F += 2; // catching up with the real load
    } else if (F < P) {
        F += F > 99 ? 0.05f : 0.5f;
    } else {
        F += 0.7f;
    }
    // While the scene is not loaded, the figure is pushed past 100 and cut back on each tick,
    // which repeats this test. Once it is loaded, cancelling the ticks makes sure the removal is
    // scheduled only once.
    if (F > 100) {
        F = 100;
        if (isMainSceneLoaded) {
            CancelInvoke("ShowProgress");
            Invoke("DestroyLoadingScene", 0.5, [this] { DestroyLoadingScene(); });
        }
    }
    ShowFigure();
}

void LoadingScene::DestroyLoadingScene() { Owner().Destroy(); }

void LoadingScene::ShowFigure()
{
    if (RectTransform* bar = m_bar.Get(Owner()))
        bar->SetAnchorMax({ lastLoadingPercentage / 100, bar->AnchorMax().y });
    if (Text* figure = m_figure.Get(Owner()))
        figure->SetText(EnUsFormat::Integer(static_cast<long long>(std::floor(lastLoadingPercentage))) + "%");
}

const PropertyTable& LoadingScene::Properties()
{
    using P = PropertyOf<LoadingScene>;
    static const PropertyTable table {
        P::Path("bar", &LoadingScene::m_bar),
        P::Path("figure", &LoadingScene::m_figure),
    };
    return table;
}

} // namespace tessivo
