#include "engine/ui/Screen.h"

#include "engine/ui/UiChanges.h"

namespace tessivo {

void Screen::SetSize(int width, int height)
{
    // A minimised window reports zero; keep a usable size so scale factors stay finite.
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    if (width == s_width && height == s_height)
        return;
    s_width = width;
    s_height = height;
    UiChanges::Mark();
}

void Screen::Reset()
{
    s_width = 720;
    s_height = 1280;
    s_safeAreaSet = false;
    s_dpi = 160;
    UiChanges::Mark();
}

} // namespace tessivo
