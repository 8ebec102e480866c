#pragma once

#include "shell/SampleBox.h"

namespace tessivo {

// The box of the sample the player drags: it follows the pointer and counts its contacts.
class SampleDragBox final : public SampleBox, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData& e) override {}
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override {}
};

} // namespace tessivo
