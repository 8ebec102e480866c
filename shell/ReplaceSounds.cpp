/*
 * Connects the sound replacement screen to AudioReplaceManager. The constructor declares the
 * StartReplace action and the state report, and OnEnable hands the manager this screen's text and
 * button. The manager and the stack may both be absent, so their uses are guarded by a null check.
 */
#include "shell/ReplaceSounds.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/AudioReplaceManager.h"
#include "shell/StackManager.h"

namespace tessivo {

ReplaceSounds::ReplaceSounds()
{
    // The run starts at the tap itself; the silent press only holds the gate.
    Action("StartReplace", [] {}, [] {
        if (AudioReplaceManager* manager = AudioReplaceManager::Instance())
            manager->StartReplacingAudio();
    });
    ReportState([this] {
        AudioReplaceManager* manager = AudioReplaceManager::Instance();
        // Starts as an object because a default json is null; with no manager or no downloads the
        // report then shows an empty object.
        nlohmann::json replaced = nlohmann::json::object();
        if (manager)
            for (const auto& [clip, downloaded] : manager->dict_downloadedFiles)
                replaced[clip] = downloaded;
        Text* status = m_replaceText.Get(Owner());
        return nlohmann::json { { "status", status ? status->GetText() : std::string() },
            { "busy", manager && manager->Busy() }, { "replaced", replaced } };
    });
}

void ReplaceSounds::OnEnable()
{
    // The base's OnDisable clears m_connections, so the close handler added below does not pile up
    // over repeated enables.
    ScreenBase::OnEnable();
    if (AudioReplaceManager* manager = AudioReplaceManager::Instance()) {
        manager->replaced_Text = m_replaceText.Get(Owner());
        manager->replaceAudioButton = m_replaceButton.Get(Owner());
    }
    // The close is the debug screen's way out: it does not wait for the gate.
    if (Button* close = m_close.Get(Owner()))
        m_connections.Add(close->OnClick, [this] { OnClose(); });
}

void ReplaceSounds::OnClose()
{
    if (StackManager* stack = StackManager::Instance())
        stack->OnBackButtonPressed(true);
}

const PropertyTable& ReplaceSounds::Properties()
{
    using P = PropertyOf<ReplaceSounds>;
    // Built on the first call; it holds member pointers, not links, so one table serves all
    // instances.
    static const PropertyTable table {
        P::Path("replaceText", &ReplaceSounds::m_replaceText),
        P::Path("replaceButton", &ReplaceSounds::m_replaceButton),
        P::Path("close", &ReplaceSounds::m_close),
    };
    return table;
}

} // namespace tessivo
