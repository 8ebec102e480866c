/*
 * Turns the bytes of a test script into checked commands in two stages. ScriptLineReader pulls
 * bytes from its source and cuts them into lines, keeping two flags between calls, so one reader
 * must serve the whole script. ParseScriptLine then splits a line into words, picks the branch for
 * the first word, and checks the count, form and range of the arguments before it hands out a
 * ScriptCommand. Nothing is executed here, and checks that depend on the running app, such as
 * whether a tapped object exists, are left to whoever runs the command.
 */
#include "platform/driver/ScriptCommand.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

namespace tessivo {

namespace {
std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    std::istringstream in { std::string(text) };
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Screen positions beyond this are no place on any screen, and would not fit a float.
constexpr double kMaxCoordinate = 1e6;

// Takes the word only if all of it is a number within the limit on both sides of zero: 1e3 gives
// 1000, while 12px stops before the end and fails. from_chars also accepts inf and nan, which
// isfinite turns away. out may have been written even when the result is false.
bool Number(const std::string& word, double& out, double limit = kMaxCoordinate)
{
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out) && std::abs(out) <= limit;
}

// The duration has its own limit of 86400 seconds in place of the coordinate one, so 86400 passes
// and 86401 does not; -1 fails on its sign.
bool Seconds(const std::string& word, double& out) { return Number(word, out, ScriptCommand::kMaxSeconds) && out >= 0; }

std::string DurationError(const std::string& command)
{
    return command + " needs a duration from 0 to " + std::to_string(static_cast<int>(ScriptCommand::kMaxSeconds)) + " seconds";
}

// A value too large for an int is reported by from_chars as out of range, so it fails here instead
// of wrapping; 12.5 fails because parsing stops at the point.
bool Whole(const std::string& word, int& out)
{
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && p == end;
}
} // namespace

// Gives one line without its ending for each call. For the bytes a, CR, LF, b the first call
// returns a at the CR, and the second drops the LF and returns b at the end of the input.
ScriptLineReader::Result ScriptLineReader::Next(std::string& line)
{
    line.clear();
    for (;;) {
        const int c = m_source();
        if (c == kFailed)
            return Result::Failed;
        // A last line without an ending still counts as a line, and an ending at the very end adds
        // no empty line after it.
        if (c == kEnd)
            return line.empty() ? Result::End : Result::Line;
        // The flag must be read before the next statement overwrites it. It holds for one byte
        // only, so CR LF LF is one ending followed by an empty line.
        const bool lfOfCrLf = c == '\n' && m_afterCr;
        m_afterCr = c == '\r';
        if (lfOfCrLf)
            continue;
        if (c == '\n' || c == '\r') {
            m_atStart = false;
            return Result::Line;
        }
        line += static_cast<char>(c);
        // The mark is three bytes long, so it is looked for once, when the first line reaches that
        // length; a first line that ends sooner switches the search off. Clearing the line also
        // keeps the mark out of the length limit.
        if (m_atStart && line.size() == 3) {
            m_atStart = false;
            if (line == "\xEF\xBB\xBF")
                line.clear();
        }
        // A line of 4096 bytes passes and one more byte ends the reading, so an endless line takes
        // bounded memory.
        if (line.size() > kMaxLine)
            return Result::TooLong;
    }
}

namespace {

// What follows the command word, inner spaces kept, outer ones dropped.
std::string RestOfLine(std::string_view text, std::string_view command)
{
    // The command is the first word and only white space can stand before it, so the first match
    // is the word itself, even when the path holds the same letters again.
    const std::size_t from = text.find_first_not_of(" \t", text.find(command) + command.size());
    if (from == std::string_view::npos)
        return {};
    std::string rest(text.substr(from));
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
        rest.pop_back();
    return rest;
}

} // namespace

