/*
 * Turns records into enciphered XML files and back, one flat element per field under a single
 * root. On the way out a Writer builds a pugixml tree, Text() prints it, and WriteEnciphered
 * enciphers the text and replaces the file. On the way in ReadPlain yields the deciphered text or
 * the reason it could not, and a Reader parses that text once and then fills fields by name. The
 * templates in the header drive both directions, and must see Ok() before they read a field.
 */
#include "profile/XmlToClass.h"

#include "core/Files.h"
#include "core/Log.h"
#include "profile/DataEncryptor.h"
#include "profile/EnUsFormat.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>

#include <pugixml.hpp>

namespace tessivo {

// False means the new record is not on disk, whichever of the two steps failed; the log tells them
// apart.
bool XmlToClass::WriteEnciphered(const std::string& path, const std::string& text)
{
    // Enciphered in memory, so the plain text never reaches the disk; the old file stays when that fails.
    const auto cipher = DataEncryptor::Encrypt(text);
    if (!cipher) {
        Log::Error("cannot encipher ", path, "; the file on disk is left as it was");
        return false;
    }
    if (!Files::WriteAtomically(path, *cipher)) {
        Log::Error("cannot save ", path);
        return false;
    }
    return true;
}

// From Empty onwards stored holds the raw bytes, so a caller can still keep a copy of a file that
// does not decipher. plain is set only when the result is None.
XmlToClass::Failure XmlToClass::ReadPlain(const std::string& path, std::string& stored, std::string& plain)
{
    std::error_code ec;
    // The error_code overload does not throw; the checks below go by the returned status alone.
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status))
        return Failure::Missing;
    if (!std::filesystem::is_regular_file(status)) {
        // A folder or a device in its place: every save would fail until it is moved aside.
        Log::Error(path, " is not a file");
        return Failure::Unreadable;
    }
    auto text = Files::Read(path);
    if (!text) {
        Log::Error("cannot read ", path);
        return Failure::Unreadable;
    }
    stored = std::move(*text);
    // An empty file gets its own result and is never handed to Decrypt.
    if (stored.empty())
        return Failure::Empty;
    auto deciphered = DataEncryptor::Decrypt(stored);
    if (!deciphered)
        return Failure::Undecipherable;
    plain = std::move(*deciphered);
    return Failure::None;
}

// root is only a handle into the tree that doc owns, so it is valid just as long as doc is.
struct XmlToClass::Writer::Impl {
    pugi::xml_document doc;
    pugi::xml_node root;
};

XmlToClass::Writer::Writer(const char* rootName) : m_impl(std::make_unique<Impl>())
{
    auto decl = m_impl->doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    m_impl->root = m_impl->doc.append_child(rootName);
    m_impl->root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    m_impl->root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
}

// Defined here, not in the header, because unique_ptr needs the complete Impl to delete it.
XmlToClass::Writer::~Writer() = default;

void XmlToClass::Writer::Add(const char* name, int value)
{
    m_impl->root.append_child(name).text().set(EnUsFormat::Integer(value).c_str());
}

// A bare const char* argument would pick this overload over the std::string one, so string values
// must be passed as std::string.
void XmlToClass::Writer::Add(const char* name, bool value)
{
    m_impl->root.append_child(name).text().set(value ? "true" : "false");
}

void XmlToClass::Writer::Add(const char* name, const std::string& value)
{
    // The element is written even for an empty string, so reading it back gives "" and not the
    // field's default.
    auto node = m_impl->root.append_child(name);
    if (!value.empty())
        node.text().set(value.c_str());
}

// The values "a" and "b" give two sibling elements of the same name. An empty list writes nothing,
// and a reader then leaves that field at its default.
void XmlToClass::Writer::Add(const char* name, const std::vector<std::string>& values)
{
    for (const auto& value : values)
        Add(name, value);
}

std::string XmlToClass::Writer::Text() const
{
    std::ostringstream out;
    // format_no_declaration only stops pugixml from adding a declaration of its own; the node
    // appended in the constructor is still printed.
    m_impl->doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

struct XmlToClass::Reader::Impl {
    pugi::xml_document doc;
    pugi::xml_node root;
};

XmlToClass::Reader::Reader(std::string_view xml, const char* rootName) : m_impl(std::make_unique<Impl>())
{
    // load_buffer copies the bytes, so xml need not outlive the constructor. document_element()
    // then skips the declaration node and finds the root.
    auto result = m_impl->doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
    m_impl->root = m_impl->doc.document_element();
    // m_ok stays false on either error. The name comparison needs no null check, since pugixml
    // gives an empty name for an empty node.
    if (!result)
        Log::Error("record is not well-formed XML: ", result.description(), " at byte ", result.offset);
    else if (std::strcmp(m_impl->root.name(), rootName) != 0)
        Log::Error("record root is <", m_impl->root.name(), ">, expected <", rootName, ">");
    else
        m_ok = true;
}

XmlToClass::Reader::~Reader() = default;

namespace {

// Numbers and booleans may sit between XML white space, as in a hand-edited file.
std::string_view Collapsed(std::string_view text)
{
    constexpr std::string_view space = " \t\r\n";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    // For " 12\n" first is 1 and the last match is 2, so substr(1, 2) gives "12".
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// A hand-edited field may hold anything: the log line shows only its start.
std::string_view Excerpt(std::string_view text) { return text.substr(0, 40); }

} // namespace

// The last element of a name wins, as a later value overwrites an earlier one.
// One bad value costs only its own field: a number past the int range takes the
// nearest end of it, anything else keeps the field's default; the rest loads.
void XmlToClass::Reader::Read(const char* name, int& value)
{
    for (auto node : m_impl->root.children(name)) {
        const std::string_view text = Collapsed(node.child_value());
        int parsed = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // The whole text must be consumed: "12a" stops at the "a" and "+5" at the plus sign, which
        // from_chars does not take. Empty text needs its own test, as there the end pointer equals
        // the end of the text.
        if (end != text.data() + text.size() || text.empty()) {
            Log::Error("record field ", name, " holds \"", Excerpt(text), "\", not a whole number; it keeps ", value);
            continue;
        }
        // On overflow from_chars still consumes all the digits but leaves parsed at 0, so the sign
        // picks the limit: with a 32-bit int, "3000000000" becomes 2147483647.
        if (ec == std::errc::result_out_of_range) {
            parsed = text.front() == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
            Log::Error("record field ", name, " holds ", Excerpt(text), ", out of range; read as ", parsed);
        }
        value = parsed;
    }
}

void XmlToClass::Reader::Read(const char* name, bool& value)
{
    for (auto node : m_impl->root.children(name)) {
        const std::string_view text = Collapsed(node.child_value());
        // The match is case-sensitive: "True" is logged and the field keeps its value.
        if (text == "true" || text == "1")
            value = true;
        else if (text == "false" || text == "0")
            value = false;
        else
            Log::Error("record field ", name, " holds \"", Excerpt(text), "\", not true or false; it keeps ", value ? "true" : "false");
    }
}

// Text is taken without trimming, unlike numbers and booleans, and an empty element overwrites the
// default with "".
void XmlToClass::Reader::Read(const char* name, std::string& value)
{
    for (auto node : m_impl->root.children(name))
        value = node.child_value();
}

void XmlToClass::Reader::Read(const char* name, std::vector<std::string>& values)
{
    bool first = true;
    for (auto node : m_impl->root.children(name)) {
        // Cleared at the first match, so the file's list replaces the default instead of extending
        // it; with no match the default list stays.
        if (first)
            values.clear();
        first = false;
        values.emplace_back(node.child_value());
    }
}

} // namespace tessivo
