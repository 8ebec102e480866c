/*
 * Checks a list of block templates against a board and returns a message for each broken rule, so
 * an empty result means that none was broken. Check first tests the list as a whole, then goes
 * through each template state by state. The helpers lay a shape on the board's own cells to test
 * touch and fit, and turn a state with the board's Turn to compare it with the next. Checking goes
 * on after a problem, so later tests have to cope with shapes already reported.
 */
#include "gameplay/rules/TemplateValidator.h"

#include <algorithm>
#include <set>

namespace tessivo {

namespace {

// The list must not be empty, since seen[0] is written; Check tests that before the call. index
// holds the board cell of each shape cell in the same order, and a flood fill from the first one
// must reach them all.
bool Connected(const std::vector<PieceAlignment>& cells, const BoardGeometry& g)
{
    // Connectivity through the board's own neighbour rule, at the first anchor that holds the shape.
    std::vector<int> index;
    for (int a = 0; a < g.CellCount() && index.size() != cells.size(); ++a) {
        // Drops the partial list of an anchor that failed. If the last anchor fails too, its short
        // list is what the size test after the loop recognises.
        index.clear();
        for (const PieceAlignment& p : cells) {
            const int i = g.IndexAt(g.Cell(a).rowId + p.x, g.Cell(a).colId + p.y);
            if (i < 0)
                break;
            index.push_back(i);
        }
    }
    if (index.size() != cells.size())
        return false;
    std::vector<bool> seen(index.size(), false);
    std::vector<int> stack {0};
    seen[0] = true;
    while (!stack.empty()) {
        const int at = index[stack.back()];
        stack.pop_back();
        for (int n : g.Neighbours(at))
            for (std::size_t k = 0; k < index.size(); ++k)
                if (!seen[k] && index[k] == n) {
                    seen[k] = true;
                    stack.push_back(static_cast<int>(k));
                }
    }
    return std::all_of(seen.begin(), seen.end(), [](bool s) { return s; });
}

// b is a turned by one step, cell for cell, up to a shift.
bool IsOneTurnOf(const std::vector<PieceAlignment>& a, const std::vector<PieceAlignment>& b, const BoardGeometry& g)
{
    if (a.size() != b.size() || a.empty())
        return false;
    int dx = 0, dy = 0;
    for (std::size_t k = 0; k < a.size(); ++k) {
        int x = a[k].x, y = a[k].y;
        g.Turn(x, y);
        // The first cell sets the shift and the others must share it: turned cells (0,0),(1,0)
        // match (2,1),(3,1) with the shift (2,1), but not the same two cells in swapped order.
        if (k == 0) {
            dx = b[k].x - x;
            dy = b[k].y - y;
        } else if (b[k].x - x != dx || b[k].y - y != dy) {
            return false;
        }
    }
    return true;
}

bool FitsOnEmptyBoard(const std::vector<PieceAlignment>& cells, const BoardGeometry& g)
{
    for (int a = 0; a < g.CellCount(); ++a) {
        bool inside = true;
        for (const PieceAlignment& p : cells)
            inside = inside && g.IndexAt(g.Cell(a).rowId + p.x, g.Cell(a).colId + p.y) >= 0;
        if (inside)
            return true;
    }
    return false;
}

// b is a turned by one step as a set of cells, up to a shift: the turn from the
// last state back to the first may swap the cells of a symmetric shape.
bool IsOneTurnAsShape(const std::vector<PieceAlignment>& a, const std::vector<PieceAlignment>& b, const BoardGeometry& g)
{
    // Moving the smallest x and y to 0 and sorting removes both shift and order. Turned cells
    // (0,0),(0,-1) and target (0,0),(0,1) both become (0,0),(0,1), though cell by cell their y
    // shifts are 0 and 2.
    auto normalised = [](std::vector<std::pair<int, int>> cells) {
        int mx = cells[0].first, my = cells[0].second;
        for (auto [x, y] : cells) {
            mx = std::min(mx, x);
            my = std::min(my, y);
        }
        for (auto& [x, y] : cells) {
            x -= mx;
            y -= my;
        }
        std::sort(cells.begin(), cells.end());
        return cells;
    };
    if (a.size() != b.size() || a.empty())
        return false;
    std::vector<std::pair<int, int>> turned, target;
    for (std::size_t k = 0; k < a.size(); ++k) {
        int x = a[k].x, y = a[k].y;
        g.Turn(x, y);
        turned.emplace_back(x, y);
        target.emplace_back(b[k].x, b[k].y);
    }
    return normalised(turned) == normalised(target);
}

} // namespace

std::vector<std::string> TemplateValidator::Check(const std::vector<BlockTemplate>& templates, const BoardGeometry& g)
{
    std::vector<std::string> problems;
    const bool square = g.Kind() == BoardKind::Square;
    const std::string prefix = square ? "SquareGroup_" : "GridGroup_";

    // The drop reads the slot number back from the first three names.
    for (int i = 0; i < 3; ++i)
        if (i >= static_cast<int>(templates.size()) || templates[i].name != prefix + std::to_string(i + 1))
            problems.push_back("template " + std::to_string(i) + " must be named " + prefix + std::to_string(i + 1));

    const int needed = square ? 19 : 5; // the tutorial deals square templates up to 18
    if (static_cast<int>(templates.size()) < needed)
        problems.push_back("at least " + std::to_string(needed) + " templates are dealt by number");

    const int gift = GiftTemplateIndex(g.Kind());
    // A list that is too short is reported above but still gets here, so the index is tested
    // before it is used.
    if (gift < static_cast<int>(templates.size()) && templates[gift].CellCount() < 2)
        problems.push_back("the gift-help template needs at least 2 cells");

    std::set<std::string> names;
    for (std::size_t t = 0; t < templates.size(); ++t) {
        const BlockTemplate& tpl = templates[t];
        const std::string who = "template " + std::to_string(t) + " (" + tpl.name + ")";
        if (!names.insert(tpl.name).second)
            problems.push_back(who + ": duplicate name");
        if (tpl.rotationDetails.empty()) {
            problems.push_back(who + ": no states");
            continue;
        }
        if (tpl.TurnCount() > g.TurnSteps())
            problems.push_back(who + ": more states than turn steps");
        for (int s = 0; s < tpl.TurnCount(); ++s) {
            const auto& cells = tpl.rotationDetails[s].piceseDetails;
            const std::string where = who + " state " + std::to_string(s);
            // ShapeTable cuts a shape off at kMaxBlockCells, so a longer one would be compiled
            // without its last cells.
            if (cells.empty() || static_cast<int>(cells.size()) > kMaxBlockCells)
                problems.push_back(where + ": needs 1 to 6 cells");
            if (static_cast<int>(cells.size()) != tpl.CellCount())
                problems.push_back(where + ": cell count differs from state 0");
            // ShapeTable tries only board cells as anchors, so a shape without (0,0) would lose
            // placements whose cells are all on the board but whose anchor is not.
            if (std::find(cells.begin(), cells.end(), PieceAlignment {0, 0}) == cells.end())
                problems.push_back(where + ": does not hold its anchor cell (0,0)");
            std::set<std::pair<int, int>> distinct;
            for (const PieceAlignment& p : cells)
                distinct.insert({p.x, p.y});
            if (distinct.size() != cells.size())
                problems.push_back(where + ": repeats a cell");
            if (!cells.empty() && !Connected(cells, g))
                problems.push_back(where + ": cells do not touch");
            if (!FitsOnEmptyBoard(cells, g))
                problems.push_back(where + ": fits nowhere on an empty board");
            // With four states, 0 to 2 are compared cell for cell with their successor, and state
            // 3 is compared with state 0 as a shape. A template with a single state skips the
            // test.
            const bool wraps = s + 1 == tpl.TurnCount();
            const auto& next = tpl.rotationDetails[wraps ? 0 : s + 1].piceseDetails;
            if (tpl.TurnCount() > 1 && !(wraps ? IsOneTurnAsShape(cells, next, g) : IsOneTurnOf(cells, next, g)))
                problems.push_back(where + ": the next state is not one turn of it");
        }
    }
    return problems;
}

} // namespace tessivo
