#pragma once

#include "core/Event.h"
#include "core/Random.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tessivo {

class AsyncOperation;
class RectTransform;
class Text;

// The first thing the player sees. It carries the offers' stored amount over
// from the run before, sizes the tween pool, loads "MainScene" in the
// background and shows a figure that rises on its own, catching up with the
// real load; once the figure is past 100 with the scene loaded, the loading
// object removes itself half a second later.
class LoadingScene final : public Component {
public:
    float ProgressValue = 0;         // percent: the largest load progress seen
    float lastLoadingPercentage = 0; // percent: the figure shown, never above 100
    bool isMainSceneLoaded = false;

    void OnSceneLoaded(const std::string& scene);
    void ShowProgress();
    void DestroyLoadingScene();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Routine LoadMainScreen();
    void ShowFigure();

    Link<RectTransform> m_bar; // its right edge follows the figure
    Link<Text> m_figure;
    std::shared_ptr<const AsyncOperation> m_load;
    Connection m_loaded;
    std::uint64_t m_dumpId = 0;
    Random m_random { 0x10ad };
};

} // namespace tessivo
