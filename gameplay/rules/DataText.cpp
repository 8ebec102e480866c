/*
 * Reads a data file whole and walks its text line by line, handing the keyword and the unread
 * words to a callback whose false ends the walk.
 */
#include "gameplay/rules/DataText.h"

#include "core/Files.h"

namespace tessivo::DataText {

std::optional<std::string> Load(const std::string& path, std::string* error)
{
    auto text = Files::Read(path);
    if (!text && error)
        *error = "cannot open " + path;
    return text;
}

bool EachLine(std::string_view text, const std::function<bool(int, const std::string&, std::istringstream&)>& line)
{
    std::istringstream in { std::string(text) };
    std::string content;
    int number = 0;
    while (std::getline(in, content)) {
        // Counted before the skip, so blank and comment lines keep error numbers true to the file.
        ++number;
        if (const auto hash = content.find('#'); hash != std::string::npos)
            content.erase(hash);
        std::istringstream words(content);
        std::string keyword;
        // A line with only a comment yields no keyword and is passed over.
        if (words >> keyword && !line(number, keyword, words))
            return false;
    }
    return true;
}

bool Fail(std::string* error, int line, const std::string& what)
{
    if (error)
        *error = "line " + std::to_string(line) + ": " + what;
    return false;
}

} // namespace tessivo::DataText
