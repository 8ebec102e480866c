/*
 * Reads block templates and palettes from text, one keyword line at a time, into a library that is
 * handed over whole or not at all. A rejected line fails the whole parse, so a caller never gets a
 * half-filled library. A state line belongs to the latest template above it, whereas a palette may
 * stand anywhere. Loading from a path feeds the file's text to the same parser.
 */
#include "gameplay/rules/BlockLibrary.h"
#include "BuildPaths.h"

#include "gameplay/rules/DataText.h"

namespace tessivo {

using DataText::Fail;

std::optional<BlockLibrary> BlockLibrary::Parse(std::string_view text, std::string* error)
{
    BlockLibrary lib;
    const bool read = DataText::EachLine(text, [&](int lineNo, const std::string& keyword, std::istringstream& words) {
        if (keyword == "template") {
            BlockTemplate t;
            if (!(words >> t.name))
                return Fail(error, lineNo, "template without a name");
            lib.m_templates.push_back(std::move(t));
        } else if (keyword == "state") {
            if (lib.m_templates.empty())
                return Fail(error, lineNo, "state before any template");
            BlocksRotateStates state;
            std::string cell;
            while (words >> cell) {
                PieceAlignment p;
                char comma = 0;
                std::istringstream c(cell);
                // Signed offsets are fine: "-1,2" gives x = -1 and y = 2. The separator is read as
                // a character and checked afterwards, so "1;2" is rejected.
                if (!(c >> p.x >> comma >> p.y) || comma != ',')
                    return Fail(error, lineNo, "bad cell '" + cell + "'");
                state.piceseDetails.push_back(p);
            }
            // The position in this list is the turn number, so the order of the state lines in the
            // data matters.
            lib.m_templates.back().rotationDetails.push_back(std::move(state));
        } else if (keyword == "palette") {
            ColorCombination palette;
            std::string id;
            while (words >> id) {
                // Ordinary colours only: 9 would deal gift cells and others no colour at all.
                if (id.size() != 1 || id[0] < '0' || id[0] > '8')
                    return Fail(error, lineNo, "bad colour id '" + id + "'");
                palette.blocksIndex.push_back(id[0] - '0');
            }
            if (palette.blocksIndex.empty())
                return Fail(error, lineNo, "palette without colours");
            lib.m_palettes.push_back(std::move(palette));
        } else {
            return Fail(error, lineNo, "unknown keyword '" + keyword + "'");
        }
        return true;
    });
    if (!read)
        return std::nullopt;
    return lib;
}

std::optional<BlockLibrary> BlockLibrary::Load(const std::string& path, std::string* error)
{
    auto text = DataText::Load(path, error);
    if (!text)
        return std::nullopt;
    return Parse(*text, error);
}

std::string BlockLibrary::DefaultPath(bool hexa)
{
#ifdef TESSIVO_DATA_SOURCE_DIR
    const std::string dir = TESSIVO_DATA_SOURCE_DIR;
#else
    const std::string dir = "data";
#endif
    return dir + (hexa ? "/blocks/hexa_blocks.txt" : "/blocks/square_blocks.txt");
}

int BlockLibrary::IndexOf(std::string_view name) const
{
    // Linear search; with duplicate names the earliest template wins, and an unknown name gives
    // -1.
    for (int i = 0; i < static_cast<int>(m_templates.size()); ++i)
        if (m_templates[i].name == name)
            return i;
    return -1;
}

} // namespace tessivo
