#pragma once

#include "core/WallClock.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessivo {

class HttpTransport;

// The maker's server-time page, which dates the erasure requests. It answers
// the time in UTC as text: ISO ("2024-05-01 10:20:30", "2024-05-01T10:20:30Z")
// or the en-US general form ("5/1/2024 10:20:30 AM").
class ServerTime {
public:
    static constexpr const char* kHostKey = "server_time_host";
    static constexpr const char* kHostDefault = "https://time.tessivo.example";
    static constexpr const char* kPath = "/lvgames2/parlovane/plv_api/GetServerTime.php";
    // An answer further than this from the device clock is taken for a broken one.
    static constexpr std::chrono::hours kMaxSkew { 24 };

    // Only the whole answer, trimmed, in one of the forms counts: "5/1" or a page of HTML is none.
    static std::optional<WallClock::TimePoint> Parse(std::string_view text);

    // One GET of the page; done(none) on a network or HTTP error, an unreadable
    // answer or a time more than a day from the device's.
    using Done = std::function<void(std::optional<WallClock::TimePoint>)>;
    static void Fetch(HttpTransport& transport, WallClock::TimePoint device, Done done);
};

// Where the erasure screens ask for the server's time: the page over HTTP
// unless a test provides another.
class ServerTimeSource {
public:
    virtual ~ServerTimeSource() = default;
    virtual void Fetch(WallClock::TimePoint device, ServerTime::Done done) = 0;
    static ServerTimeSource& Fallback();
};

} // namespace tessivo
