/*
 * Builds and searches one language's text table. WalkTable visits the parsed document and passes
 * each named "string" element through ElementText to Add. The entries sit in a vector, and two
 * hash maps hold indexes into it, by id and by text. A found id or text is returned as a reference
 * into that vector, so it must not be kept across the next Add or Clear.
 */
#include "locale/TextTable.h"

#include <pugixml.hpp>

namespace tessivo {

namespace {
const std::string& NoText()
{
    static const std::string empty;
    return empty;
}
} // namespace

bool TextTable::Add(std::string id, std::string text)
{
    if (m_byId.count(id))
        return false;
    // Indexes stay right because entries are only appended, or all cleared together with both
    // maps.
    const std::size_t index = m_entries.size();
    m_byId.emplace(id, index);
    m_byText.emplace(text, index); // keeps the first id of a shared text
    m_entries.emplace_back(std::move(id), std::move(text));
    return true;
}

const std::string& TextTable::Get(std::string_view id) const
{
    if (id.empty())
        return NoText();
    auto it = m_byId.find(id);
    return it == m_byId.end() ? NoText() : m_entries[it->second].second;
}

const std::string& TextTable::IdOf(std::string_view text) const
{
    if (text.empty())
        return NoText();
    auto it = m_byText.find(text);
    return it == m_byText.end() ? NoText() : m_entries[it->second].first;
}

void TextTable::Clear()
{
    m_entries.clear();
    m_byId.clear();
    m_byText.clear();
}

std::string ElementText(const pugi::xml_node& element)
{
    std::string text;
    for (pugi::xml_node node = element.first_child(); node;) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            text += node.value();
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        // Climbs to the nearest node with a next sibling and stops at element itself, so nothing
        // outside it is read. Text a, a child holding c, then text d give "acd".
        while (node && node != element && !node.next_sibling())
            node = node.parent();
        if (!node || node == element)
            break;
        node = node.next_sibling();
    }
    return text;
}

TableWalk WalkTable(const pugi::xml_document& document)
{
    TableWalk walk;
    struct Walker : pugi::xml_tree_walker {
        TableWalk* out;
        bool for_each(pugi::xml_node& node) override
        {
            if (node.type() != pugi::node_element || std::string_view(node.name()) != "string")
                return true;
            pugi::xml_attribute name = node.attribute("name");
            if (!name) {
                out->error = "a string without a name at offset " + std::to_string(node.offset_debug());
                // False stops the traversal; the entries added so far stay in the table.
                return false;
            }
            // A repeated id is dropped here, since Add refuses it.
            out->table.Add(name.value(), ElementText(node));
            return true;
        }
    } walker;
    walker.out = &walk;
    pugi::xml_node root = document.root();
    root.traverse(walker);
    return walk;
}

} // namespace tessivo
