#pragma once

#include "platform/text/Script.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace tessivo {

// Fonts by script, size and weight, found through fontconfig from family names
// (data/fonts/fonts.json may override them) and opened once each.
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
    TTF_Font* Get(Script script, int size, bool bold);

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
    std::map<std::tuple<Script, int, bool>, TTF_Font*> m_fonts;
    bool m_ttfStarted = false;
    std::thread m_warmup; // fontconfig's first load, joined before fontconfig is asked anything
};

} // namespace tessivo
