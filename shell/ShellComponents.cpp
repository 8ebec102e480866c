#include "shell/ShellComponents.h"

#include "engine/GameObject.h"
#include "engine/ui/ComponentRegistry.h"
#include "shell/AudioSource.h"
#include "shell/CommonPopup.h"
#include "shell/FadeGameObjectAnim.h"
#include "shell/ScaleGameObjectAnim.h"
#include "shell/ScrollHandler.h"
#include "shell/Visibility.h"

namespace tessivo {

namespace {
template <typename T>
void RegisterPlain(const char* name)
{
    ComponentRegistry::Register(name, [](GameObject& object, const TemplateNode&) -> Component* { return object.AddComponent<T>(); });
}
} // namespace

void RegisterShellComponents()
{
    RegisterPlain<FadeGameObjectAnim>("FadeGameObjectAnim");
    RegisterPlain<ScaleGameObjectAnim>("ScaleGameObjectAnim");
    RegisterPlain<CommonPopup>("CommonPopup");
    RegisterPlain<Visibility>("Visibility");
    // A scroll view first: it takes every attribute of one.
    ComponentRegistry::Register("ScrollHandler", [](GameObject& object, const TemplateNode& node) -> Component* {
        auto* scroll = object.AddComponent<ScrollHandler>();
        ComponentRegistry::Configure("ScrollRect", object, node);
        return scroll;
    });
    ComponentRegistry::Register("AudioSource", [](GameObject& object, const TemplateNode& node) -> Component* {
        const bool music = node.Choice("channel", { "Effects", "Music" }, 0) == 1;
        auto* source = object.AddComponent<AudioSource>(music ? AudioSource::Channel::Music : AudioSource::Channel::Effects);
        source->setClip(node.String("clip"));
        source->setLoop(node.Bool("loop"));
        source->setVolume(node.Float("volume", 1));
        return source;
    });
}

} // namespace tessivo
