#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

namespace tessivo {

// One language's texts by id, in table order. The first text of an id wins;
// lookups of either way round are single hash reads.
class TextTable {
public:
    // False (nothing changes) when the id is already there.
    bool Add(std::string id, std::string text);
    // The text of the id; empty when the id is empty or absent.
    const std::string& Get(std::string_view id) const;
    // The first id, in table order, whose text is exactly this; empty when none.
    const std::string& IdOf(std::string_view text) const;

    bool Empty() const { return m_entries.empty(); }
    std::size_t Size() const { return m_entries.size(); }
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return m_entries; }
    void Clear();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view> {}(s); }
    };
    std::vector<std::pair<std::string, std::string>> m_entries;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> m_byId;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> m_byText;
};

// A text table read from its XML: every element named "string", at any depth,
// in document order, its "name" the id and all its text the text. A "string"
// without a name ends the walk; the entries before it are kept and the error says where.
struct TableWalk {
    TextTable table;
    std::string error;
};
TableWalk WalkTable(const pugi::xml_document& document);

// All text content of an element, its descendants' included, joined.
std::string ElementText(const pugi::xml_node& element);

} // namespace tessivo
