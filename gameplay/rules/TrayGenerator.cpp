#include "gameplay/rules/TrayGenerator.h"

#include "gameplay/rules/TemplateValidator.h"

#include <algorithm>

namespace tessivo {

int TrayGenerator::ColoursInPlay(int score)
{
    if (score < 300)
        return 3;
    if (score < 700)
        return 4;
    if (score < 1000)
        return 5;
    if (score < 1350)
        return 6;
    if (score < 1800)
        return 7;
    if (score < 2500)
        return 8;
    return 9;
}

void TrayGenerator::ColourBlock(TrayBlock& block, int totalScore, const ColorCombination& palette, Random& random)
{
    const int n = std::min<int>(ColoursInPlay(totalScore), static_cast<int>(palette.blocksIndex.size()));
    if (n <= 0)
        return;
    std::array<int, 9> uses {};
    for (int k = 0; k < block.cellCount; ++k) {
        if (block.colours[k] == kGiftColour)
            continue;
        // A colour may come twice per block, and above 300 a block of one or two
        // cells never repeats one. Drawing among the colours still allowed gives the
        // same odds as drawing again until one is allowed, but always ends; when none
        // is allowed (too few colours for the block) any colour is taken.
        std::array<int, 9> allowed {};
        int count = 0;
        for (int i = 0; i < n; ++i) {
            const bool ok = uses[i] == 0 || (uses[i] == 1 && !(totalScore > 300 && block.cellCount <= 2));
            if (ok)
                allowed[count++] = i;
        }
        int i;
        if (count > 0)
            i = allowed[random.Below(static_cast<std::uint32_t>(count))];
        else
            i = static_cast<int>(random.Below(static_cast<std::uint32_t>(n)));
        ++uses[i];
        block.colours[k] = static_cast<std::int8_t>(palette.blocksIndex[i]);
    }
}

int TrayGenerator::PickPalette(bool firstGameOfRun, int paletteCount, Random& random)
{
    static constexpr int kTable[12] = {0, 2, 0, 1, 0, 0, 1, 0, 1, 2, 0, 2};
    if (firstGameOfRun || paletteCount <= 0)
        return 0;
    const int pick = kTable[random.Below(12)];
    return pick < paletteCount ? pick : 0;
}

TrayDeal TrayGenerator::Generate(const ShapeTable& shapes, const BoardState& board, const ColorCombination& palette,
                                 const RuleSettings& settings, TrayContext& context, Random& random)
{
    TrayDeal deal;
    const int templateCount = shapes.TemplateCount();
    if (templateCount == 0)
        return deal;
    const int giftTemplate = TemplateValidator::GiftTemplateIndex(board.Geometry().Kind());
    bool trayHasGift = false;
    for (int slot = 0; slot < 3; ++slot) {
        int index;
        if (context.queuedTemplates && !context.queuedTemplates->empty()) {
            index = context.queuedTemplates->front();
            context.queuedTemplates->pop_front();
            if (index < 0 || index >= templateCount)
                index = 0;
        } else {
            index = static_cast<int>(random.Below(static_cast<std::uint32_t>(templateCount)));
        }
        const BlockTemplate& tpl = shapes.Templates()[index];
        TrayBlock& block = deal.blocks[slot];
        block.templateIndex = index;
        block.rotationState = tpl.StartTurn();
        block.cellCount = tpl.CellCount();
        block.colours.fill(static_cast<std::int8_t>(kEmptyColour));

        const int r = random.RangeInclusive(1, 100);
        const bool overThreshold = context.totalScore > settings.minimumScoreForGiftBlock;
        if (overThreshold && context.giftBlockHelp == 0) {
            // The first gift of the player's life is taught: the next slot gets
            // the gift template when it fits; this block gets no gift either way.
            if (giftTemplate < templateCount && shapes.Fits(board, giftTemplate, 0)) {
                if (context.queuedTemplates)
                    context.queuedTemplates->assign(1, giftTemplate);
                context.giftBlockHelp = 1;
                deal.giftHelpStarted = true;
            }
        } else {
            const bool help = context.giftBlockHelp == 1;
            const int d = help ? 0 : r;
            if (d < settings.giftBlockProbability && !trayHasGift && overThreshold && block.cellCount >= 2) {
                const int k = help ? 0 : static_cast<int>(random.Below(static_cast<std::uint32_t>(block.cellCount)));
                block.colours[k] = static_cast<std::int8_t>(kGiftColour);
                trayHasGift = true;
            }
        }
        ColourBlock(block, context.totalScore, palette, random);
    }
    return deal;
}

} // namespace tessivo
