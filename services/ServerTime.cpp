/*
 * Asks a web page for the time and turns its text into a moment in UTC, or into none. Fetch builds
 * the request and hands the transport a callback that checks the HTTP status, passes the body to
 * Parse and compares the result with the device's clock. Parse tries two fixed layouts in turn,
 * both built on Reader, which eats the text from the front, while Make checks the ranges. Each way
 * through the callback ends in one call of done.
 */
#include "services/ServerTime.h"

#include "core/Config.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "online/HttpTransport.h"

#include <cctype>
#include <charconv>
#include <chrono>

namespace tessivo {

namespace {

// Reads the text front to back; any part that is not there fails the whole.
struct Reader {
    // What is still unread, a view into the caller's text. A failed read leaves it where it was,
    // so another character or word can be tried at the same place.
    std::string_view rest;

    bool Number(int& out, std::size_t minDigits, std::size_t maxDigits)
    {
        std::size_t n = 0;
        while (n < rest.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(rest[n])))
            ++n;
        if (n < minDigits)
            return false;
        // No error check is needed: only digits get here, and callers ask for at most nine, so
        // even 999999999 fits an int.
        std::from_chars(rest.data(), rest.data() + n, out);
        rest.remove_prefix(n);
        return true;
    }
    bool Char(char c)
    {
        if (rest.empty() || rest.front() != c)
            return false;
        rest.remove_prefix(1);
        return true;
    }
    bool Word(std::string_view w)
    {
        if (rest.size() < w.size())
            return false;
        // Only the text is raised to upper case, so w must be given in upper case; "am" then
        // matches "AM".
        for (std::size_t i = 0; i < w.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(rest[i])) != w[i])
                return false;
        rest.remove_prefix(w.size());
        return true;
    }
};

std::optional<WallClock::TimePoint> Make(int year, int month, int day, int hour, int minute, int second)
{
    using namespace std::chrono;
    const year_month_day date { std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                std::chrono::day(static_cast<unsigned>(day)) };
    // ok() refuses days that do not exist, such as 2023-02-29. Upper limits are enough for the
    // clock, as Number reads no sign.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return sys_days(date) + hours(hour) + minutes(minute) + seconds(second);
}

std::optional<WallClock::TimePoint> Iso(std::string_view text)
{
    Reader r { text };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!r.Number(y, 4, 4) || !r.Char('-') || !r.Number(mo, 2, 2) || !r.Char('-') || !r.Number(d, 2, 2))
        return std::nullopt;
    if (!r.Char(' ') && !r.Char('T'))
        return std::nullopt;
    if (!r.Number(h, 2, 2) || !r.Char(':') || !r.Number(mi, 2, 2) || !r.Char(':') || !r.Number(s, 2, 2))
        return std::nullopt;
    if (r.Char('.')) {
        int fraction = 0;
        if (!r.Number(fraction, 1, 9))
            return std::nullopt;
    }
    (void)(r.Char('Z') || r.Word("+00:00"));
    // Another offset, such as "+02:00", is still unread here and fails the text instead of passing
    // for UTC.
    if (!r.rest.empty())
        return std::nullopt;
    return Make(y, mo, d, h, mi, s);
}

// "5/1/2024 10:20:30 AM", "5/1/2024 22:20:30"
std::optional<WallClock::TimePoint> EnUs(std::string_view text)
{
    Reader r { text };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!r.Number(mo, 1, 2) || !r.Char('/') || !r.Number(d, 1, 2) || !r.Char('/') || !r.Number(y, 4, 4) || !r.Char(' '))
        return std::nullopt;
    if (!r.Number(h, 1, 2) || !r.Char(':') || !r.Number(mi, 2, 2) || !r.Char(':') || !r.Number(s, 2, 2))
        return std::nullopt;
    if (r.Char(' ')) {
        const bool pm = r.Word("PM");
        if (!pm && !r.Word("AM"))
            return std::nullopt;
        if (h < 1 || h > 12)
            return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 10 PM becomes 22.
        h = h % 12 + (pm ? 12 : 0);
    }
    if (!r.rest.empty())
        return std::nullopt;
    return Make(y, mo, d, h, mi, s);
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<WallClock::TimePoint> ServerTime::Parse(std::string_view text)
{
    text = Trim(text);
    if (auto t = Iso(text))
        return t;
    return EnUs(text);
}

void ServerTime::Fetch(HttpTransport& transport, WallClock::TimePoint device, Done done)
{
    std::string host = Locator::Get<Config>().Get(kHostKey, kHostDefault);
    // kPath begins with "/", so trailing ones are cut to avoid a double slash.
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    HttpRequest request;
    request.url = host + kPath;
    request.timeoutMs = 20000;
    request.maxBodyBytes = 4096;
    request.allowPlainHttp = PlainHttpAllowed(request.url);
    transport.Send(std::move(request), [device, done = std::move(done)](HttpResponse response) {
        if (!response.Completed() || response.status / 100 != 2) {
            Log::Warning("server time: ", response.Completed() ? "HTTP " + std::to_string(response.status) : response.error);
            return done(std::nullopt);
        }
        const auto time = Parse(response.body);
        if (!time) {
            Log::Warning("server time: the answer is not a time: '", response.body.substr(0, 80), "'");
            return done(std::nullopt);
        }
        // The larger minus the smaller gives the distance in both directions. The request's own
        // duration counts in it, as device was fixed before sending; exactly 24 hours still
        // passes.
        const auto skew = *time > device ? *time - device : device - *time;
        if (skew > kMaxSkew) {
            Log::Warning("server time: the answer is more than a day from the device's clock");
            return done(std::nullopt);
        }
        done(time);
    });
}

ServerTimeSource& ServerTimeSource::Fallback()
{
    class Page final : public ServerTimeSource {
        void Fetch(WallClock::TimePoint device, ServerTime::Done done) override { ServerTime::Fetch(HttpTransport::Shared(), device, std::move(done)); }
    };
    static Page page;
    return page;
}

} // namespace tessivo
