/*
 * Reads per-screen rules from an XML resource into a map keyed by screen name and answers lookups
 * from it. Load fetches the text and hands it to FromXml, which starts each screen from a default
 * ScreenRule and changes what its attributes set. Bad input costs as little as possible: a wrong
 * flag or word keeps the default, an unnamed screen is dropped, and an unreadable document gives
 * an empty table. Lookups fall back to the ordinary rule, so callers need no check for unlisted
 * screens.
 */
#include "shell/ScreenRules.h"

#include "core/Log.h"
#include "core/Resources.h"
#include "core/SettingKeys.h"

#include <pugixml.hpp>

#include <initializer_list>

namespace tessivo {

namespace {
constexpr const char* kResource = "screens";

// The index of the word in the list; none (and a log line) for another word.
template <typename E>
bool Word(const pugi::xml_attribute& a, std::initializer_list<const char*> words, E& out, const std::string& where)
{
    // The position in the list becomes the enum value, so the words must stand in the enum's
    // order: "GameOver" is at index 2, as is Flow::GameOver.
    int i = 0;
    for (const char* w : words) {
        if (std::string(a.value()) == w) {
            out = static_cast<E>(i);
            return true;
        }
        ++i;
    }
    Log::Warning(where, ": ", a.name(), "=\"", a.value(), "\" is not one of its words; ignored");
    return false;
}

bool Flag(const pugi::xml_attribute& a, bool& out, const std::string& where)
{
    // The match is exact, so "True" or "1" is logged and out keeps its value.
    const std::string v = a.value();
    if (v != "true" && v != "false") {
        Log::Warning(where, ": ", a.name(), "=\"", v, "\" is neither true nor false; ignored");
        return false;
    }
    out = v == "true";
    return true;
}
} // namespace

ScreenRules ScreenRules::Load(Resources& resources)
{
    // A resource that does not exist and one that yields no text both end as null, so one check
    // covers them.
    auto text = resources.Exists(kResource) ? resources.LoadText(kResource) : nullptr;
    if (!text) {
        Log::Error("screens.xml is missing: every screen follows the ordinary rules");
        return {};
    }
    return FromXml(*text, "screens.xml");
}

ScreenRules ScreenRules::FromXml(const std::string& xml, const std::string& sourceName)
{
    ScreenRules rules;
    pugi::xml_document doc;
    // A document that parses but has another root element is refused as well.
    if (!doc.load_buffer(xml.data(), xml.size()) || std::string(doc.document_element().name()) != "Screens") {
        Log::Error(sourceName, " cannot be read: every screen follows the ordinary rules");
        return rules;
    }
    for (const pugi::xml_node& screen : doc.document_element().children("Screen")) {
        const std::string name = screen.attribute("name").value();
        const std::string where = sourceName + ": " + name;
        // A fresh rule for each screen, so nothing carries over from the one before.
        ScreenRule rule;
        for (const pugi::xml_attribute& a : screen.attributes()) {
            const std::string key = a.name();
            if (key == "name")
                continue;
            else if (key == "role")
                rule.role = a.value();
            else if (key == "staysAtBottom")
                Flag(a, rule.staysAtBottom, where);
            else if (key == "keepsTaps")
                Flag(a, rule.keepsTaps, where);
            else if (key == "overlay")
                Flag(a, rule.overlay, where);
            else if (key == "releasesResources")
                Flag(a, rule.releasesResources, where);
            else if (key == "backVeto")
                Flag(a, rule.backVeto, where);
            else if (key == "backAllowedBySetting")
                rule.backAllowedBySetting = setting::BackAllowedBy(a.value());
            else if (key == "flow")
                Word(a, { "None", "Game", "GameOver", "Episodes" }, rule.flow, where);
            else if (key == "backOpens")
                rule.backOpens = a.value();
            else if (key == "backKey")
                Word(a, { "Back", "Ignored", "Opens" }, rule.backKey, where);
            else if (key == "backKeyOpens")
                rule.backKeyOpens = a.value();
            else if (key == "closeHidesBelow")
                Flag(a, rule.closeHidesBelow, where);
            else
                Log::Warning(where, ": no rule \"", key, "\"; ignored");
        }
        // Checked after the attributes, so bad attributes of an unnamed screen are logged too. For
        // a name listed twice the later rule replaces the earlier one whole; the two are not
        // merged.
        if (name.empty())
            Log::Warning(sourceName, ": a screen without a name; ignored");
        else
            rules.m_rules[name] = std::move(rule);
    }
    return rules;
}

const ScreenRule& ScreenRules::For(const std::string& screenName) const
{
    // Static because the reference returned for an unlisted screen has to outlive the call; one to
    // a listed screen lasts only as long as its entry in this table.
    static const ScreenRule ordinary;
    auto it = m_rules.find(screenName);
    return it == m_rules.end() ? ordinary : it->second;
}

std::string ScreenRules::WithRole(const std::string& role) const
{
    // The map is sorted by name, so if two screens share a role, the one whose name sorts first is
    // returned. An empty role matches the first screen that has none.
    for (const auto& [name, rule] : m_rules)
        if (rule.role == role)
            return name;
    return {};
}

} // namespace tessivo
