/*
 * Turns a script, size and weight into an open SDL_ttf font. Family names come from built-in
 * defaults, then the JSON config, then the current language's own choices. SetLanguage merges them
 * into m_families, fontconfig turns a family into a file and face index, and Get opens that file
 * at the asked size. Both lookups are cached, failures included, and UseFamily drops what was
 * cached for a family that changes. The constructor loads fontconfig on a background thread, which
 * is joined before the first lookup or at destruction.
 */
#include "platform/text/FontLibrary.h"

#include "core/Files.h"
#include "core/Log.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cctype>
#include <fontconfig/fontconfig.h>
#include <nlohmann/json.hpp>

namespace tessivo {

namespace {
int g_libraries = 0; // live FontLibrary objects; the last one releases fontconfig's data
}

FontLibrary::FontLibrary()
{
    ++g_libraries;
    if (!TTF_WasInit() && TTF_Init() != 0)
        Log::Error("text: cannot start the font renderer: ", TTF_GetError());
    else
        m_ttfStarted = true;
    const struct {
        Script script;
        const char* regular;
        const char* bold;
    } defaults[] = {
        { Script::Latin, "Noto Sans", "Noto Sans:bold" },
        { Script::Arabic, "Noto Sans Arabic", "Noto Sans Arabic:bold" },
        { Script::Devanagari, "Noto Sans Devanagari", "Noto Sans Devanagari:bold" },
        { Script::Thai, "Noto Sans Thai", "Noto Sans Thai:bold" },
        { Script::Cjk, "Noto Sans CJK SC", "Noto Sans CJK SC:bold" },
    };
    for (const auto& d : defaults) {
        m_base[{ d.script, false }] = d.regular;
        m_base[{ d.script, true }] = d.bold;
    }
    // The codes must be upper case here, because SetLanguage upper-cases what it is given before
    // the lookup: "ZHtr" finds "ZHTR".
    for (const auto& [code, family] : { std::pair { "JA", "Noto Sans CJK JP" }, { "KO", "Noto Sans CJK KR" }, { "ZHTR", "Noto Sans CJK TC" } }) {
        m_byLanguage[code][{ Script::Cjk, false }] = family;
        m_byLanguage[code][{ Script::Cjk, true }] = std::string(family) + ":bold";
    }
    m_families = m_base;
    // Fontconfig reads its configuration and font lists on first use, which is most
    // of what finding the first font costs: done meanwhile, while the game starts.
    m_warmup = std::thread([] { FcInit(); });
}

namespace {
std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

// Forgets all that came from the old family: its resolved file and its fonts at every size,
// failures too, so the next Get looks again. A pointer from Get therefore does not outlive a
// change of its family.
void FontLibrary::UseFamily(Script script, bool bold, const std::string& family)
{
    auto& current = m_families[{ script, bold }];
    if (current == family)
        return;
    current = family;
    m_faces.erase({ script, bold });
    for (auto it = m_fonts.begin(); it != m_fonts.end();) {
        if (std::get<0>(it->first) == script && std::get<2>(it->first) == bold) {
            Close(it->second);
            it = m_fonts.erase(it);
        } else {
            ++it;
        }
    }
}

bool FontLibrary::SetLanguage(const std::string& code)
{
    m_language = Upper(code);
    const Families before = m_families;
    const auto language = m_byLanguage.find(m_language);
    const Families* own = language == m_byLanguage.end() ? nullptr : &language->second;
    for (const auto& [key, family] : m_base) {
        // A language need only name what differs: with the built-in table, "KO" replaces the two
        // CJK entries and takes the other eight from m_base.
        const auto it = own ? own->find(key) : Families::const_iterator {};
        UseFamily(key.first, key.second, own && it != own->end() ? it->second : family);
    }
    if (before == m_families)
        return false;
    ++m_changes;
    return true;
}

FontLibrary::~FontLibrary()
{
    // Destroying a std::thread that is still joinable ends the program, and FcFini must not run
    // while FcInit is at work.
    if (m_warmup.joinable())
        m_warmup.join();
    for (auto& [key, open] : m_fonts)
        Close(open);
    if (m_ttfStarted)
        TTF_Quit(); // counted: only the last user really stops it
    // fontconfig loads its configuration on first use and keeps it until told to let go.
    if (--g_libraries == 0)
        FcFini();
}

void FontLibrary::LoadConfig(const std::string& path)
{
    auto text = Files::Read(path);
    if (!text) {
        Log::Warning("text: no font config at ", path, ", using the built-in families");
        return;
    }
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        Log::Warning("text: font config ", path, " is not a JSON object, using the built-in families");
        return;
    }
    // {"Latin": {"regular": .., "bold": ..}, ..., "languages": {"JA": {"CJK": {...}}}}
    auto readFamilies = [](const nlohmann::json& scripts, Families& into) {
        for (Script s : { Script::Latin, Script::Arabic, Script::Devanagari, Script::Thai, Script::Cjk }) {
            auto entry = scripts.find(ScriptName(s));
            if (entry == scripts.end() || !entry->is_object())
                continue;
            for (bool bold : { false, true })
                if (auto family = entry->find(bold ? "bold" : "regular"); family != entry->end() && family->is_string())
                    into[{ s, bold }] = family->get<std::string>();
        }
    };
    readFamilies(json, m_base);
    if (auto languages = json.find("languages"); languages != json.end() && languages->is_object())
        for (auto& [code, scripts] : languages->items())
            if (scripts.is_object())
                readFamilies(scripts, m_byLanguage[Upper(code)]);
    // Run again with the same language to bring the new names into m_families and drop the fonts
    // of replaced ones; until then the config changes nothing in use.
    SetLanguage(m_language);
}

const std::string& FontLibrary::Family(Script script, bool bold) const { return m_families.at({ script, bold }); }

FontLibrary::Face& FontLibrary::Resolve(Script script, bool bold)
{
    if (m_warmup.joinable())
        m_warmup.join();
    Face& face = m_faces[{ script, bold }];
    if (face.looked)
        return face;
    // Set before the search so that a failed one is not repeated; the face then keeps its empty
    // file until UseFamily erases it.
    face.looked = true;
    const std::string& family = Family(script, bold);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern)
        return face;
    // Both substitutions must come before FcFontMatch: one applies the configuration's rules, the
    // other fills in what the pattern leaves open. The match is the nearest installed font, not
    // necessarily the named family.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        FcChar8* file = nullptr;
        int index = 0;
        // The string belongs to match, so it is copied into the face before FcPatternDestroy frees
        // it.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            face.file = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
            face.index = index;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    if (face.file.empty())
        Log::Error("text: no font for ", family);
    return face;
}

