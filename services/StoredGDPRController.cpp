/*
 * Keeps the player's consent record in memory and in the stored settings, and works out the times
 * and texts of erasure requests. The constructor loads UserGDPR_Data; later methods change that
 * record and write it back, mostly through SetGDPR_Data inside a wider batch, so the parts of one
 * answer are stored together. A pending erasure is judged from its stored moment, not from the
 * record. Separately, identifiers of the form region:id are turned into a text with a stored
 * suffix, and back.
 */
#include "services/StoredGDPRController.h"

#include "core/CalendarTime.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "services/FacebookManager.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <random>

namespace tessivo {

namespace {
// Decoding cuts off exactly this many characters, so identifiers encoded with one length do not
// decode with another.
constexpr std::size_t kExtraLength = 4;
// The identity's own characters; the code stays inside them.
constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789-";

// Moves a character along the alphabet of 37 by a step set by its position: at 0 the step is 11,
// so "a" becomes "l"; at 1 it is 18, so "a" becomes "s".
char Shift(char c, std::size_t at, bool back)
{
    const auto i = kAlphabet.find(c);
    if (i == std::string_view::npos)
        return c; // kept as it is, so it comes back as it was
    const std::size_t n = kAlphabet.size();
    const std::size_t step = (at * 7 + 11) % n;
    // Adding n before the subtraction keeps the unsigned value from wrapping below zero: "a" at 0
    // goes back to (0 + 37 - 11) % 37 = 26, which is "0".
    return kAlphabet[back ? (i + n - step) % n : (i + step) % n];
}

// Both directions must start at the same first character, as the step follows the index. Letters
// are lowered first, so capitals do not come back.
std::string Scramble(std::string_view text, bool back)
{
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = Shift(static_cast<char>(std::tolower(static_cast<unsigned char>(out[i]))), i, back);
    return out;
}

std::string Hex(std::string_view bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::optional<std::string> FromHex(std::string_view hex)
{
    if (hex.size() % 2)
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // The end check catches a half-read pair: in "4g" the parse stops after the "4".
        if (ec != std::errc() || end != hex.data() + i + 2)
            return std::nullopt;
        out += static_cast<char>(value);
    }
    return out;
}

std::string DrawExtra()
{
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, 35); // letters and digits, no "-"
    std::string extra;
    for (std::size_t i = 0; i < kExtraLength; ++i)
        extra += kAlphabet[pick(device)];
    return extra;
}
} // namespace

StoredGDPRController::StoredGDPRController(Settings& stored, const WallClock& clock) : m_stored(stored), m_clock(clock)
{
    Locator::ProvideFirst<StoredGDPRController>(this);
    GetGDPR_Data();
    AddCountry();
}

StoredGDPRController::~StoredGDPRController() { Locator::Withdraw(this); }

StoredGDPRController* StoredGDPRController::Instance() { return Locator::Find<StoredGDPRController>(); }

void StoredGDPRController::GetGDPR_Data()
{
    // The new key marks the migration as done, so this runs once. 2 is written when the earlier
    // flow's key was there, 1 when it was not; the batch keeps the removal and the new mark
    // together.
    if (!m_stored.Has(setting::GDPRPopupNewFlow)) {
        m_stored.BeginBatch();
        if (m_stored.Has(setting::GDPRPopup)) {
            m_stored.Delete(setting::GDPRPopup);
            m_stored.Set(setting::GDPRPopupNewFlow, 2);
        } else {
            m_stored.Set(setting::GDPRPopupNewFlow, 1);
        }
        m_stored.EndBatch();
    }
    GDPR_Data& d = UserGDPR_Data;
    d.ConsentReceived = m_stored.Get(setting::ConsentReceived) == 1;
    d.ConsentTimeStamp = m_stored.Get(setting::ConsentTimeStamp);
    d.GDPR_user = m_stored.Get(setting::GDPRUser) == 1;
    d.RDP_User = m_stored.Get(setting::RDPUSER) == 1;
    d.ads_personalized_status = m_stored.Get(setting::AdsPersonalizedStatus) == 1;
    d.ads_personalized_modified = m_stored.Get(setting::AdsPersonalizedModified) == 1;
    d.ads_personalized_timeStamp = m_stored.Get(setting::AdsPersonalizedTimeStamp);
    d.DeleteReqTime = m_stored.Get(setting::DataEraseEndDate);
    d.DeleteReqStatus = m_stored.Get(setting::DeleteReqStatus) == 1;
    d.DeleteReqCurretTimeStamp = m_stored.Get(setting::DeleteReqCurrentTimeStamp);
}

