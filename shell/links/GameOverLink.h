#pragma once

namespace tessivo {

// The game-over screen while it is open; its component provides itself. A
// screen opened over it (the thanks after a video) goes on from it by this.
class GameOverLink {
public:
    virtual ~GameOverLink() = default;
    // The next game, as the screen's own next button starts it.
    virtual void OnNextLevelButton() = 0;
};

} // namespace tessivo
