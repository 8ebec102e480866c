#pragma once

#include "engine/ui/DrawList.h"
#include "platform/render/RenderItem.h"

#include <vector>

namespace tessivo {

// Turns the UI model's draw list into render items: screen quads, sprite and
// fill settings, the grey material, and one text item per laid-out line.
void ToRenderItems(const DrawList& list, std::vector<RenderItem>& out);
void ToRenderItems(const DrawItem& item, std::vector<RenderItem>& out);

} // namespace tessivo
