// The blocking wait overlay of the cloud manager.
#include "online/scene/DataBaseManager.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Templates.h"
#include "shell/InputController.h"
#include "shell/StackManager.h"

namespace tessivo {

// An overlay handed in while the lock is up appears at once, and one handed in while it is down is
// hidden, so its own active state on arrival does not matter. Null makes the next show build one
// from the template.
void DataBaseManager::SetCommonSync(GameObject* overlay)
{
    m_commonSync = overlay;
    if (overlay)
        overlay->SetActive(m_commonSyncShown);
}

void DataBaseManager::EnableCommonSync(bool ShouldCallDisableLoading, float delay)
{
    ShowCommonSync(ShouldCallDisableLoading, delay, false);
}

void DataBaseManager::EnableCommonSyncWithLayer(bool ShouldCallDisableLoading, float delay)
{
    ShowCommonSync(ShouldCallDisableLoading, delay, true);
}

void DataBaseManager::ShowCommonSync(bool ShouldCallDisableLoading, float delay, bool onUiLayer)
{
    // The old timer goes before a new one starts, or it would lift this show's lock too early.
    // Example: a 5 s show followed 3 s later by a 10 s show hides 10 s after the second call, not
    // 2 s after it.
    StopRoutine(kCommonSyncRoutine);
    if (ShouldCallDisableLoading)
        DisableCommonSycWithDelay(delay);
    m_commonSyncShown = true;
    InputController::isLoading = true;
    if (InputController* gate = InputController::Instance())
        gate->DisableInput(true);

    if (!m_commonSync) {
        StackManager* stack = StackManager::Instance();
        if (GameObject* canvas = stack ? stack->UICanvas() : nullptr) {
            m_commonSync = Templates::Instantiate("CommonSync", canvas, &Owner().GetScene());
            if (m_commonSync)
                m_commonSync->SetName("CommonSync");
        }
    }
    // Read again because the template may have failed to load or there may be no UI canvas yet;
    // the next show then tries once more.
    GameObject* overlay = m_commonSync.Get();
    if (!overlay)
        return; // the lock holds all the same
    overlay->SetActive(true);
    overlay->SetAsLastSibling();
    if (onUiLayer)
        if (Canvas* canvas = overlay->GetComponent<Canvas>()) {
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(kUiLayerSortingOrder);
        }
}

void DataBaseManager::DisableCommonSync(bool)
{
    // Also stops the timer after an early explicit hide; left running, it would later reopen an
    // input gate that something else may have closed in the meantime.
    StopRoutine(kCommonSyncRoutine);
    m_commonSyncShown = false;
    if (InputController* gate = InputController::Instance())
        gate->EnableInput(true);
    InputController::isLoading = false;
    if (GameObject* overlay = m_commonSync.Get())
        overlay->SetActive(false);
}

// The manager and the delay are passed as parameters, not captured: a coroutine keeps its
// parameters in its own frame, while captures live in the temporary lambda, which is gone before
// the wait ends.
void DataBaseManager::DisableCommonSycWithDelay(float delay)
{
    // Real time: a paused game (time scale 0) must not keep the lock up for good.
    StartRoutine(kCommonSyncRoutine, [](DataBaseManager& self, float seconds) -> Routine {
        co_await Wait::Realtime(seconds);
        self.DisableCommonSync(false);
    }(*this, delay));
}

nlohmann::json DataBaseManager::DumpCommonSync() const
{
    const Canvas* canvas = m_commonSync ? m_commonSync->GetComponent<Canvas>() : nullptr;
    nlohmann::json out = { { "shown", m_commonSyncShown },
                           { "autoHide", IsRoutineRunning(kCommonSyncRoutine) },
                           { "isLoading", InputController::isLoading } };
    if (canvas)
        out["sortingOrder"] = canvas->SortingOrder();
    return out;
}

} // namespace tessivo
