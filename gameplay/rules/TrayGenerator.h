#pragma once

#include "core/Random.h"
#include "gameplay/rules/BlockLibrary.h"
#include "gameplay/rules/RuleSettings.h"
#include "gameplay/rules/ShapeTable.h"
#include "gameplay/rules/TrayBlock.h"

#include <array>
#include <deque>

namespace tessivo {

// What the deal needs to know about the running game and the player.
struct TrayContext {
    int totalScore = 0;
    int giftBlockHelp = 0;             // stored "GiftBlockHelp": 0 until the gift help has been scheduled
    std::deque<int>* queuedTemplates = nullptr; // dealt before random picks (tutorials, gift help)
};

struct TrayDeal {
    std::array<TrayBlock, 3> blocks;
    bool giftHelpStarted = false; // this deal scheduled the gift help
};

// Fills the three tray slots: template, gift cell and colours of each block.
class TrayGenerator {
public:
    static TrayDeal Generate(const ShapeTable& shapes, const BoardState& board, const ColorCombination& palette,
                             const RuleSettings& settings, TrayContext& context, Random& random);

    // Colours in play at a score, before the palette's cap.
    static int ColoursInPlay(int totalScore);
    // Colours the cells of one block in place; the gift cell keeps its gift.
    static void ColourBlock(TrayBlock& block, int totalScore, const ColorCombination& palette, Random& random);
    // The palette of a new game: 0 on the first game of a run, else from a fixed table.
    static int PickPalette(bool firstGameOfRun, int paletteCount, Random& random);
};

} // namespace tessivo
