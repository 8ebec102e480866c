/*
 * Reads the square tutorial from a text of board, tray and step lines, and decides which step
 * follows a placement or a skip. Parse fills three maps, then checks that steps 1 to 6 exist and
 * that each names a board which also has a tray under that name; a failure gives no book. Default
 * loads the book on its first call and keeps it. The step functions hold no state: Entry picks the
 * opening step, and the other two return the next step, resume point and delay as values.
 */
#include "gameplay/rules/SquareTutorial.h"
#include "BuildPaths.h"

#include "core/Log.h"
#include "gameplay/rules/DataText.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace tessivo {

namespace {
bool ValidCell(int id) { return id >= 1 && id <= 64; }

// "1,2,3" or "-" (none).
std::optional<std::vector<int>> CellList(const std::string& word)
{
    std::vector<int> cells;
    if (word == "-")
        return cells;
    std::istringstream in(word);
    for (std::string part; std::getline(in, part, ',');) {
        int v = 0;
        // The number must use up the whole part: "3x" stops at the x, and the empty part in "1,,2"
        // yields no number, so either one rejects the list.
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        if (ec != std::errc() || end != part.data() + part.size())
            return std::nullopt;
        cells.push_back(v);
    }
    return cells;
}

bool AllCells(const std::vector<int>& cells)
{
    return std::all_of(cells.begin(), cells.end(), ValidCell);
}
} // namespace

std::optional<TutorialBook> TutorialBook::Parse(std::string_view text, std::string* error)
{
    using DataText::Fail;
    TutorialBook book;
    int last = 0;
    const bool read = DataText::EachLine(text, [&](int lineNo, const std::string& keyword, std::istringstream& words) {
        // Kept for the step checks after the loop, which have no line of their own to report.
        last = lineNo;
        if (keyword == "board") {
            std::string name;
            if (!(words >> name))
                return Fail(error, lineNo, "a board without a name");
            std::vector<PreparedCell> cells;
            for (std::string cell; words >> cell;) {
                PreparedCell c;
                char colon = 0;
                std::istringstream w(cell);
                if (!(w >> c.pieceId >> colon >> c.colour) || colon != ':' || !ValidCell(c.pieceId) || c.colour < 0 || c.colour > 8)
                    return Fail(error, lineNo, "bad cell '" + cell + "'");
                if (std::any_of(cells.begin(), cells.end(), [&](const PreparedCell& o) { return o.pieceId == c.pieceId; }))
                    return Fail(error, lineNo, "cell " + std::to_string(c.pieceId) + " twice");
                cells.push_back(c);
            }
            // A later line with the same name replaces the earlier board; trays and steps behave
            // alike.
            book.m_boards[name] = std::move(cells);
        } else if (keyword == "tray") {
            std::string name;
            if (!(words >> name))
                return Fail(error, lineNo, "a tray without a board");
            PreparedTray tray;
            int slot = 0;
            for (std::string block; words >> block; ++slot) {
                // Tested before the write, so a fourth block fails instead of indexing past the
                // three-element arrays.
                if (slot == 3)
                    return Fail(error, lineNo, "more than three blocks");
                // "5:1,2" is template 5 with colours 1 and 2. A bare "5" has no colon, so substr
                // takes the whole word and the slot's colour list stays empty.
                const auto colon = block.find(':');
                const auto tpl = CellList(block.substr(0, colon));
                if (!tpl || tpl->size() != 1 || tpl->front() < 0)
                    return Fail(error, lineNo, "bad template in '" + block + "'");
                tray.templates[slot] = tpl->front();
                if (colon != std::string::npos) {
                    const auto colours = CellList(block.substr(colon + 1));
                    if (!colours || colours->empty()
                        || std::any_of(colours->begin(), colours->end(), [](int c) { return c < 0 || c > 8; }))
                        return Fail(error, lineNo, "bad colours in '" + block + "'");
                    tray.colours[slot] = *colours;
                }
            }
            if (slot != 3)
                return Fail(error, lineNo, "a tray needs three blocks");
            book.m_trays[name] = tray;
        } else if (keyword == "step") {
            TutorialStep s;
            std::string marked, accepts, demo;
            if (!(words >> s.step >> s.board >> s.slot >> marked >> accepts >> demo >> s.text))
                return Fail(error, lineNo, "a step needs its number, board, slot, marked and accepting cells, demo and text");
            const auto m = CellList(marked);
            const auto a = CellList(accepts);
            if (!m || !a || !AllCells(*m) || !AllCells(*a))
                return Fail(error, lineNo, "bad cell list");
            if (s.slot < 0 || s.slot > 2)
                return Fail(error, lineNo, "slot " + std::to_string(s.slot));
            s.marked = *m;
            s.accepts = *a;
            if (demo == "turn") {
                s.demo = TutorialStep::Demo::TurnButton;
            } else if (demo == "spare") {
                s.demo = TutorialStep::Demo::SpareSlot;
            } else {
                // Another word must be a single cell from 1 to 64. The demo kind keeps its
                // default, Cell; the two named demos leave demoCell at 0 instead.
                const auto cell = CellList(demo);
                if (!cell || cell->size() != 1 || !ValidCell(cell->front()))
                    return Fail(error, lineNo, "bad demo '" + demo + "'");
                s.demoCell = cell->front();
            }
            book.m_steps[s.step] = std::move(s);
        } else {
            return Fail(error, lineNo, "unknown '" + keyword + "'");
        }
        return true;
    });
    if (!read)
        return std::nullopt;
    // Runs once the whole text is read, so the lines can stand in any order. Steps outside 1 to 6
    // are stored without this check.
    for (int step = 1; step <= 6; ++step) {
        const TutorialStep* s = book.Step(step);
        if (!s) {
            Fail(error, last, "step " + std::to_string(step) + " is missing");
            return std::nullopt;
        }
        if (!book.Board(s->board) || !book.Tray(s->board)) {
            Fail(error, last, "step " + std::to_string(step) + " has no board or tray '" + s->board + "'");
            return std::nullopt;
        }
    }
    return book;
}

