/*
 * Sets up the shared horizontal-or-vertical layout for the vertical case by passing true.
 */
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace tessivo {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

} // namespace tessivo
