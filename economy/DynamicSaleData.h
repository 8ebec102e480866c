#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessivo {

// One row of the dynamic sale's design file: 51 texts in column order. The
// columns the game reads have accessors; the colour pairs are read through
// the text styles below.
struct DynamicSaleDetails {
    static constexpr std::size_t kColumns = 51;
    std::array<std::string, kColumns> fields;

    const std::string& platform() const { return fields[0]; }
    const std::string& GameName() const { return fields[1]; }
    const std::string& ZipName() const { return fields[2]; }
    const std::string& SaleName() const { return fields[3]; }
    const std::string& StartDate() const { return fields[4]; }
    const std::string& EndDate() const { return fields[5]; }
    const std::string& SaleDesignDifferent() const { return fields[40]; }
};

// Which colour pair of the design row a sale text takes; each value names
// its colour column, the outline column stands beside it.
enum class SelectTextName {
    None, HeaderFontColor, BuybtnFontColor, RewardFontColor, CoinFontColor, DiscountTagFontColor, DiscountTag2FontColor,
    MoreDealFontColor, TimerFontColor, s_HeaderFontColor, s_Header2FontColor, s_BuybtnFontColor, s_RewardFontColor, s_CoinFontColor,
    s_DiscountTagFontColor, s_DiscountTag2FontColor, Main_UptoFontColor, Main_SaleFontColor, OfferBottomTag1FontColor,
    OfferBottomTag2FontColor, s_TimerFontColor, Reward2FontColor, Coin2FontColor
};
// The words of SelectTextName in the order of its values, as templates write them.
const std::vector<std::string>& SelectTextNameWords();
// The colour and outline codes a style takes from a row; None gives two empty codes.
std::pair<std::string, std::string> ColourPair(const DynamicSaleDetails& row, SelectTextName style);

// One row of the sale texts: the sale's key and its text in each language.
struct DynamicSaleLocalizationDetails {
    static constexpr std::size_t kLanguages = 26;
    std::string SaleName;
    std::array<std::string, kLanguages> answers; // English first, then the languages of LanguageColumn

    const std::string& English_Ans() const { return answers[0]; }
};

// The answer column (1..26) of a language code; none for English and every code not listed.
std::optional<std::size_t> LanguageColumn(std::string_view languageCode);

namespace DynamicSaleCsv {

// Lines split at LF only, fields at every "," (no quoting); the first line is a header.
std::vector<std::string> Lines(std::string_view text);
std::vector<std::string> Split(std::string_view text, char separator);
std::string Trim(std::string_view text);

// An archive name that cannot leave its folder: no "/" or "\", no "..", not empty.
bool IsPlainName(std::string_view name);

// The first row of at least 51 fields whose trimmed platform equals `platform`
// exactly and whose archive name is plain.
std::optional<DynamicSaleDetails> SelectRow(std::string_view text, std::string_view platform);
// Whether any line after the header has 51 fields or more.
bool HasDesignRow(std::string_view text);

// The text rows whose trimmed key is not blank and whose key contains `saleName`.
// A language text is kept only when it is at most 100 characters and holds no
// double quote; English is kept as it stands. Lines of fewer than 13 fields are skipped.
std::vector<DynamicSaleLocalizationDetails> ReadTexts(std::string_view text, std::string_view saleName);
// Whether any line after the header has 13 fields or more.
bool HasTextRow(std::string_view text);

} // namespace DynamicSaleCsv

// The text of a sale key in a language: the first row with exactly that key;
// its language's field (even empty) for a listed code unless onlyEN, else English;
// empty without a row.
std::string SaleLocalizationAnswer(const std::vector<DynamicSaleLocalizationDetails>& rows, std::string_view saleName, bool onlyEN,
                                   std::string_view languageCode);

} // namespace tessivo
