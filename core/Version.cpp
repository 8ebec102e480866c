/*
 * Turns dotted text into a list of numbers and orders two such lists. Parse gives up on the whole
 * text at the first bad component, so Compare gets complete lists from it.
 */
#include "core/Version.h"

namespace tessivo::Version {

std::optional<std::vector<long>> Parse(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    std::vector<long> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Nine digits keep the value at 999999999 or less, which fits a 32-bit long. The empty
        // test rejects "1..2" as well as a dot at either end.
        if (part.empty() || part.size() > 9)
            return std::nullopt;
        long value = 0;
        for (char c : part) {
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + (c - '0');
        }
        parts.push_back(value);
        if (dot == std::string_view::npos)
            return parts;
        start = dot + 1;
    }
}

int Compare(const std::vector<long>& a, const std::vector<long>& b)
{
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        // Padding makes "1.9" equal to "1.9.0", while against "1.9.5" the third step compares 0
        // with 5 and gives -1.
        const long left = i < a.size() ? a[i] : 0;
        const long right = i < b.size() ? b[i] : 0;
        if (left != right)
            return left < right ? -1 : 1;
    }
    return 0;
}

} // namespace tessivo::Version
