#pragma once

namespace tessivo {

// What a merge asks of the home screen, when there is one: a row that carries a
// hexagonal best score unlocks that board (stored "HexaModeUnlocked" = 1) and
// the menu shows its modes again.
class MainMenuLink {
public:
    virtual ~MainMenuLink() = default;
    virtual void UpdateLevelNoOnFBSync() = 0;
};

class RecordingMainMenuLink : public MainMenuLink {
public:
    void UpdateLevelNoOnFBSync() override { ++unlocks; }
    int unlocks = 0;
};

} // namespace tessivo
