#pragma once

#include "core/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessivo {

// One line of a test-driver script (see docs/driver.md).
struct ScriptCommand {
    enum class Kind { Wait, Tap, TapAt, Drag, Press, Move, Release, Key, Resize, SafeArea, Focus, Shot, Quit, Dump, ExpectTop, Open, Type, Net, Ads };

    // Longer waits and drags are mistakes (a day of frames already takes minutes to run).
    static constexpr double kMaxSeconds = 24 * 60 * 60;

    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0; // wait, drag, move
    std::string argument; // tap: path; key: name; shot: file; expect-top, open: screen name; type: the text;
                          // net: online|offline|probe; ads: ready|none|complete|fail
    int number = 0;       // ads complete/fail: the placement
    Vec2 from {}, to {};  // tapat, press: from; drag: from and to; move: to (screen pixels);
                          // safearea: the left and top insets in from, the right and bottom ones in to
    int width = 0, height = 0;
    bool focused = false;
};

// Splits a script into lines ending in LF, CR LF or a lone CR, drops a UTF-8
// byte-order mark at the very start, and refuses lines longer than kMaxLine (a
// device such as /dev/zero is one endless line). The source gives one byte at a
// time: 0..255, kEnd, or kFailed when reading failed.
class ScriptLineReader {
public:
    static constexpr std::size_t kMaxLine = 4096;
    static constexpr int kEnd = -1;
    static constexpr int kFailed = -2;
    enum class Result { Line, End, TooLong, Failed };

    explicit ScriptLineReader(std::function<int()> source) : m_source(std::move(source)) {}
    Result Next(std::string& line);

private:
    std::function<int()> m_source;
    bool m_atStart = true;
    bool m_afterCr = false;
};

// Parses one line. Blank lines and # comments give none with an empty error; a
// bad line gives none and "line N: ..." in error.
std::optional<ScriptCommand> ParseScriptLine(std::string_view text, int line, std::string& error);

} // namespace tessivo
