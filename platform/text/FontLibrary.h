#pragma once

#include "platform/text/Script.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace tessivo {

// Fonts by script, size and weight, found through fontconfig from family names
// (data/fonts/fonts.json may override them). Each open font keeps its own shaping
// tables and glyph caches (about a quarter of a MiB), and a session asks for scores
// of sizes, so only the most recently used few stay open; Trim closes the rest.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Reads {"Latin": {"regular": "Noto Sans", "bold": "Noto Sans:bold"}, ...}; a
    // missing or broken file keeps the built-in families.
    void LoadConfig(const std::string& path);

    // The language the texts are in ("JA", "ZHtr"): a language may draw a script
    // with families of its own, as Japanese, Korean and traditional Chinese do
    // the ideographs. True when a family changed (pictures made before are stale).
    bool SetLanguage(const std::string& code);
    // Counts the times a family changed, so whoever keeps measurements knows they are stale.
    std::uint64_t Changes() const { return m_changes; }

    // The font for a script, shaped for it (direction and script set); null when
    // no font could be found or opened, which is logged once.
    // The font stays open at least until the next Trim.
    TTF_Font* Get(Script script, int size, bool bold);

    // Closes the least recently used fonts beyond the limit. Call it only where no font from Get is held.
    void Trim();
    void SetOpenLimit(std::size_t fonts) { m_openLimit = std::max<std::size_t>(fonts, 1); }
    std::size_t OpenCount() const { return m_open; }
    std::uint64_t Opened() const { return m_opened; } // fonts opened so far, reopenings included

    // The file fontconfig chose for a script (tests check the pick).
    std::string FileFor(Script script, bool bold);
    const std::string& Family(Script script, bool bold) const;

private:
    struct Face {
        std::string file;
        int index = 0;
        bool looked = false;
    };
    Face& Resolve(Script script, bool bold);
    void UseFamily(Script script, bool bold, const std::string& family);

    using Families = std::map<std::pair<Script, bool>, std::string>;
    Families m_base;                                // every language's, unless its own say otherwise
    std::map<std::string, Families> m_byLanguage;   // upper-cased code -> its own families
    std::string m_language;
    std::uint64_t m_changes = 0;
    Families m_families;                            // in use
    std::map<std::pair<Script, bool>, Face> m_faces;
    struct Open {
        TTF_Font* font = nullptr; // null: it could not be opened, remembered so that it is logged once
        std::uint64_t lastUsed = 0;
    };
    void Close(Open& open);
    std::map<std::tuple<Script, int, bool>, Open> m_fonts;
    std::size_t m_open = 0;
    std::size_t m_openLimit = 16;
    std::uint64_t m_opened = 0;
    std::uint64_t m_uses = 0;
    bool m_ttfStarted = false;
    std::thread m_warmup; // fontconfig's first load, joined before fontconfig is asked anything
};

} // namespace tessivo
