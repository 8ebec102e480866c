/*
 * Fetches app-wide values from registered services and parses en-US numbers. Both public parse
 * methods share one template, which trims blanks, drops group commas and then requires
 * std::from_chars to consume everything left, so the decimal point does not depend on the process
 * locale.
 */
#include "shell/Constants.h"

#include "core/AppServices.h"
#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace tessivo {

const std::string& Constants::PersistantPath()
{
    static const std::string path = Locator::Get<AppServices>().PersistentDataPath();
    return path;
}

int Constants::DynamicSale_MinLevel() { return Locator::Get<Settings>().Get(setting::SingleDaySaleCapLevel); }

namespace {
template <typename Number>
std::optional<Number> ParseEnUs(std::string_view text)
{
    // The cast matters for bytes above 127: std::isspace is undefined for a negative char.
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // Group separators are allowed in the whole part only: "1,234.5".
    std::string cleaned;
    bool seenPoint = false, seenDigit = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' || c == 'e' || c == 'E')
            seenPoint = true;
        if (std::isdigit(static_cast<unsigned char>(c)))
            seenDigit = true;
        // "1,234.5" becomes "1234.5". In "1.5,2" the comma comes after the point, so it is kept
        // and the conversion fails on it.
        if (c == ',' && !seenPoint && seenDigit && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))
            continue;
        cleaned += c;
    }
    // std::from_chars does not accept a leading plus sign.
    if (!cleaned.empty() && cleaned.front() == '+')
        cleaned.erase(cleaned.begin());
    if (cleaned.empty())
        return std::nullopt;
    Number value = 0;
    auto [end, ec] = std::from_chars(cleaned.data(), cleaned.data() + cleaned.size(), value, std::chars_format::general);
    // "12abc" leaves the end pointer short of the text's end and is refused. The finite check is
    // needed because from_chars also accepts "inf" and "nan".
    if (ec != std::errc() || end != cleaned.data() + cleaned.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<float> Constants::FloatParseHandle(std::string_view text) { return ParseEnUs<float>(text); }
std::optional<double> Constants::DoubleParseHandle(std::string_view text) { return ParseEnUs<double>(text); }

} // namespace tessivo
