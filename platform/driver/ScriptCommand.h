#pragma once

#include "core/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace tessivo {

// One line of a test-driver script (see docs/driver.md).
struct ScriptCommand {
    enum class Kind { Wait, Tap, TapAt, Drag, Press, Move, Release, Key, Resize, Focus, Shot, Quit, Dump, ExpectTop };

    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0; // wait, drag, move
    std::string argument; // tap: path; key: name; shot: file; expect-top: screen name
    Vec2 from {}, to {};  // tapat, press: from; drag: from and to; move: to (screen pixels)
    int width = 0, height = 0;
    bool focused = false;
};

// Parses one line. Blank lines and # comments give none with an empty error; a
// bad line gives none and "line N: ..." in error.
std::optional<ScriptCommand> ParseScriptLine(std::string_view text, int line, std::string& error);

} // namespace tessivo