std::optional<TutorialBook> TutorialBook::Load(const std::string& path, std::string* error)
{
    auto text = DataText::Load(path, error);
    if (!text)
        return std::nullopt;
    return Parse(*text, error);
}

std::string TutorialBook::DefaultPath()
{
#ifdef TESSIVO_DATA_SOURCE_DIR
    const std::string dir = TESSIVO_DATA_SOURCE_DIR;
#else
    const std::string dir = "data";
#endif
    return dir + "/tutorial/square_tutorial.txt";
}

const TutorialBook& TutorialBook::Default()
{
    // The initialiser runs once, so a failed load is not retried: later calls get the same empty
    // book.
    static const TutorialBook book = [] {
        std::string error;
        if (auto loaded = Load(DefaultPath(), &error))
            return std::move(*loaded);
        // Without its data the tutorial is left out: the player starts with a free game.
        Log::Error("tutorial: ", error, "; the first games start without it");
        return TutorialBook {};
    }();
    return book;
}

const std::vector<PreparedCell>* TutorialBook::Board(const std::string& name) const
{
    const auto it = m_boards.find(name);
    return it == m_boards.end() ? nullptr : &it->second;
}

const PreparedTray* TutorialBook::Tray(const std::string& name) const
{
    const auto it = m_trays.find(name);
    return it == m_trays.end() ? nullptr : &it->second;
}

const TutorialStep* TutorialBook::Step(int step) const
{
    const auto it = m_steps.find(step);
    return it == m_steps.end() ? nullptr : &it->second;
}

const std::vector<PreparedCell>& TutorialBook::FreeBoard() const
{
    // Parse does not insist on a board named "free". When it is absent, the caller gets this
    // static empty list, a reference that stays valid after the return.
    static const std::vector<PreparedCell> none;
    const auto* free = Board("free");
    return free ? *free : none;
}

int SquareTutorial::Entry(int current, int storedResume)
{
    // The further of the two counts: step 2 in this run with a stored 4 gives 4, and step 5 falls
    // back to 4. With 0 and -1 the result is 1.
    const int step = std::max(current, storedResume);
    // A step resumes at the start of its board: step 1 (the first board), 4 (the second) or 6.
    if (step >= 6)
        return 6;
    if (step >= 4)
        return 4;
    return 1;
}

TutorialMove SquareTutorial::AfterPlacement(int step)
{
    switch (step) {
    case 1:
    case 2:
        // The next step follows without a delay. A stored 0 by itself leads Entry back to step 1.
        return { step + 1, 0, 0, false };
    case 3:
        return { 4, 4, 2.65, false };
    // A placement at step 4 counts like one at step 5 and goes straight to 6, although a turn of
    // the block is what leads from 4 to 5.
    case 4:
    case 5:
        return { 6, 6, 2.5, false };
    case 6:
        return { kEnded, -1, 0, true };
    default:
        // The gift tutorial's placements (steps 7 to 9) are its own; anything else is play.
        return { step, -1, 0, false };
    }
}

// A skip jumps to the start of the next board, not to the next step: from 2 it leads to 4, where a
// placement would lead to 3. Skipping step 6 completes the square tutorial, while step 8 ends with
// complete left false because it belongs to the gift tutorial.
TutorialMove SquareTutorial::AfterSkip(int step)
{
    switch (step) {
    case 1:
    case 2:
    case 3:
        return { 4, 4, 0.5, false };
    case 4:
    case 5:
        return { 6, 6, 0.5, false };
    case 6:
        return { kEnded, -1, 0, true };
    case 8:
        return { kEnded, -1, 0, false };
    default:
        return { step, -1, 0, false };
    }
}

} // namespace tessivo
