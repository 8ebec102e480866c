#pragma once

namespace tessivo {

// The seasonal sale as the game-over screen and the menu see it: the screen
// asks it to look for a running sale window each time it opens.
class SeasonalSaleLink {
public:
    virtual ~SeasonalSaleLink() = default;
    virtual void CheckforSingleDaySale(bool isFromLevelComplete) = 0;
    virtual bool isSingleDaySaleAvailable() const = 0;
};

} // namespace tessivo