std::optional<ScriptCommand> ParseScriptLine(std::string_view text, int line, std::string& error)
{
    // Cleared first because callers tell a skipped line from a bad one by the error alone: both
    // give no command.
    error.clear();
    auto words = Words(text);
    if (words.empty() || words[0][0] == '#')
        return std::nullopt;
    auto fail = [&](const std::string& why) -> std::optional<ScriptCommand> {
        error = "line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    const std::string& name = words[0];
    const std::size_t args = words.size() - 1;
    auto expectArgs = [&](std::size_t n, const char* usage) { return args == n ? std::string() : std::string("usage: ") + usage; };

    ScriptCommand c;
    c.line = line;
    if (name == "wait") {
        if (auto u = expectArgs(1, "wait SECONDS"); !u.empty())
            return fail(u);
        if (!Seconds(words[1], c.seconds))
            return fail("wait needs a number of seconds from 0 to " + std::to_string(static_cast<int>(ScriptCommand::kMaxSeconds))
                        + ", not '" + words[1] + "'");
        c.kind = ScriptCommand::Kind::Wait;
    } else if (name == "tap") {
        if (args == 0)
            return fail("usage: tap PATH");
        c.kind = ScriptCommand::Kind::Tap;
        c.argument = RestOfLine(text, name); // object names may hold spaces ("Dropdown List/Item 1")
    } else if (name == "tapat") {
        double x, y;
        if (auto u = expectArgs(2, "tapat X Y"); !u.empty())
            return fail(u);
        if (!Number(words[1], x) || !Number(words[2], y))
            return fail("tapat needs two numbers");
        c.kind = ScriptCommand::Kind::TapAt;
        c.from = { float(x), float(y) };
    } else if (name == "drag") {
        double v[5];
        if (auto u = expectArgs(5, "drag X1 Y1 X2 Y2 SECONDS"); !u.empty())
            return fail(u);
        for (int i = 0; i < 4; ++i)
            if (!Number(words[i + 1], v[i]))
                return fail("drag needs four positions and a duration, not '" + words[i + 1] + "'");
        if (!Seconds(words[5], v[4]))
            return fail(DurationError("drag"));
        c.kind = ScriptCommand::Kind::Drag;
        c.from = { float(v[0]), float(v[1]) };
        c.to = { float(v[2]), float(v[3]) };
        c.seconds = v[4];
    } else if (name == "press") {
        double x, y;
        if (auto u = expectArgs(2, "press X Y"); !u.empty())
            return fail(u);
        if (!Number(words[1], x) || !Number(words[2], y))
            return fail("press needs two numbers");
        c.kind = ScriptCommand::Kind::Press;
        c.from = { float(x), float(y) };
    } else if (name == "move") {
        double v[3];
        if (auto u = expectArgs(3, "move X Y SECONDS"); !u.empty())
            return fail(u);
        for (int i = 0; i < 2; ++i)
            if (!Number(words[i + 1], v[i]))
                return fail("move needs a position and a duration, not '" + words[i + 1] + "'");
        if (!Seconds(words[3], v[2]))
            return fail(DurationError("move"));
        c.kind = ScriptCommand::Kind::Move;
        c.to = { float(v[0]), float(v[1]) };
        c.seconds = v[2];
    } else if (name == "release") {
        if (args != 0)
            return fail("release takes no arguments");
        c.kind = ScriptCommand::Kind::Release;
    } else if (name == "key") {
        if (auto u = expectArgs(1, "key back|enter|backspace"); !u.empty())
            return fail(u);
        if (words[1] != "back" && words[1] != "enter" && words[1] != "backspace")
            return fail("unknown key '" + words[1] + "' (known: back, enter, backspace)");
        c.kind = ScriptCommand::Kind::Key;
        c.argument = words[1];
    } else if (name == "resize") {
        if (auto u = expectArgs(2, "resize W H"); !u.empty())
            return fail(u);
        if (!Whole(words[1], c.width) || !Whole(words[2], c.height) || c.width < 1 || c.height < 1 || c.width > 8192 || c.height > 8192)
            return fail("resize needs a width and height from 1 to 8192");
        c.kind = ScriptCommand::Kind::Resize;
    } else if (name == "safearea") {
        double v[4];
        if (auto u = expectArgs(4, "safearea LEFT TOP RIGHT BOTTOM"); !u.empty())
            return fail(u);
        for (int i = 0; i < 4; ++i)
            if (!Number(words[i + 1], v[i]) || v[i] < 0 || v[i] > 8192)
                return fail("safearea needs four insets in pixels from 0 to 8192, not '" + words[i + 1] + "'");
        c.kind = ScriptCommand::Kind::SafeArea;
        c.from = { float(v[0]), float(v[1]) };
        c.to = { float(v[2]), float(v[3]) };
    } else if (name == "focus") {
        if (auto u = expectArgs(1, "focus lost|gained"); !u.empty())
            return fail(u);
        if (words[1] != "lost" && words[1] != "gained")
            return fail("focus takes lost or gained, not '" + words[1] + "'");
        c.kind = ScriptCommand::Kind::Focus;
        c.focused = words[1] == "gained";
    } else if (name == "shot") {
        if (auto u = expectArgs(1, "shot FILE.png"); !u.empty())
            return fail(u);
        c.kind = ScriptCommand::Kind::Shot;
        c.argument = words[1];
    } else if (name == "quit" || name == "dump") {
        if (args != 0)
            return fail(name + " takes no arguments");
        c.kind = name == "quit" ? ScriptCommand::Kind::Quit : ScriptCommand::Kind::Dump;
    } else if (name == "type") {
        // The rest of the line after one space, as typed: spaces count.
        const std::size_t at = text.find("type") + 5;
        // The offset is four letters and one separator, so two spaces before the text leave one of
        // them in it. A line without a second word is refused.
        if (args == 0 || at > text.size())
            return fail("usage: type TEXT");
        c.kind = ScriptCommand::Kind::Type;
        c.argument = std::string(text.substr(at));
    } else if (name == "net") {
        if (auto u = expectArgs(1, "net online|offline|probe"); !u.empty())
            return fail(u);
        if (words[1] != "online" && words[1] != "offline" && words[1] != "probe")
            return fail("net takes online, offline or probe, not '" + words[1] + "'");
        c.kind = ScriptCommand::Kind::Net;
        c.argument = words[1];
    } else if (name == "open") {
        if (auto u = expectArgs(1, "open NAME"); !u.empty())
            return fail(u);
        c.kind = ScriptCommand::Kind::Open;
        c.argument = words[1];
    } else if (name == "ads") {
        const bool outcome = args == 2 && (words[1] == "complete" || words[1] == "fail");
        // Either one word alone, or an outcome with a placement from 1 up: ads complete 3 sets
        // number to 3, ads complete 0 fails, and ads ready leaves number at 0.
        if (!(args == 1 && (words[1] == "ready" || words[1] == "none")) && !(outcome && Whole(words[2], c.number) && c.number > 0))
            return fail("usage: ads ready|none|complete PLACEMENT|fail PLACEMENT");
        c.kind = ScriptCommand::Kind::Ads;
        c.argument = words[1];
    } else if (name == "expect-top") {
        if (auto u = expectArgs(1, "expect-top NAME"); !u.empty())
            return fail(u);
        c.kind = ScriptCommand::Kind::ExpectTop;
        c.argument = words[1];
    } else {
        return fail("unknown command '" + name + "'");
    }
    return c;
}

} // namespace tessivo
