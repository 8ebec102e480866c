/*
 * Shows and hides one overlay object through a static call that finds the registered instance, so
 * callers hold no pointer to it.
 */
#include "shell/LoadingContent.h"

#include "engine/GameObject.h"
#include "platform/driver/DumpRegistry.h"

namespace tessivo {

void LoadingContent::Awake()
{
    Locator::ProvideFirst<LoadingContent>(this);
    m_dumpId = DumpRegistry::Add("loadingVeil", [this] { return Shown(); });
}

void LoadingContent::OnDestroy()
{
    Locator::Withdraw(this);
    DumpRegistry::Remove(m_dumpId);
}

void LoadingContent::SetShown(bool shown)
{
    LoadingContent* veil = Instance();
    if (!veil)
        return;
    // The hide left from an earlier show must go first: with a limit of 3 seconds, a veil shown
    // again after 2 would otherwise vanish at 3 instead of 5.
    veil->CancelInvoke("Hide");
    if (shown) {
        veil->Owner().SetAsLastSibling();
        veil->Invoke("Hide", veil->longestShown, [veil] { veil->Owner().SetActive(false); });
    }
    veil->Owner().SetActive(shown);
}

bool LoadingContent::Shown() const { return Owner().ActiveSelf(); }

const PropertyTable& LoadingContent::Properties()
{
    using P = PropertyOf<LoadingContent>;
    static const PropertyTable table { P::Field("longestShown", &LoadingContent::longestShown) };
    return table;
}

} // namespace tessivo
