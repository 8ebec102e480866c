/*
 * Keeps the list of open screens and carries out opening, closing and back presses on it. An open
 * activates a placed screen or instantiates a template, raises the status event, pushes the object
 * and then adjusts tap receivers; a back press takes the entry out, raises the event, adjusts
 * receivers and last hides or destroys the object. ScreenRules, looked up by screen name, supplies
 * the exceptions, such as game flows, vetoes and overlays. Listeners run in the middle of these
 * steps and may destroy the screen, so it is held in a Ref and tested again after the event.
 */
#include "shell/StackManager.h"

#include "core/AppServices.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "core/Settings.h"
#include "engine/Scene.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Templates.h"
#include "platform/driver/DumpRegistry.h"
#include "shell/BackVeto.h"
#include "shell/CommonPopup.h"
#include "shell/Constants.h"
#include "services/CrashReportKeys.h"
#include "shell/ExtentionMenthods.h"
#include "shell/GameplayLink.h"
#include "shell/InputController.h"

#include <algorithm>
#include <utility>

namespace tessivo {

namespace {
// Does nothing when there is no InputController.
void BlockInput(float seconds)
{
    if (auto* gate = InputController::Instance())
        gate->DisableInputForDelay(seconds);
}
} // namespace

// Lifecycle

void StackManager::Awake()
{
    // A second manager removes its own object and leaves before Provide, so the first stays the
    // one Instance returns. A first one already being destroyed does not count, and the newcomer
    // takes its place.
    if (StackManager* first = Instance(); first && first != this && !first->IsDestroying()) {
        Owner().Destroy();
        return;
    }
    Locator::Provide<StackManager>(this);
    m_rules = ScreenRules::Load(Locator::Get<Resources>());
    GetScene().KeepForRun(Owner());
}

void StackManager::OnEnable()
{
    // A duplicate that Awake has turned away must not connect, or one back press would be handled
    // twice.
    if (Instance() != this)
        return;
    m_connections.Add(InputController::OnBackButtonPressedEvent, [this](bool ignoreInput) { OnBackButtonPressed(ignoreInput); });
    m_connections.Add(OnScreenStatusChangedEvent, [this](bool isSpawned, const std::string& name) { OnScreenStatusUpdated(isSpawned, name); });
    // The test driver reads the open screens from here, bottom to top.
    m_dumpId = DumpRegistry::Add("stack", [this] {
        nlohmann::json names = nlohmann::json::array();
        for (auto& screen : m_stack)
            if (screen && !screen->IsDestroying())
                names.push_back(screen->Name());
        return names;
    });
}

void StackManager::OnDisable()
{
    // An id of 0 means nothing is registered, as with a duplicate that left OnEnable early. The
    // exchange zeroes the id, so a repeated disable does not remove the entry twice.
    m_connections.Clear();
    if (m_dumpId)
        DumpRegistry::Remove(std::exchange(m_dumpId, 0));
}

void StackManager::OnDestroy() { Locator::Withdraw(this); }

void StackManager::AddPrespawnedScreen(GameObject& screen, bool isScreen)
{
    // Adding the same object again changes nothing: the isScreen value of the first call stands.
    for (auto& entry : m_prespawned)
        if (entry.screenObject.Get() == &screen)
            return;
    m_prespawned.push_back({ &screen, isScreen });
}

// Opening

const PrespawedScreen* StackManager::FindPrespawned(const std::string& name) const
{
    // An entry whose object is gone is skipped, so its name can still be opened as a template.
    for (auto& entry : m_prespawned)
        if (entry.screenObject && entry.screenName() == name)
            return &entry;
    return nullptr;
}

// Placed screens win over templates of the same name. The loading arguments matter only for a
// placed screen, the parent and position arguments only for a template. The result is null for an
// unknown name, for a template that fails to load, and when a listener destroyed the screen during
// the open event.
GameObject* StackManager::SpawnUIScreen(const std::string& _screenName, bool doRequireLoading, float loadTime, bool setUIParent, bool SetPositionOnZero)
{
    if (const PrespawedScreen* entry = FindPrespawned(_screenName)) {
        // Both values are copied out because the entry points into m_prespawned: a listener that
        // adds a placed screen can make the vector reallocate and leave the pointer dangling.
        Ref<GameObject> screen = entry->screenObject;
        const bool isScreen = entry->isScreen;
        if (doRequireLoading)
            BlockInput(loadTime);
        screen->SetActive(true);
        ExtentionMenthods::OnWindowSpawned(*screen);
        // Listeners see the previous top: the push comes after the event.
        InvokeScreenStatusUpdate(true, _screenName);
        if (!screen)
            return nullptr;
        // A full screen hides the one it covers, but only when it is new to the stack. On a
        // re-open the top may be this very screen, and hiding it would undo the SetActive above.
        const bool inStack = std::find(m_stack.begin(), m_stack.end(), screen) != m_stack.end();
        if (isScreen && !inStack)
            if (GameObject* top = PeekScreen())
                top->SetActive(false);
        PushScreen(screen.Get());
        ManageUIInput(true);
        return screen.Get();
    }

    if (!Templates::Exists(_screenName)) {
        Log::Warning("StackManager: no screen named \"", _screenName, "\"");
        return nullptr;
    }
    GameObject* created = Templates::Instantiate(_screenName, setUIParent ? m_uiCanvas.Get() : nullptr, &GetScene());
    if (!created)
        return nullptr; // a broken template: the loader has said why
    Ref<GameObject> screen = created;
    // The name must be set before the event and the push, since rules, isPopupOpen and the dump
    // all identify a screen by its object's name.
    screen->SetName(_screenName);
    RectTransform& rect = RectOf(*screen);
    rect.SetLocalScale({ 1, 1, 1 });
    rect.SetSizeDelta({ 0, 0 }); // stretches to its anchors
    if (SetPositionOnZero)
        ExtentionMenthods::ResetRectTransform(*screen);
    screen->SetActive(true);
    screen->SetAsLastSibling();
    ExtentionMenthods::OnWindowSpawned(*screen);
    InvokeScreenStatusUpdate(true, _screenName);
    if (!screen)
        return nullptr;
    // Pushed before ManageUIInput, which takes the last entry for the top and would otherwise
    // switch off the wrong receivers.
    PushScreen(screen.Get());
    ManageUIInput(true);
    return screen.Get();
}

// Returns a bare instance: no parent, no stack entry and no status event. Placing it and removing
// it is left to the caller.
GameObject* StackManager::GetUIScreen(const std::string& _screenName)
{
    return Templates::Exists(_screenName) ? Templates::Instantiate(_screenName, nullptr, &GetScene()) : nullptr;
}

// Re-opens a screen that is already in the stack (the one uncovered when a
// full screen above it closes): the same steps as opening a prespawned screen,
// and never a second instance of a template screen.
GameObject* StackManager::Reactivate(GameObject& screen)
{
    Ref<GameObject> ref = &screen;
    screen.SetActive(true);
    ExtentionMenthods::OnWindowSpawned(screen);
    InvokeScreenStatusUpdate(true, screen.Name());
    if (!ref)
        return nullptr;
    // The push finds the entry already there and leaves it in place, so the stack does not grow.
    PushScreen(ref.Get());
    ManageUIInput(true);
    return ref.Get();
}

// Closing

void StackManager::OnBackButtonPressed(bool ignoreInput)
{
    // With ignoreInput set, both gates are passed over, so a form's own close button works even
    // while they would refuse a back press.
    if (!ignoreInput && (!InputController::canInput() || InputController::isLoading))
        return;
    BlockInput(0.5f);

    // The kind and the name are read up front, because the steps below can destroy the window
    // while its name is still needed for the close event.
    Ref<GameObject> window = PeekScreen();
    const PrespawedScreen* entry = window ? GetPrespawnedScreenData(window.Get()) : nullptr;
    const bool prespawned = entry != nullptr;
    const bool fullScreen = entry && entry->isScreen;
    const std::string name = window ? window->Name() : std::string();
    // Cleared for each back action. If OnWindowDespawned then reports a transition, the last step
    // of this method leaves the object alone instead of hiding or destroying it at once.
    m_doesContainsWindowTransition = false;
    bool dispose = false;

    if (window && fullScreen) {
        // The menu stays at the bottom of the stack; a game started from it only hides it.
        if (!m_rules.For(name).staysAtBottom) {
            // The pop comes first so that PeekScreen finds the screen underneath. With the stack
            // Menu, Episodes, closing a full-screen Episodes leaves Menu, raises the open event
            // for Menu, then the close event for Episodes, and hides Episodes at the end.
            PopScreeen();
            m_doesContainsWindowTransition = ExtentionMenthods::OnWindowDespawned(*window);
            if (GameObject* below = PeekScreen())
                Reactivate(*below);
            InvokeScreenStatusUpdate(false, name);
        }
        // Also set for a screen that stays at the bottom: its object is hidden while its stack
        // entry remains.
        dispose = true;
    } else if (window) {
        if (!doAllowPerformBackForPopups(window.Get())) {
            // Refused: the screen stays and nobody is told.
        } else if (!InStack(window.Get())) {
            // Its veto closed it already (a help that ends its own mode closes itself): that close was this
            // back action, and the screen below stays.
        } else if (m_rules.For(name).flow != ScreenRule::Flow::None) {
            // The return value says whether this method still has to dispose of the window; the
            // flow may have done so itself or kept the screen open.
            dispose = HandleGamePlayFlow(window.Get(), true);
            InvokeScreenStatusUpdate(false, name);
        } else {
            // Only this screen goes, even when its veto opened another over it.
            Remove(window.Get());
            m_doesContainsWindowTransition = ExtentionMenthods::OnWindowDespawned(*window);
            dispose = true;
            InvokeScreenStatusUpdate(false, name);
        }
    }

    // Runs after the stack has settled, so the receiver that is switched on belongs to the screen
    // now on top.
    ManageUIInput(false);
    if (dispose && !m_doesContainsWindowTransition && window) {
        if (prespawned)
            window->SetActive(false);
        else
            Dispose(*window);
    }
}

void StackManager::Dispose(GameObject& screen)
{
    // Closing paths can overlap: the Episodes flow disposes of its screen and still returns true,
    // after which the back handler may dispose of it again. A template screen already on its way
    // out is left as it is.
    if (screen.IsDestroying())
        return;
    // A prespawned screen belongs to the scene: it is only ever hidden.
    if (GetPrespawnedScreenData(&screen))
        screen.SetActive(false);
    else
        screen.Destroy();
}

GameObject* StackManager::SpawnRole(const std::string& role)
{
    // An empty name means that no screen carries the role.
    const std::string name = m_rules.WithRole(role);
    if (name.empty()) {
        Log::Warning("StackManager: no screen has the role \"", role, "\" in screens.xml");
        return nullptr;
    }
    return SpawnUIScreen(name, false, 0, true, true);
}

void StackManager::OpenMenuAfterGame() { SpawnRole(Constants::IsEpisodeAvailable ? "Episodes" : "Menu"); }

// Handles back for screens with a flow rule and returns true when the caller should still dispose
// of the screen. The branches pop the top entry without comparing it, so RemovingScreen has to be
// the top of the stack.
bool StackManager::HandleGamePlayFlow(GameObject* RemovingScreen, bool doRemoveScreen)
{
    if (!RemovingScreen)
        return false;
    Ref<GameObject> removing = RemovingScreen;
    const std::string name = RemovingScreen->Name();
    const ScreenRule& rule = m_rules.For(name);
    GameplayLink* game = Locator::Find<GameplayLink>();

    if (rule.flow == ScreenRule::Flow::Game) {
        // Without a game controller the game screen acts as a running game.
        const bool over = game && (game->isLevelCompleted() || game->isHomeButtonPressed());
        if (!over) {
            // A running game stays on the stack and gets the screen named by backOpens over it.
            // While the game takes no input, back opens nothing.
            if (!game || game->canGamePlayInput()) {
                if (game)
                    game->StopBarOnPause();
                SpawnUIScreen(rule.backOpens, false, 0, true, true);
            }
            return false;
        }
        PopScreeen();
        OpenMenuAfterGame();
        return doRemoveScreen;
    }

    // For a completed level this pops the result screen and, unless home was pressed, the game
    // beneath it: Menu, Game, GameOver becomes Menu before the menu is opened. With home pressed
    // only the result screen goes. False is returned because disposal is already done here.
    if (rule.flow == ScreenRule::Flow::GameOver && game && game->isLevelCompleted()) {
        const bool homePressed = game->isHomeButtonPressed();
        PopScreeen();
        Dispose(*removing);
        if (!homePressed) {
            if (GameObject* gameScreen = PopScreeen())
                Dispose(*gameScreen);
            OpenMenuAfterGame();
        }
        return false;
    }

    if (rule.flow == ScreenRule::Flow::Episodes) {
        PopScreeen();
        Dispose(*removing);
        SpawnRole("Menu");
        return doRemoveScreen;
    }

    // The plain close, which also serves a GameOver screen when there is no game controller or the
    // level is not completed.
    PopScreeen();
    if (removing)
        m_doesContainsWindowTransition = ExtentionMenthods::OnWindowDespawned(*removing);
    return doRemoveScreen;
}

// A screen without a backVeto rule may always be left. Otherwise its BackVeto component decides,
// and the setting is consulted only when that component is absent. OnBackButton may itself close
// the screen, which is why the back handler looks it up in the stack afterwards.
bool StackManager::doAllowPerformBackForPopups(GameObject* _screenName)
{
    if (!_screenName)
        return true;
    const ScreenRule& rule = m_rules.For(_screenName->Name());
    if (!rule.backVeto)
        return true;
    if (auto* veto = _screenName->GetComponent<BackVeto>())
        return veto->OnBackButton();
    // The update notice may be left unless the server says the update is required.
    if (rule.backAllowedBySetting)
        return Locator::Get<Settings>().Get(*rule.backAllowedBySetting) == 1;
    return true; // a screen without its component has nothing to guard
}

// Takes the top screen off without asking its veto, running a game flow or re-opening the screen
// below.
void StackManager::DeSpawnUIScreen(float)
{
    Ref<GameObject> window = PopScreeen();
    if (window) {
        const std::string name = window->Name();
        if (const PrespawedScreen* entry = GetPrespawnedScreenData(window.Get()); entry && entry->screenObject) {
            window->SetActive(false);
            InvokeScreenStatusUpdate(false, name);
        } else if (m_rules.For(name).closeHidesBelow) {
            // This rule destroys the closed screen, hides the new top as well and returns without
            // raising a close event.
            window->Destroy();
            if (GameObject* top = PeekScreen())
                top->SetActive(false);
            ManageUIInput(false);
            return;
        } else {
            InvokeScreenStatusUpdate(false, name);
            // A template screen out of the stack would linger on screen with nobody to close it.
            if (window)
                Dispose(*window);
        }
    }
    ManageUIInput(false);
}

GameObject* StackManager::DespawnLastScreenAndSpawningNewScreen(const std::string& _ScreenName, float despawnDelay)
{
    // The block outlasts the given delay by half a second: a delay of 1 blocks input for 1.5
    // seconds.
    BlockInput(despawnDelay + 0.5f);
    DeSpawnUIScreen(0);
    return SpawnUIScreen(_ScreenName, false, 0, true, true);
}

// Stack queries

GameObject* StackManager::PeekScreen() const
{
    // A top that is gone or being destroyed yields null, and the search does not go further down.
    // Null therefore does not prove that the stack is empty.
    if (m_stack.empty())
        return nullptr;
    GameObject* top = m_stack.back().Get();
    return top && !top->IsDestroying() ? top : nullptr;
}

std::string StackManager::PeekScreenName() const
{
    GameObject* top = PeekScreen();
    return top ? top->Name() : std::string();
}

// Removes the entry only: the object stays active until the caller hides or disposes of it. Null
// can also mean that the removed entry's object was already gone.
GameObject* StackManager::PopScreeen()
{
    if (m_stack.empty())
        return nullptr;
    Ref<GameObject> top = m_stack.back();
    m_stack.pop_back();
    return top.Get();
}

void StackManager::PushScreen(GameObject* PushObject)
{
    if (!PushObject)
        return;
    // An object has at most one entry, and pushing it again does not move it to the top.
    Ref<GameObject> ref = PushObject;
    if (std::find(m_stack.begin(), m_stack.end(), ref) != m_stack.end())
        return;
    if (auto* crash = Locator::Find<CrashReportKeys>())
        crash->LogCrashlyticsCustomKeys("CurrentScreen", PushObject->Name());
    m_stack.push_back(ref);
}

bool StackManager::InStack(const GameObject* screen) const
{
    return screen && std::any_of(m_stack.begin(), m_stack.end(), [&](const Ref<GameObject>& s) { return s.Get() == screen; });
}

void StackManager::Remove(const GameObject* screen)
{
    // For a reverse iterator, base() lies one past the element, hence the step before it. With a
    // match at index 1 of three entries, it.base() would be index 2, while next(it).base() is
    // index 1, the one to erase.
    auto it = std::find_if(m_stack.rbegin(), m_stack.rend(), [&](const Ref<GameObject>& s) { return s.Get() == screen; });
    if (it != m_stack.rend())
        m_stack.erase(std::next(it).base());
}

bool StackManager::isPopupOpen(const std::string& PopupName) const
{
    // Looks through the whole stack, so a popup that is covered or hidden still counts as open.
    return std::any_of(m_stack.begin(), m_stack.end(), [&](const Ref<GameObject>& s) { return s && s->Name() == PopupName; });
}

// Matches by object, not by name. The result points into m_prespawned and should not be kept
// across AddPrespawnedScreen.
const PrespawedScreen* StackManager::GetPrespawnedScreenData(const GameObject* _screenObject) const
{
    if (!_screenObject)
        return nullptr;
    for (auto& entry : m_prespawned)
        if (entry.screenObject.Get() == _screenObject)
            return &entry;
    return nullptr;
}

// Opening switches receivers off below the top; closing switches the top's receiver on. A screen
// uncovered by a back press thus regains its taps from the closing call. With Menu, Game, Hud and
// Hud an overlay, Game keeps its receiver and Menu loses it unless its rule says keepsTaps.
void StackManager::ManageUIInput(bool isSpawning)
{
    GameObject* top = PeekScreen();
    // An overlay's screen below plays on under it.
    GameObject* below = nullptr;
    // The size test keeps size() - 2 from wrapping around when only one screen is open.
    if (top && m_stack.size() >= 2 && m_rules.For(top->Name()).overlay)
        below = m_stack[m_stack.size() - 2].Get();
    if (isSpawning) {
        // The menu keeps its receiver: its own buttons check that it is on top.
        for (auto& screen : m_stack)
            if (screen && screen.Get() != top && screen.Get() != below && !m_rules.For(screen->Name()).keepsTaps)
                SetTapReceiver(*screen, false);
    } else if (top) {
        SetTapReceiver(*top, true);
    }
    if (below)
        SetTapReceiver(*below, true);
}

void StackManager::SetTapReceiver(GameObject& screen, bool enabled)
{
    if (auto* receiver = screen.GetComponent<GraphicRaycaster>())
        receiver->SetEnabled(enabled);
}

// Other openers

GameObject* StackManager::OpenShopScreen()
{
    StackManager* stack = Instance();
    return stack ? stack->SpawnRole("Shop") : nullptr;
}

void StackManager::QuitGame(float delay)
{
    Invoke("QuitThisGame", delay, [this] { QuitThisGame(); });
}

// The app goes to the background and keeps running, as the back-to-home of a phone does.
void StackManager::QuitThisGame() { Locator::Get<AppServices>().SendToBackground(); }

void StackManager::ShowMessage(const std::string& titleID, const std::string& messageID, bool doSetAsLastSibling)
{
    // This is the three-argument overload, so true means setUIParent, not a load time.
    GameObject* screen = SpawnUIScreen(m_rules.WithRole("Message"), false, true);
    if (!screen)
        return;
    if (auto* popup = screen->GetComponent<CommonPopup>())
        popup->SetMessage(titleID, messageID);
    if (doSetAsLastSibling)
        screen->SetAsLastSibling();
}

// The alert stays outside the stack: it is not pushed and raises no event, so back presses and
// PeekScreen pass it by.
GameObject* StackManager::LoadResolutionPauseScreen()
{
    const std::string name = m_rules.WithRole("ResolutionAlert");
    GameObject* screen = GetUIScreen(name);
    if (!screen) {
        Log::Warning("StackManager: no screen named \"", name, "\"");
        return nullptr;
    }
    screen->SetName(name);
    if (m_uiCanvas)
        screen->SetParent(m_uiCanvas.Get());
    ExtentionMenthods::ResetRectTransform(*screen);
    return screen;
}

// The last path segment serves as the object name, so "ui/popups/Gift" looks for "Gift" in the
// scene. Null is returned both for an unwanted duplicate and for a resource that could not be
// made.
GameObject* StackManager::SpawnPrefabFromResources(const std::string& path, bool SpawnIfDuplicate)
{
    const auto slash = path.rfind('/');
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!SpawnIfDuplicate && GetScene().FindByName(last))
        return nullptr;
    GameObject* created = Templates::Exists(path) ? Templates::Instantiate(path, nullptr, &GetScene()) : nullptr;
    if (!created) {
        Log::Warning("StackManager: no resource \"", path, "\"");
        return nullptr;
    }
    std::string name = created->Name();
    // Strips each 7-character "(Clone)", so that "Gift(Clone)" becomes "Gift" and a later
    // duplicate check can find it by name.
    for (auto at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)"))
        name.erase(at, 7);
    created->SetName(name);
    return created;
}

// Notification

void StackManager::InvokeScreenStatusUpdate(bool isSpawned, const std::string& popupName)
{
    s_screenStatusChanged.Invoke(isSpawned, popupName);
}

void StackManager::OnScreenStatusUpdated(bool isSpawned, const std::string& screenName)
{
    // Connected to this manager's own event, so it runs on an open before the new screen is
    // pushed.
    if (!isSpawned)
        return;
    if (m_rules.For(screenName).releasesResources)
        Locator::Get<Resources>().ReleaseUnused();
}

} // namespace tessivo
