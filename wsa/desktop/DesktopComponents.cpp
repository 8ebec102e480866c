#include "wsa/desktop/DesktopComponents.h"

#include "engine/ComponentRegistry.h"
#include "wsa/desktop/LayoutAdapters.h"
#include "wsa/desktop/SpotAdMainScreenWindows.h"
#include "wsa/desktop/StaticVideoAdsController.h"
#include "wsa/desktop/WindowsPanelBgChange.h"

namespace tessivo {

void RegisterDesktopComponents()
{
    ComponentRegistry::Register<SpotAdMainScreenWindows>("SpotAdMainScreenWindows");
    ComponentRegistry::Register<WindowsPanelBgChange>("WindowsPanelBgChange");
    ComponentRegistry::Register<WSA_PositionSet>("WSA_PositionSet");
    ComponentRegistry::Register<WSA_ChangeScale>("WSA_ChangeScale");
    ComponentRegistry::Register<WSA_ImageSet>("WSA_ImageSet");
    ComponentRegistry::Register<ChangeAnchorForWindows>("ChangeAnchorForWindows");
    ComponentRegistry::Register<ManageScreenInCenter_Windows>("ManageScreenInCenter_Windows");
    ComponentRegistry::Register<BackgroundMusic_WSA>("BackgroundMusic_WSA");
    ComponentRegistry::Register<StaticVideoAdsController>("StaticVideoAdsController");
    ComponentRegistry::Register<SetDefaultPropertiesForVideo>("SetDefaultPropertiesForVideo");
}

} // namespace tessivo
