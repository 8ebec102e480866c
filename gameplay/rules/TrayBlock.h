#pragma once

#include <array>
#include <cstdint>

namespace tessivo {

// One block in a tray slot or the spare slot.
struct TrayBlock {
    int templateIndex = -1; // -1: the slot is empty
    int rotationState = 0;  // current turn; -1 for a block that cannot turn
    int cellCount = 0;
    std::array<std::int8_t, 6> colours {}; // per cell in cell order; 9 is a gift
    int noOfRotations = 0;  // turns since the rotate power was spent on it
    bool isRotating = false; // holds a rotate power

    bool Empty() const { return templateIndex < 0; }
    // The turn whose shape is on show: a block that cannot turn shows state 0.
    int ShownTurn() const { return rotationState < 0 ? 0 : rotationState; }
    bool HasGift() const
    {
        for (int k = 0; k < cellCount; ++k)
            if (colours[k] == 9)
                return true;
        return false;
    }
};

} // namespace tessivo
