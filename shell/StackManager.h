#pragma once

#include "core/Event.h"
#include "core/Locator.h"
#include "engine/Component.h"
#include "shell/PrespawedScreen.h"
#include "shell/ScreenRules.h"

#include <string>
#include <vector>

namespace tessivo {

// The stack of open screens. Every screen is opened by name through
// SpawnUIScreen and closed through OnBackButtonPressed; only the top screen
// takes taps. A screen's name is its root object's name.
class StackManager : public Component {
    static inline Event<bool, const std::string&> s_screenStatusChanged; // raised here only; others connect to the sink below

public:
    static StackManager* Instance() { return Locator::Find<StackManager>(); }

    // Raised on every open (true, before the push) and close (false, after the pop).
    static inline Sink<bool, const std::string&> OnScreenStatusChangedEvent { s_screenStatusChanged };

    GameObject* SpawnUIScreen(const std::string& _screenName, bool doRequireLoading, float loadTime, bool setUIParent, bool SetPositionOnZero);
    GameObject* SpawnUIScreen(const std::string& _screenName, bool doRequireLoading = false, bool setUIParent = true)
    {
        return SpawnUIScreen(_screenName, doRequireLoading, 0, setUIParent, true);
    }
    void OnBackButtonPressed(bool ignoreInput);
    bool HandleGamePlayFlow(GameObject* RemovingScreen, bool doRemoveScreen);

    GameObject* PeekScreen() const;
    std::string PeekScreenName() const;
    GameObject* PopScreeen();
    void PushScreen(GameObject* PushObject);
    void ManageUIInput(bool isSpawning);
    bool isPopupOpen(const std::string& PopupName) const;
    const PrespawedScreen* GetPrespawnedScreenData(const GameObject* _screenObject) const;
    bool doAllowPerformBackForPopups(GameObject* _screenName);
    GameObject* GetUIScreen(const std::string& _screenName);

    static GameObject* OpenShopScreen();
    void QuitGame(float delay);
    void QuitThisGame();
    void DeSpawnUIScreen(float delayTime = 0);
    GameObject* DespawnLastScreenAndSpawningNewScreen(const std::string& _ScreenName, float despawnDelay);
    void ShowMessage(const std::string& titleID, const std::string& messageID, bool doSetAsLastSibling);
    GameObject* LoadResolutionPauseScreen();
    GameObject* SpawnPrefabFromResources(const std::string& path, bool SpawnIfDuplicate);

    void InvokeScreenStatusUpdate(bool isSpawned, const std::string& popupName);
    void OnScreenStatusUpdated(bool isSpawned, const std::string& screenName);

    // Scene data: the screens placed in advance and the canvas templates go under.
    void AddPrespawnedScreen(GameObject& screen, bool isScreen = true);
    void SetUICanvas(GameObject* canvas) { m_uiCanvas = canvas; }
    GameObject* UICanvas() const { return m_uiCanvas.Get(); }

    const std::vector<Ref<GameObject>>& GameWindowStack() const { return m_stack; }
    // What screens do apart from the rest (data/screens.xml).
    const ScreenRules& Rules() const { return m_rules; }
    bool doesContainsWindowTransition() const { return m_doesContainsWindowTransition; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    const PrespawedScreen* FindPrespawned(const std::string& name) const;
    GameObject* Reactivate(GameObject& screen);
    bool InStack(const GameObject* screen) const;
    void Remove(const GameObject* screen); // that screen's entry, wherever it lies
    void Dispose(GameObject& screen);
    void OpenMenuAfterGame();
    GameObject* SpawnRole(const std::string& role);
    static void SetTapReceiver(GameObject& screen, bool enabled);

    std::vector<Ref<GameObject>> m_stack; // bottom first
    std::vector<PrespawedScreen> m_prespawned;
    Ref<GameObject> m_uiCanvas;
    ScreenRules m_rules;
    bool m_doesContainsWindowTransition = false;
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
};

} // namespace tessivo
