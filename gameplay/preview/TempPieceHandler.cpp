/*
 * Centres the object's rectangle in its parent by setting anchors, pivot and position each time it
 * is enabled, whatever its layout was before.
 */
#include "gameplay/preview/TempPieceHandler.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tessivo {

const PropertyTable& TempPieceHandler::Properties()
{
    static const PropertyTable table {};
    return table;
}

void TempPieceHandler::OnEnable()
{
    RectTransform& rect = RectOf(Owner());
    rect.SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
    rect.SetPivot({ 0.5f, 0.5f });
    rect.SetAnchoredPosition({ 0, 0 });
}

} // namespace tessivo
