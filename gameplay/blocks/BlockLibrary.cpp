/*
 * Reads block shapes and colour palettes from a plain text format, one keyword to a line. Load
 * reads a whole file and passes it to Parse, which fills a library line by line: a template line
 * starts a shape, the state lines after it add its rotations, and a palette line stands by itself.
 * The first bad line ends the parse with no library and, if the caller gave a string, a message
 * with the line number.
 */
#include "gameplay/blocks/BlockLibrary.h"

#include <fstream>
#include <sstream>

namespace tessivo {

namespace {
// The message is optional, so a null error is allowed.
bool Fail(std::string* error, int line, const std::string& what)
{
    if (error)
        *error = "line " + std::to_string(line) + ": " + what;
    return false;
}
} // namespace

std::optional<BlockLibrary> BlockLibrary::Parse(std::string_view text, std::string* error)
{
    BlockLibrary lib;
    std::istringstream in {std::string(text)};
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Cuts from the first # on, wherever it stands, so a name cannot contain one. Lines left
        // blank are skipped but still counted, which keeps line numbers true to the file.
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword))
            continue;
        if (keyword == "template") {
            BlockTemplate t;
            if (!(words >> t.name)) {
                Fail(error, lineNo, "template without a name");
                return std::nullopt;
            }
            lib.m_templates.push_back(std::move(t));
        } else if (keyword == "state") {
            // A state belongs to the template most recently started, so there has to be one.
            if (lib.m_templates.empty()) {
                Fail(error, lineNo, "state before any template");
                return std::nullopt;
            }
            BlocksRotateStates state;
            std::string cell;
            while (words >> cell) {
                PieceAlignment p;
                char comma = 0;
                std::istringstream c(cell);
                // Cells are split at spaces first, so "1,2" is read as x 1 and y 2, while "1, 2"
                // fails at "1,".
                if (!(c >> p.x >> comma >> p.y) || comma != ',') {
                    Fail(error, lineNo, "bad cell '" + cell + "'");
                    return std::nullopt;
                }
                state.piceseDetails.push_back(p);
            }
            lib.m_templates.back().rotationDetails.push_back(std::move(state));
        } else if (keyword == "palette") {
            ColorCombination palette;
            std::string id;
            while (words >> id) {
                // Ordinary colours only: 9 would deal gift cells and others no colour at all.
                if (id.size() != 1 || id[0] < '0' || id[0] > '8') {
                    Fail(error, lineNo, "bad colour id '" + id + "'");
                    return std::nullopt;
                }
                palette.blocksIndex.push_back(id[0] - '0');
            }
            if (palette.blocksIndex.empty()) {
                Fail(error, lineNo, "palette without colours");
                return std::nullopt;
            }
            lib.m_palettes.push_back(std::move(palette));
        } else {
            Fail(error, lineNo, "unknown keyword '" + keyword + "'");
            return std::nullopt;
        }
    }
    // Text without any keywords gives an empty library and not an error.
    return lib;
}

std::optional<BlockLibrary> BlockLibrary::Load(const std::string& path, std::string* error)
{
    std::ifstream file(path);
    if (!file) {
        if (error)
            *error = "cannot open " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), error);
}

// A build that defines the source data directory reads from there. Otherwise the path is relative
// to the working directory.
std::string BlockLibrary::DefaultPath(bool hexa)
{
#ifdef TESSIVO_DATA_SOURCE_DIR
    const std::string dir = TESSIVO_DATA_SOURCE_DIR;
#else
    const std::string dir = "data";
#endif
    return dir + (hexa ? "/blocks/hexa_blocks.txt" : "/blocks/square_blocks.txt");
}

// Parse accepts repeated names, and here the first one wins. Returns -1 if there is none, so check
// before using the result as an index.
int BlockLibrary::IndexOf(std::string_view name) const
{
    for (int i = 0; i < static_cast<int>(m_templates.size()); ++i)
        if (m_templates[i].name == name)
            return i;
    return -1;
}

} // namespace tessivo
