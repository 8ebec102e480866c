#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessivo {

// The command line: tessivo [--headless] [--fixed-step] [--data-dir DIR]
// [--resources DIR] [--seed N] [--script FILE|-] [--size WxH] [--mode square|hexa] [--block-preview square|hexa] [--utc TIME] [--show-redraws] [--lockstep-network] [--help].
struct AppOptions {
    bool headless = false;
    std::string dataDir;   // empty: $TESSIVO_DATA_DIR or the user's data folder
    std::string resources; // empty: the source tree's data/ folder
    std::uint64_t seed = 0;
    bool seedGiven = false; // else seeded from the wall clock
    std::string script;     // a file, or "-" for standard input
    int width = 720;
    int height = 1280;
    bool fixedStep = false;   // step the virtual clock by 1/60 s whatever the wall clock says
    bool showRedraws = false; // the window outlines the parts of each frame drawn again
    bool help = false;      // --help: print the usage and stop
    std::string mode;       // "square" or "hexa": open a game on that board at once
    std::string blockPreview; // "square" or "hexa": the development screen of that board's blocks instead of the game
    // The device's calendar time at start (then it runs with the game's clock).
    std::optional<std::chrono::system_clock::time_point> utc;
    // None, with the reason in why when one is known, for text that is not a time the game's clock holds.
    static std::optional<std::chrono::system_clock::time_point> ParseUtc(const std::string& text, std::string* why = nullptr);
    // Before each frame, wait (bounded) for the network requests in flight, so
    // a script gives the same frames against real servers.
    bool lockstepNetwork = false;

    // Fixed steps headless and under a script, so every run is the same.
    bool UsesFixedStep() const { return fixedStep || headless || !script.empty(); }

    // None and a message on a bad command line.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::optional<AppOptions> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};

} // namespace tessivo
