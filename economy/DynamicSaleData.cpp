/*
 * Reads two comma-separated sale tables, one of designs and one of texts, and answers colour and
 * language questions from their rows. Text passes through Lines, which drops the header, and then
 * Split; a row counts only if it has enough fields. SelectRow stops at the first row that fits,
 * while ReadTexts collects every match for SaleLocalizationAnswer to search later. Rows are
 * addressed by column number throughout, so the constant tables here must keep step with
 * SelectTextName and with the order of the answers array.
 */
#include "economy/DynamicSaleData.h"

#include <algorithm>

namespace tessivo {

namespace {

// Codes of the answer columns 2 to 26 (column 1 is English).
constexpr std::array<std::string_view, 25> kLanguageCodes = { "ES", "DE", "FR", "NL", "DA", "IT", "PT", "RU", "NO", "SV", "TR", "VI", "ZHsi",
                                                              "ZHtr", "CS", "FI", "EL", "IN", "JA", "KO", "MS", "PL", "RO", "TH", "HIN" };

// Colour columns by style, None first.
constexpr std::array<int, 23> kColourColumn = { -1, 6, 8, 10, 12, 14, 16, 18, 34, 20, 22, 24, 26, 28, 30, 32, 36, 38, 41, 43, 45, 47, 49 };

std::size_t CodePoints(std::string_view text)
{
    // UTF-8 continuation bytes have the form 10xxxxxx and are left out, so "é", stored as the two
    // bytes C3 A9, counts as one.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A refused text is not shortened. ReadTexts leaves its answer empty, and SaleLocalizationAnswer
// later returns that empty text instead of English.
bool KeepsLanguageText(const std::string& text) { return !text.empty() && CodePoints(text) <= 100 && text.find('"') == std::string::npos; }

} // namespace

const std::vector<std::string>& SelectTextNameWords()
{
    static const std::vector<std::string> words = { "None", "HeaderFontColor", "BuybtnFontColor", "RewardFontColor", "CoinFontColor",
        "DiscountTagFontColor", "DiscountTag2FontColor", "MoreDealFontColor", "TimerFontColor", "s_HeaderFontColor", "s_Header2FontColor",
        "s_BuybtnFontColor", "s_RewardFontColor", "s_CoinFontColor", "s_DiscountTagFontColor", "s_DiscountTag2FontColor", "Main_UptoFontColor",
        "Main_SaleFontColor", "OfferBottomTag1FontColor", "OfferBottomTag2FontColor", "s_TimerFontColor", "Reward2FontColor", "Coin2FontColor" };
    return words;
}

std::pair<std::string, std::string> ColourPair(const DynamicSaleDetails& row, SelectTextName style)
{
    const auto at = static_cast<std::size_t>(style);
    // None has to leave here: its table entry is -1, which would become a huge index once cast.
    if (at == 0 || at >= kColourColumn.size())
        return {};
    // TimerFontColor has the value 8, so the table gives column 34 and the outline comes from 35.
    // The largest entry is 49, which makes 50, the last field, the furthest one read.
    const auto column = static_cast<std::size_t>(kColourColumn[at]);
    return { row.fields[column], row.fields[column + 1] };
}

std::optional<std::size_t> LanguageColumn(std::string_view code)
{
    // The result indexes the answers array directly, where 0 is English: "ES" gives 1 and "HIN"
    // gives 25. The comparison is case-sensitive.
    for (std::size_t i = 0; i < kLanguageCodes.size(); ++i)
        if (kLanguageCodes[i] == code)
            return i + 1;
    return std::nullopt;
}

namespace DynamicSaleCsv {

std::vector<std::string> Split(std::string_view text, char separator)
{
    // There is at least one part even for empty text, and empty fields are kept: "a,,b" gives
    // three parts and "a," gives two. Column numbers depend on this.
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(separator, from);
        parts.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            return parts;
        from = at + 1;
    }
}

std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines = Split(text, '\n');
    // Erasing is valid because Split returns one part or more; a text of a single line yields no
    // rows. A CR before the LF stays on the line.
    lines.erase(lines.begin()); // the header
    return lines;
}

std::string Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1));
}

bool IsPlainName(std::string_view name)
{
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos
        && name.find("..") == std::string_view::npos;
}

std::optional<DynamicSaleDetails> SelectRow(std::string_view text, std::string_view platform)
{
    for (const std::string& line : Lines(text)) {
        if (Trim(line).empty())
            continue;
        const std::vector<std::string> fields = Split(line, ',');
        // Fields past the 51st are ignored. As there is no quoting, a comma inside a text moves
        // every later column by one.
        if (fields.size() < DynamicSaleDetails::kColumns)
            continue;
        DynamicSaleDetails row;
        std::copy_n(fields.begin(), DynamicSaleDetails::kColumns, row.fields.begin());
        row.fields[0] = Trim(row.fields[0]);
        if (row.platform() == platform && IsPlainName(row.ZipName()))
            return row;
    }
    return std::nullopt;
}

// Looks at the field count only, so it can be true where SelectRow finds nothing, for example when
// every row is for another platform.
bool HasDesignRow(std::string_view text)
{
    const auto lines = Lines(text);
    return std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return Split(l, ',').size() >= DynamicSaleDetails::kColumns; });
}

std::vector<DynamicSaleLocalizationDetails> ReadTexts(std::string_view text, std::string_view saleName)
{
    std::vector<DynamicSaleLocalizationDetails> rows;
    for (const std::string& line : Lines(text)) {
        if (line.empty())
            continue;
        const std::vector<std::string> fields = Split(line, ',');
        if (fields.size() < 13)
            continue;
        DynamicSaleLocalizationDetails row;
        row.SaleName = fields[0];
        row.answers[0] = fields[1];
        // Columns 14 and on only from a row that carries the whole second half.
        const std::size_t last = fields.size() >= 26 ? 26 : 13;
        // Column n goes to answers[n - 1]. A row of 20 fields is read up to column 13, the rest
        // staying empty. The test against the size matters for rows of exactly 13 or 26 fields,
        // whose last index is one less than the limit.
        for (std::size_t column = 2; column <= last && column < fields.size(); ++column)
            if (KeepsLanguageText(fields[column]))
                row.answers[column - 1] = fields[column];
        // The key is matched by containment and stored untrimmed, so an empty saleName keeps every
        // row whose key is not blank.
        if (!Trim(row.SaleName).empty() && row.SaleName.find(saleName) != std::string::npos)
            rows.push_back(std::move(row));
    }
    return rows;
}

bool HasTextRow(std::string_view text)
{
    const auto lines = Lines(text);
    return std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return Split(l, ',').size() >= 13; });
}

} // namespace DynamicSaleCsv

std::string SaleLocalizationAnswer(const std::vector<DynamicSaleLocalizationDetails>& rows, std::string_view saleName, bool onlyEN,
                                   std::string_view languageCode)
{
    // ReadTexts may have kept longer keys that merely contain this one, so equality is needed here
    // to pick the right row.
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const DynamicSaleLocalizationDetails& r) { return r.SaleName == saleName; });
    if (row == rows.end())
        return {};
    if (const std::optional<std::size_t> column = LanguageColumn(languageCode); column && !onlyEN)
        return row->answers[*column];
    return row->English_Ans();
}

} // namespace tessivo
