#include "shell/ReplaceSounds.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/driver/DumpRegistry.h"
#include "shell/AudioReplaceManager.h"
#include "shell/ButtonPair.h"
#include "shell/InputController.h"
#include "shell/StackManager.h"

namespace tessivo {

void ReplaceSounds::OnEnable()
{
    if (AudioReplaceManager* manager = AudioReplaceManager::Instance()) {
        manager->replaced_Text = m_replaceText.Get(Owner());
        manager->replaceAudioButton = m_replaceButton.Get(Owner());
    }
    if (Button* start = m_replaceButton.Get(Owner()))
        m_connections.Add(start->OnClick, [this] { StartReplace(); });
    if (Button* close = m_close.Get(Owner()))
        m_connections.Add(close->OnClick, [this] { OnClose(); });
    m_dumpId = DumpRegistry::Add(Owner().Name(), [this] {
        AudioReplaceManager* manager = AudioReplaceManager::Instance();
        nlohmann::json replaced = nlohmann::json::object();
        if (manager)
            for (const auto& [clip, downloaded] : manager->dict_downloadedFiles)
                replaced[clip] = downloaded;
        Text* status = m_replaceText.Get(Owner());
        return nlohmann::json { { "status", status ? status->GetText() : std::string() },
            { "busy", manager && manager->Busy() }, { "replaced", replaced } };
    });
}

void ReplaceSounds::OnDisable()
{
    m_connections.Clear();
    DumpRegistry::Remove(m_dumpId);
    m_dumpId = 0;
}

void ReplaceSounds::StartReplace()
{
    if (!InputController::canInput())
        return;
    if (InputController* gate = InputController::Instance())
        gate->DisableInputForDelay(0.5f);
    if (AudioReplaceManager* manager = AudioReplaceManager::Instance())
        manager->StartReplacingAudio();
}

void ReplaceSounds::OnClose()
{
    if (StackManager* stack = StackManager::Instance())
        stack->OnBackButtonPressed(true);
}

const PropertyTable& ReplaceSounds::Properties()
{
    using P = PropertyOf<ReplaceSounds>;
    static const PropertyTable table {
        P::Path("replaceText", &ReplaceSounds::m_replaceText),
        P::Path("replaceButton", &ReplaceSounds::m_replaceButton),
        P::Path("close", &ReplaceSounds::m_close),
    };
    return table;
}

} // namespace tessivo