std::string FontLibrary::FileFor(Script script, bool bold) { return Resolve(script, bold).file; }

TTF_Font* FontLibrary::Get(Script script, int size, bool bold)
{
    if (!m_ttfStarted)
        return nullptr;
    // Clamped before the key is made, so sizes 0 and 1 share one entry, as do 600 and 512.
    size = std::clamp(size, 1, 512);
    const auto key = std::make_tuple(script, size, bold);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        if (it->second.font)
            it->second.lastUsed = ++m_uses;
        return it->second.font;
    }
    TTF_Font* font = nullptr;
    const Face& face = Resolve(script, bold);
    if (!face.file.empty()) {
        font = TTF_OpenFontIndex(face.file.c_str(), size, face.index);
        if (!font)
            Log::Error("text: cannot open ", face.file, ": ", TTF_GetError());
    }
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        // These settings stick to the font object, which is why the key holds the script: two
        // scripts served by one file still get a font each.
        TTF_SetFontDirection(font, IsRightToLeft(script) ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font, ScriptTag(script));
        ++m_open;
        ++m_opened;
    }
    m_fonts[key] = { font, font ? ++m_uses : 0 }; // a failure is remembered too, so it is logged once
    return font;
}

void FontLibrary::Close(Open& open)
{
    if (!open.font)
        return;
    TTF_CloseFont(open.font);
    open.font = nullptr;
    --m_open;
}

void FontLibrary::Trim()
{
    // m_open counts only entries with a font, so above the limit the scan is sure to find one.
    // With a limit of 16 and 18 open, the two with the smallest lastUsed go; remembered failures
    // are passed over and stay.
    while (m_open > m_openLimit) {
        auto oldest = m_fonts.end();
        for (auto it = m_fonts.begin(); it != m_fonts.end(); ++it)
            if (it->second.font && (oldest == m_fonts.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        Close(oldest->second);
        m_fonts.erase(oldest); // reopened on its next use
    }
}

} // namespace tessivo
