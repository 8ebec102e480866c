/*
 * Scales its object to 0.85, 0.2 s after each enabling, if the root canvas's width to height ratio
 * is under 1.4: 1024 by 768 gives 1.33 and shrinks, 1280 by 720 gives 1.78 and does not.
 */
#include "wsa/scene/IconSizeHandler.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "wsa/scene/MoreGamesMainMenu.h"

namespace tessivo {

void IconSizeHandler::OnEnable()
{
    Invoke("Scale", 0.2, [this] {
        const Vec2 size = RectOf(Owner()).ParentRect().Size();
        Canvas* canvas = Owner().GetComponentInParent<Canvas>();
        const Vec2 screen = canvas && canvas->RootCanvas() ? canvas->RootCanvas()->Size() : size;
        if (screen.y <= 0 || screen.x / screen.y >= 1.4f)
            return;
        RectTransform& rect = RectOf(Owner());
        // Only the first shrink realigns the menu's pages; later enablings find 0.85 already set.
        if (rect.LocalScale().x != 0.85f)
            if (MoreGamesMainMenu* screenMenu = MoreGamesMainMenu::instance())
                screenMenu->AdjestPaggingLandScapeOriChg();
        rect.SetLocalScale({ 0.85f, 0.85f, 1 });
    });
}

const PropertyTable& IconSizeHandler::Properties()
{
    static const PropertyTable table {};
    return table;
}

} // namespace tessivo
