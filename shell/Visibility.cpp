/*
 * Contact enter and exit both go through Show, which ignores colliders of other names and switches
 * the child that OnEnable looked up.
 */
#include "shell/Visibility.h"

#include "engine/GameObject.h"
#include "engine/ui/BoxCollider2D.h"

namespace tessivo {

void Visibility::OnEnable() { childObj = Owner().Find("level_selected"); }

void Visibility::OnContactEnter(BoxCollider2D& other) { Show(other, false); }
void Visibility::OnContactExit(BoxCollider2D& other) { Show(other, true); }

void Visibility::Show(const BoxCollider2D& edge, bool shown)
{
    const std::string& name = edge.Owner().Name();
    if (name != "UpCollider" && name != "DownCollider")
        return;
    // An item without a "level_selected" child has nothing to switch and is left alone.
    if (GameObject* child = childObj.Get())
        child->SetActive(shown);
}

const PropertyTable& Visibility::Properties()
{
    static const PropertyTable none;
    return none;
}

} // namespace tessivo
