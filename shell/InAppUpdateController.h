#pragma once

#include "engine/Component.h"
#include "platform/services/OutsideSdks.h"
#include "shell/links/InAppUpdateLink.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace tessivo {

// Asks the player to update through the store. A forced update applies while
// the installed version is below the minimum the server constants publish:
// the store's immediate-update screen is offered twice for one minimum, then
// the game's own prompt "InappUpdatePopup" takes over. An optional update is
// offered when the store reports a newer version, the first time at once,
// then every "EAP_InAppUpdate_SessionCount" sessions. Either prompt shows only
// over the home screen, from the second session on, at most once a run.
//
// Versions compare component by component ("1.10" is above "1.9"). Without a
// store to ask (the desktop) the information request fails: nothing is
// counted and no prompt shows.
class InAppUpdateController final : public Component, public InAppUpdateLink {
public:
    static InAppUpdateController* Instance();

    // A minimum version text from the server constants ("Google_Force_Update").
    // A change of it restarts the count of store offers and the flow; an empty
    // text, one that is not dot-separated digits, or 0, is ignored.
    static void SetGameUpdatePreference(const std::string& retrievedVersion);

    // The home screen was enabled: one pass of the update flow.
    void InappUpdateFlowProcess() override;
    // The installed version is below the stored minimum.
    static bool DoForceUpdate();

    bool shownInThisSession = false;
    bool InProcess = false; // a store request is awaited

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine UpdateFlow();
    void ForceUpdateFlow();
    void StartInAppUpdateFlow(bool isForcefully);
    Routine CheckForUpdate(bool isForcefully);
    Routine StartImmediateUpdate();
    Routine AskStore(void (StoreSdk::*request)(SdkDone), std::optional<SdkAnswer>& answer);
    nlohmann::json Dump() const;

    std::uint64_t m_dumpId = 0;
    int m_flows = 0; // routine names: one pass never stops another
};

} // namespace tessivo
