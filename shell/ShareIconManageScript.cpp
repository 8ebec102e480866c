/*
 * Sets googleIcon as the sprite of the Image on the same object whenever the component is enabled.
 */
#include "shell/ShareIconManageScript.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace tessivo {

void ShareIconManageScript::OnEnable()
{
    // With no Image on the object, or no icon name set, the current picture stays.
    if (auto* image = Owner().GetComponent<Image>(); image && !googleIcon.empty())
        image->SetSprite(googleIcon);
}

const PropertyTable& ShareIconManageScript::Properties()
{
    using P = PropertyOf<ShareIconManageScript>;
    static const PropertyTable table {
        P::Field("googleIcon", &ShareIconManageScript::googleIcon),
        P::Field("iosIcon", &ShareIconManageScript::iosIcon),
        P::Field("wsaIcon", &ShareIconManageScript::wsaIcon),
    };
    return table;
}

} // namespace tessivo