// Leaves out DeleteReqTime and DeleteReqStatus, which SetDeleteReqTime and CancelDataDeleteReq
// write themselves. Storing an unset "NULL" as the moment would make StoredErasureMoment find a
// key it cannot read.
void StoredGDPRController::SetGDPR_Data()
{
    const GDPR_Data& d = UserGDPR_Data;
    m_stored.BeginBatch();
    m_stored.Set(setting::ConsentReceived, d.ConsentReceived ? 1 : 0);
    m_stored.Set(setting::ConsentTimeStamp, d.ConsentTimeStamp);
    m_stored.Set(setting::GDPRUser, d.GDPR_user ? 1 : 0);
    m_stored.Set(setting::RDPUSER, d.RDP_User ? 1 : 0);
    m_stored.Set(setting::AdsPersonalizedStatus, d.ads_personalized_status ? 1 : 0);
    m_stored.Set(setting::AdsPersonalizedModified, d.ads_personalized_modified ? 1 : 0);
    m_stored.Set(setting::AdsPersonalizedTimeStamp, d.ads_personalized_timeStamp);
    m_stored.Set(setting::DeleteReqCurrentTimeStamp, d.DeleteReqCurretTimeStamp);
    m_stored.EndBatch();
}

void StoredGDPRController::AddCountry()
{
    lstEuropeCountryCode = { "EUR", "BGN", "CZK", "DKK", "HRK", "HUF", "PLN", "RON", "SEK", "GBP" };
    lstRDPCountry = { "USD" };
}

// The argument is matched against currency codes: "USD" sets the RDP flag, "EUR" the other, and a
// code in neither list clears both. AddCountry must have filled the lists before.
void StoredGDPRController::checkCountry(const std::string& CountryName)
{
    auto holds = [&](const std::vector<std::string>& list) { return std::find(list.begin(), list.end(), CountryName) != list.end(); };
    isRDPUser = holds(lstRDPCountry);
    isEuropeCountry = holds(lstEuropeCountryCode);
    UserGDPR_Data.GDPR_user = isEuropeCountry;
    UserGDPR_Data.RDP_User = isRDPUser;
    m_stored.BeginBatch();
    m_stored.Set(setting::GDPRUser, isEuropeCountry ? 1 : 0);
    m_stored.Set(setting::RDPUSER, isRDPUser ? 1 : 0);
    m_stored.EndBatch();
}

void StoredGDPRController::RecordAcceptance(bool personalizeOfferAnswered)
{
    const std::string now = GetCurrentTime();
    m_stored.BeginBatch();
    m_stored.Set(setting::GDPRPopup, 1);
    if (personalizeOfferAnswered) {
        UserGDPR_Data.ConsentReceived = true;
        m_stored.Set(setting::PersonalizeOfferAcceptSet, 1);
        // A choice already made through WritePersonalizedChoice stands, even when it is off; only
        // an untouched one becomes on, with the same time as the consent.
        if (!UserGDPR_Data.ads_personalized_modified) {
            UserGDPR_Data.ads_personalized_status = true;
            UserGDPR_Data.ads_personalized_timeStamp = now;
        }
        UserGDPR_Data.ConsentTimeStamp = now;
        UserGDPR_Data.PrivacyPolicyVersion = PrivacyPolicyVersion;
        SetGDPR_Data(); // joins this batch
    }
    m_stored.EndBatch();
}

// Nothing is stored until SetGDPR_Data runs, for instance in RecordAcceptance(true), so a choice
// must be written before that call to be saved with the acceptance.
void StoredGDPRController::WritePersonalizedChoice(bool on)
{
    UserGDPR_Data.ads_personalized_status = on;
    UserGDPR_Data.ads_personalized_modified = true;
    UserGDPR_Data.ads_personalized_timeStamp = GetCurrentTime();
}

std::string StoredGDPRController::GetDataErasureTimestamp() const { return UnixSeconds(m_clock.Now() + std::chrono::minutes(10)); }

std::string StoredGDPRController::GetDataErasureTimestampServer(WallClock::TimePoint dateTime)
{
    using namespace std::chrono;
    // The time of day is dropped first, so requests made at any hour of one day get the same
    // moment: 2024-05-01 10:20:30 gives 2024-05-08 23:59:00, returned as "1715212740".
    const auto day = floor<days>(dateTime);
    return UnixSeconds(day + days(7) + hours(23) + minutes(59));
}

std::string StoredGDPRController::DeleteTimeText(WallClock::TimePoint moment)
{
    using namespace std::chrono;
    // floor goes to the earlier day before 1970 too, where a plain cast would not, so the time of
    // day is never negative.
    const auto day = floor<days>(moment);
    const year_month_day date { day };
    const hh_mm_ss time { floor<seconds>(moment - day) };
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::string StoredGDPRController::ErasureMomentText(const std::string& unixSeconds)
{
    using namespace std::chrono;
    const auto moment = UnixTimeStampToDateTime(unixSeconds);
    if (!moment)
        return {};
    static const char* const months[] = { "January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December" };
    const auto day = floor<days>(*moment);
    const year_month_day date { day };
    const hh_mm_ss time { floor<seconds>(*moment - day) };
    const int hour = static_cast<int>(time.hours().count());
    char text[64];
    // Hour 0 shows as 12 AM, 12 as 12 PM and 23 as 11 PM. Months count from 1, the table from 0.
    std::snprintf(text, sizeof text, "%s %u, %d %02d:%02d %s UTC", months[static_cast<unsigned>(date.month()) - 1],
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()), hour % 12 == 0 ? 12 : hour % 12,
                  static_cast<int>(time.minutes().count()), hour < 12 ? "AM" : "PM");
    return text;
}

