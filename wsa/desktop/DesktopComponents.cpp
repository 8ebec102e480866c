/*
 * Binds each desktop component class to the string that templates use for it, so that a component
 * can be created from a name alone. It is one flat list with no state of its own, and components
 * that do nothing on this build are listed as well.
 */
#include "wsa/desktop/DesktopComponents.h"

#include "engine/ComponentRegistry.h"
#include "wsa/desktop/BackgroundMusic_WSA.h"
#include "wsa/desktop/ChangeAnchorForWindows.h"
#include "wsa/desktop/ManageScreenInCenter_Windows.h"
#include "wsa/desktop/SetDefaultPropertiesForVideo.h"
#include "wsa/desktop/SpotAdMainScreenWindows.h"
#include "wsa/desktop/StaticVideoAdsController.h"
#include "wsa/desktop/WSA_ChangeScale.h"
#include "wsa/desktop/WSA_ImageSet.h"
#include "wsa/desktop/WSA_PositionSet.h"
#include "wsa/desktop/WindowsPanelBgChange.h"

namespace tessivo {

void RegisterDesktopComponents()
{
    // The string is the lookup key and is independent of the C++ name: if a class is renamed, its
    // string has to stay as the templates spell it.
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
