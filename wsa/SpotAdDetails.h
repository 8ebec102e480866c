#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessivo {

// One promoted game of ours, one catalogue row. A field its row does not
// supply stays unset: it equals no text, not even an empty one.
struct SpotAdDetails {
    using Field = std::optional<std::string>;
    Field GameId, GameName, IconName, BannerName, IOSAppId, WindowAppId, PackageName;
    Field GameDispalyPriorityParent, GameDispalyPriorityChild; // server rows only
    Field Plateform, GameType, ReferalShuffix;
    Field UpdateDateAndTime; // the version stamp of the game's images, untrimmed

    bool IsKids() const { return GameType == "KIDS"; }
};

// The version stamp of one cached icon or banner.
struct SpotAdUpdateTime {
    std::string GameId;
    std::string UpdateDateAndTime;
};

namespace SpotAdCsv {

enum class Format { Server, Resource };

// Rows of at least 11 fields after the header line; blank lines are skipped.
// Lines split at line feeds only and fields at every comma (no quoting).
std::vector<SpotAdDetails> Read(std::string_view text, Format format);
// Whether any line after the header has 11 fields or more.
bool HasRow(std::string_view text);

// Splits at every separator and keeps empty pieces: "" is one empty piece.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& parts, char separator);
std::string Trim(std::string_view text);
std::string Upper(std::string_view text);
bool IsBlank(const SpotAdDetails::Field& field);

// A name that may become a request key and a cache path: letters, digits, ".",
// "_" and "-", not starting with ".", 1 to 100 characters.
bool IsPlainFileName(const SpotAdDetails::Field& name);

// Icon and banner stamp files: "GameId;stamp," for each, nothing else.
std::string WriteStamps(const std::vector<SpotAdUpdateTime>& stamps);
std::vector<SpotAdUpdateTime> ReadStamps(std::string_view text);

} // namespace SpotAdCsv
} // namespace tessivo