// DeleteReqCurretTimeStamp must be set in the record before this call, as SetGDPR_Data stores
// whatever it holds.
void StoredGDPRController::SetDeleteReqTime(const std::string& DateAndTime)
{
    UserGDPR_Data.DeleteReqStatus = true;
    UserGDPR_Data.DeleteReqTime = DateAndTime;
    m_stored.BeginBatch();
    m_stored.Set(setting::DataEraseEndDate, DateAndTime);
    m_stored.Set(setting::DeleteReqStatus, 1);
    SetGDPR_Data(); // the request's server time with it
    m_stored.EndBatch();
}

void StoredGDPRController::CancelDataDeleteReq(const std::string& cancelTimeStamp)
{
    UserGDPR_Data.DeleteReqStatus = false;
    UserGDPR_Data.DeleteReqTime = "NULL";
    UserGDPR_Data.DeleteReqCurretTimeStamp = cancelTimeStamp;
    m_stored.BeginBatch();
    // Removed rather than set to "NULL", since IsDeleteRequestInProcess starts from the key's
    // presence.
    m_stored.Delete(setting::DataEraseEndDate);
    m_stored.Set(setting::DeleteReqStatus, 0);
    SetGDPR_Data();
    m_stored.EndBatch();
}

std::string StoredGDPRController::UnixSeconds(WallClock::TimePoint time)
{
    // Whole seconds, the fraction cut, not rounded.
    const double seconds = std::chrono::duration<double>(time.time_since_epoch()).count();
    // Without the cast to_string would write decimals, as in "12.000000", which
    // UnixTimeStampToDateTime refuses.
    return std::to_string(static_cast<long long>(std::trunc(seconds)));
}

std::optional<WallClock::TimePoint> StoredGDPRController::UnixTimeStampToDateTime(const std::string& text)
{
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1); // from_chars takes "-" but not "+"
    long long seconds = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
    // The whole text must be used up: "NULL" fails at its first character, "12ab" after the
    // second.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        Log::Warning("consent: '", text, "' is not a time stamp");
        return std::nullopt;
    }
    std::string why;
    auto time = CalendarTime::FromWholeSeconds(seconds, why);
    if (!time)
        Log::Warning("consent: the time stamp '", text, "' is refused: ", why);
    return time;
}

// With the suffix "k3x9", "eu:ab" becomes "lt-6575k3x9": "ab" shifted to "lt", "eu" as hex, then
// the suffix. A text with no colon is returned unchanged.
std::string StoredGDPRController::GetEncryptedUniqueId(const std::string& UID)
{
    if (UID.empty())
        return {};
    const auto colon = UID.find(':');
    if (colon == std::string::npos)
        return UID;
    std::string extra = m_stored.Get(setting::EncryptedUIDExtra);
    if (extra.size() != kExtraLength) {
        extra = DrawExtra();
        m_stored.Set(setting::EncryptedUIDExtra, extra);
    }
    // The scrambled identifier, "-", the region as hex digits (no "-" in them), the install's suffix.
    return Scramble(UID.substr(colon + 1), false) + "-" + Hex(UID.substr(0, colon)) + extra;
}

std::string StoredGDPRController::GetDecryptedUniqueId(const std::string& UID)
{
    if (UID.find(':') != std::string::npos || UID.size() <= kExtraLength)
        return UID;
    const std::string body = UID.substr(0, UID.size() - kExtraLength);
    // The last dash is the divider: the shifted identifier may hold dashes of its own, the hex
    // cannot.
    const auto dash = body.rfind('-');
    if (dash == std::string::npos)
        return UID;
    const auto region = FromHex(std::string_view(body).substr(dash + 1));
    if (!region)
        return UID;
    return *region + ":" + Scramble(std::string_view(body).substr(0, dash), true);
}

namespace {
// The stored erasure moment; none (and the setting removed) when it cannot be read.
std::optional<WallClock::TimePoint> StoredErasureMoment(Settings& stored)
{
    if (!stored.Has(setting::DataEraseEndDate))
        return std::nullopt;
    const std::string text = stored.Get(setting::DataEraseEndDate);
    const auto end = StoredGDPRController::UnixTimeStampToDateTime(text);
    if (!end) {
        Log::Error("consent: the stored erasure moment '", text, "' cannot be read; it is removed, nothing is erased");
        stored.Delete(setting::DataEraseEndDate);
    }
    return end;
}
} // namespace

// Does not compare with the clock, so a moment already past counts too. Despite const it can
// change the settings, as an unreadable moment is deleted.
bool StoredGDPRController::IsDeleteRequestInProcess() const { return StoredErasureMoment(m_stored).has_value(); }

void StoredGDPRController::CheckFacebookLogoutStatus(Settings& stored)
{
    FacebookManager* social = Locator::Find<FacebookManager>();
    // Without a manager the flag stays set, so a later call can still log out.
    if (!social || stored.Get(setting::IsRequiredToLogoutFB) != 1)
        return;
    stored.Set(setting::IsRequiredToLogoutFB, 0);
    if (social->IsUserLoggedIn())
        social->Logout();
}

} // namespace tessivo
