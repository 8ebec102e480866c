/*
 * Turns catalogue and stamp text into structs, and stamps back into text. Read and HasRow both go
 * through ForEachRow, which does the line and field splitting; Read then uses kColumns to place
 * each field, so a change in column order belongs in that table. The functions keep no state
 * between calls and work only on their arguments. Malformed input is dropped silently rather than
 * reported.
 */
#include "wsa/SpotAdDetails.h"

#include <algorithm>
#include <cctype>

namespace tessivo::SpotAdCsv {

namespace {

// The cast matters: isspace is undefined for negative values, which bytes of non-ASCII text become
// where char is signed.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Column of each field by format; -1: not in that format.
struct Column {
    SpotAdDetails::Field SpotAdDetails::*field;
    int server, resource;
    enum { AsRead, Trimmed, Upper } kind;
};
// The resource format has no priority columns, so its later fields sit two places earlier:
// Plateform is 9 on the server and 7 here. Upper does not trim, so "Kids" satisfies IsKids but "
// Kids" does not. AsRead keeps spaces too, and an icon name with one fails IsPlainFileName.
constexpr Column kColumns[] = {
    { &SpotAdDetails::GameId, 0, 0, Column::Trimmed },
    { &SpotAdDetails::GameName, 1, 1, Column::AsRead },
    { &SpotAdDetails::IconName, 2, 2, Column::AsRead },
    { &SpotAdDetails::BannerName, 3, 3, Column::AsRead },
    { &SpotAdDetails::IOSAppId, 4, 4, Column::Trimmed },
    { &SpotAdDetails::WindowAppId, 5, 5, Column::Trimmed },
    { &SpotAdDetails::PackageName, 6, 6, Column::Trimmed },
    { &SpotAdDetails::GameDispalyPriorityParent, 7, -1, Column::AsRead },
    { &SpotAdDetails::GameDispalyPriorityChild, 8, -1, Column::AsRead },
    { &SpotAdDetails::Plateform, 9, 7, Column::Upper },
    { &SpotAdDetails::GameType, 10, 8, Column::Upper },
    { &SpotAdDetails::ReferalShuffix, 11, 9, Column::Upper },
};

template <typename Each> void ForEachRow(std::string_view text, Each each)
{
    std::vector<std::string> lines = Split(text, '\n');
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (Trim(lines[i]).empty())
            continue;
        std::vector<std::string> fields = Split(lines[i], ',');
        // A server row of exactly 11 fields passes, yet its ReferalShuffix at index 11 stays
        // unset.
        if (fields.size() >= 11 && !each(fields))
            return;
    }
}

} // namespace

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        // "a,,b" gives "a", "", "b", and a trailing separator adds one last empty piece.
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

std::string Join(const std::vector<std::string>& parts, char separator)
{
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i)
            joined += separator;
        joined += parts[i];
    }
    return joined;
}

std::string Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::string Upper(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

bool IsBlank(const SpotAdDetails::Field& field) { return !field || Trim(*field).empty(); }

bool IsPlainFileName(const SpotAdDetails::Field& name)
{
    // With no slash allowed and no leading dot, the name can neither step into another folder nor
    // be "..".
    if (!name || name->empty() || name->size() > 100 || name->front() == '.')
        return false;
    return std::all_of(name->begin(), name->end(), [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_' || c == '-'; });
}

std::vector<SpotAdDetails> Read(std::string_view text, Format format)
{
    const bool server = format == Format::Server;
    std::vector<SpotAdDetails> rows;
    ForEachRow(text, [&](const std::vector<std::string>& fields) {
        SpotAdDetails row;
        for (const Column& column : kColumns) {
            const int at = server ? column.server : column.resource;
            if (at < 0 || at >= static_cast<int>(fields.size()))
                continue;
            const std::string& value = fields[static_cast<std::size_t>(at)];
            row.*column.field = column.kind == Column::Trimmed ? Trim(value) : column.kind == Column::Upper ? Upper(value) : value;
        }
        // The stamp needs 19 server fields or 17 resource fields. Trim only tests for blankness;
        // the stored text keeps its spaces and any carriage return, so stamp comparisons see them.
        const std::size_t stampAt = server ? 18 : 16;
        if (fields.size() > stampAt && !Trim(fields[stampAt]).empty())
            row.UpdateDateAndTime = fields[stampAt];
        rows.push_back(std::move(row));
        return true;
    });
    return rows;
}

bool HasRow(std::string_view text)
{
    bool found = false;
    // The assignment is intended: it records the row and returns false, ending the walk at the
    // first match.
    ForEachRow(text, [&](const std::vector<std::string>&) { return !(found = true); });
    return found;
}

std::string WriteStamps(const std::vector<SpotAdUpdateTime>& stamps)
{
    std::string text;
    for (const SpotAdUpdateTime& stamp : stamps)
        text += stamp.GameId + ";" + stamp.UpdateDateAndTime + ",";
    return text;
}

std::vector<SpotAdUpdateTime> ReadStamps(std::string_view text)
{
    std::vector<SpotAdUpdateTime> stamps;
    // The comma WriteStamps puts after each entry leaves an empty last part. It splits into one
    // piece and is dropped, so "7;x," reads back as one stamp.
    for (const std::string& part : Split(text, ',')) {
        std::vector<std::string> pieces = Split(part, ';');
        if (pieces.size() >= 2)
            stamps.push_back({ pieces[0], pieces[1] });
    }
    return stamps;
}

} // namespace tessivo::SpotAdCsv
