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
    // A box of the sample: counts its contacts and, when draggable, follows the pointer.
    class Box final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IContactHandler {
    public:
        explicit Box(bool draggable) : m_draggable(draggable) {}
        void OnBeginDrag(PointerEventData& e) override;
        void OnDrag(PointerEventData& e) override;
        void OnEndDrag(PointerEventData& e) override {}
        void OnContactEnter(BoxCollider2D& other) override { ++begins; }
        void OnContactExit(BoxCollider2D& other) override { ++ends; }

        int begins = 0;
        int ends = 0;

    private:
        bool m_draggable;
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
