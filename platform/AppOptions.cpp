/*
 * Turns the command line into an AppOptions, or into nothing plus a message. The argc form copies
 * the arguments and hands them to the list form, which walks them left to right and stops at the
 * first bad one. Options that take a value pull the next argument through one shared helper, and
 * numbers must use up their whole text. The start time has its own parser, which tries Unix
 * seconds first and a calendar time second, and gives back a reason for the message when it has
 * one.
 */
#include "platform/AppOptions.h"

#include "core/CalendarTime.h"

#include <cctype>
#include <cstdio>
#include <ctime>

#include <charconv>

namespace tessivo {

const char* AppOptions::Usage()
{
    return "usage: tessivo [--headless] [--fixed-step] [--data-dir DIR] [--resources DIR] [--seed N] [--script FILE|-] [--size WxH] [--mode square|hexa] [--block-preview square|hexa] [--utc TIME] [--show-redraws] [--lockstep-network] [--help]";
}

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, std::string& error)
{
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return Parse(args, error);
}

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string& error)
{
    AppOptions o;
    error.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option. A value that looks like an option is still a value: "--data-dir
        // --headless" names a folder called "--headless". A missing or empty value is refused.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fixed-step") {
            o.fixedStep = true;
        } else if (a == "--show-redraws") {
            o.showRedraws = true;
        } else if (a == "--lockstep-network") {
            o.lockstepNetwork = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir))
                return std::nullopt;
        } else if (a == "--resources") {
            if (!value(o.resources))
                return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script))
                return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v))
                return std::nullopt;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
            // A full parse ends exactly at the end of the text, so "12a" is refused, as are "-1"
            // (no sign is read for an unsigned number) and a number too large for 64 bits.
            if (ec != std::errc() || p != v.data() + v.size()) {
                error = "--seed needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
            o.seedGiven = true;
        } else if (a == "--size") {
            if (!value(v))
                return std::nullopt;
            const auto x = v.find('x');
            int w = 0, h = 0;
            bool ok = x != std::string::npos;
            if (ok) {
                auto r1 = std::from_chars(v.data(), v.data() + x, w);
                auto r2 = std::from_chars(v.data() + x + 1, v.data() + v.size(), h);
                // Both halves must be used up. "720x1280" splits at index 3 into 720 and 1280,
                // while "720x1280x2" fails because the second number stops at the next x.
                ok = r1.ec == std::errc() && r1.ptr == v.data() + x && r2.ec == std::errc() && r2.ptr == v.data() + v.size();
            }
            if (!ok || w < 1 || h < 1 || w > 8192 || h > 8192) {
                error = "--size needs WIDTHxHEIGHT from 1 to 8192, not '" + v + "'";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--mode" || a == "--block-preview") {
            std::string& board = a == "--mode" ? o.mode : o.blockPreview;
            if (!value(board))
                return std::nullopt;
            // The value is already in the options here, which does no harm because a refusal drops
            // the whole object.
            if (board != "square" && board != "hexa") {
                error = a + " takes square or hexa, not '" + board + "'";
                return std::nullopt;
            }
        } else if (a == "--utc") {
            if (!value(v))
                return std::nullopt;
            std::string why;
            o.utc = ParseUtc(v, &why);
            if (!o.utc) {
                error = "--utc takes YYYY-MM-DDTHH:MM:SS[.fff][Z] or Unix seconds, not '" + v + "'" + (why.empty() ? "" : ": " + why);
                return std::nullopt;
            }
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after help, so a bad option later in the line still gives an error.
            o.help = true;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

std::optional<std::chrono::system_clock::time_point> AppOptions::ParseUtc(const std::string& text, std::string* why)
{
    using namespace std::chrono;
    std::string reason;
    long long whole = 0;
    // A text that is all one number is Unix seconds, so "2025" is 2025 seconds after the epoch,
    // not a year. A date stops at its first dash and falls through to the calendar form. An
    // overflowing number is still read to its end, so it is caught here and reported as out of
    // range. Empty text would also end at its end, hence the extra test.
    if (auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), whole); p == text.data() + text.size() && !text.empty()) {
        if (ec == std::errc())
            if (auto time = CalendarTime::FromWholeSeconds(whole, reason))
                return time;
        if (why)
            *why = ec == std::errc() ? reason : "out of range";
        return std::nullopt;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, consumed = 0;
    // The %n is not counted in the result, so six means that all fields were read and consumed was
    // set.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &consumed) != 6)
        return std::nullopt;
    std::string_view rest = std::string_view(text).substr(static_cast<std::size_t>(consumed));
    long long millis = 0;
    if (!rest.empty() && rest.front() == '.') {
        rest.remove_prefix(1);
        std::size_t digits = 0;
        while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits])))
            ++digits;
        if (digits == 0)
            return std::nullopt;
        // Padding makes short fractions milliseconds: "5" becomes "500". Longer ones are cut, not
        // rounded: "1239" gives 123.
        const std::string fraction = std::string(rest.substr(0, digits)) + "00";
        millis = std::stoll(fraction.substr(0, 3));
        rest.remove_prefix(digits);
    }
    if (rest == "Z")
        rest = {};
    // Anything left over is refused, an offset such as "+02:00" too; why stays untouched, so the
    // caller's message has no reason to add.
    if (!rest.empty())
        return std::nullopt;
    // A day that the month does not have (2025-02-30) is refused rather than rolled into the next month.
    const auto time = CalendarTime::Utc(year, month, day, hour, minute, second, reason);
    if (!time) {
        if (why)
            *why = reason;
        return std::nullopt;
    }
    return *time + milliseconds(millis);
}

} // namespace tessivo
