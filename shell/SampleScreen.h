#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/ui/EventHandlers.h"

#include <cstdint>

namespace tessivo {

class Text;

// The screen shown until the game's own screens exist: a tap counter, our cells
// in every colour, and a box to drag over another to see contacts arrive.
class SampleScreen final : public Component {
public:
    // A box of the sample: counts its contacts.
    class Box : public Component, public IContactHandler {
    public:
        void OnContactEnter(BoxCollider2D& other) override { ++begins; }
        void OnContactExit(BoxCollider2D& other) override { ++ends; }

        int begins = 0;
        int ends = 0;
    };
    // The box the player drags: it follows the pointer. The other only sits there to be touched.
    class DragBox final : public Box, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    public:
        void OnBeginDrag(PointerEventData& e) override {}
        void OnDrag(PointerEventData& e) override;
        void OnEndDrag(PointerEventData& e) override {}
    };

    int Taps() const { return m_taps; }

    static void Register(); // with the template component registry

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCountTapped();
    void FindParts();

    int m_taps = 0;
    Ref<Text> m_label;
    Ref<Box> m_dragBox;
    Ref<Box> m_targetBox;
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
    bool m_found = false;
};

} // namespace tessivo
