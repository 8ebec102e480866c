#include "wsa/desktop/DesktopComponents.h"

#include "engine/ComponentRegistry.h"
#include "wsa/desktop/SpotAdMainScreenWindows.h"
#include "wsa/desktop/WindowsPanelBgChange.h"

namespace tessivo {

void RegisterDesktopComponents()
{
    ComponentRegistry::Register<SpotAdMainScreenWindows>("SpotAdMainScreenWindows");
    ComponentRegistry::Register<WindowsPanelBgChange>("WindowsPanelBgChange");
}

} // namespace tessivo
