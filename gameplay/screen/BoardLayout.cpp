/*
 * Works out the board's placement and scales from its kind, its size and the shape of the screen,
 * using plain arithmetic and no engine calls. For fills in a layout; FitScale is separate because
 * it needs the area's real size, known only after the offsets have been applied. DragScale joins
 * the two so that a dragged block matches the board.
 */
#include "gameplay/screen/BoardLayout.h"

#include <algorithm>

namespace tessivo {

namespace {
// Board scale per side length of a square board.
float SideFactor(int n)
{
    if (n > 7)
        return 5.4f;
    if (n == 7)
        return 5.2f;
    if (n == 6)
        return 5.05f;
    return 4.9f;
}

// The frame of a square board smaller than 8 cells a side.
void SmallFrame(int rows, int columns, float& x, float& y)
{
    // Called only when both sides are at most 7. Equal sides are handled first, so the later tests
    // see unequal ones: 7 columns by 5 rows gives 0.98 and 0.84, and the turned board swaps them.
    if (rows == columns) {
        x = y = (rows == 6 || rows == 7) ? 0.975f : 0.92f;
    } else if (columns == 7) {
        x = 0.98f, y = 0.84f;
    } else if (rows == 7) {
        x = 0.84f, y = 0.98f;
    } else if (columns == 6) {
        x = 0.95f, y = 0.79f;
    } else {
        x = 0.79f, y = 0.95f;
    }
}
} // namespace

BoardLayout BoardLayout::For(BoardKind kind, int rows, int columns, const Screen& screen)
{
    BoardLayout l;
    const bool hexa = kind == BoardKind::Hexa;
    if (!screen.landscape) {
        l.isPortraitMode = true;
        l.offsetMax = { -12, hexa ? -120.0f : (screen.extraTall ? -170.0f : -110.0f) };
        l.offsetMin = { 12, screen.adsRemoved ? 400.0f : 435.0f };
    } else {
        l.isPortraitMode = false;
        // The height test guards the division. 1024 by 768 gives 1.33 and counts as squarish; 1280
        // by 720 gives 1.78 and doesn't.
        l.isNexus9_Or_iPadMiniResolution = screen.height > 0 && screen.width / screen.height <= 1.7f;
        l.offsetMax = { l.isNexus9_Or_iPadMiniResolution ? -400.0f : -410.0f, -20 };
        l.offsetMin = { 240, screen.adsRemoved ? 120.0f : 150.0f };
    }

    if (hexa) {
        float s = rows == 11 ? 0.6f : 0.687f;
        if (screen.extraTall)
            s = rows == 11 ? (screen.landscape ? 0.6f : 0.68f) : 0.725f;
        l.currentScale1 = s;
        l.borderScaleX = l.borderScaleY = 0; // the hexagonal board has no frame
    } else {
        const int m = std::max(rows, columns);
        // The larger side factor is shared out over the longer side: 7 by 5 gives 5.2 / 7, about
        // 0.74. An 8 by 8 board has its own value, slightly below 5.4 / 8 = 0.675.
        l.currentScale1 = (rows == 8 && columns == 8) ? 0.665f : std::max(SideFactor(rows), SideFactor(columns)) / static_cast<float>(m);
        if (rows != columns) {
            l.borderScaleX = static_cast<float>(columns) / static_cast<float>(m);
            l.borderScaleY = static_cast<float>(rows) / static_cast<float>(m);
        }
        // Replaces the plain side ratios set just above, so this has to come after them.
        if (rows <= 7 && columns <= 7)
            SmallFrame(rows, columns, l.borderScaleX, l.borderScaleY);
        l.offsetyPos = 0.9f;
        switch (m) {
        case 5: l.particleScaleFactor = 1.6f; break;
        case 6: l.particleScaleFactor = 1.4f; break;
        case 7: l.particleScaleFactor = 1.2f; break;
        case 10: l.particleScaleFactor = 0.9f; break;
        case 11: l.particleScaleFactor = 0.8f; break;
        default: l.particleScaleFactor = 1.0f; break;
        }
    }
    // Portrait boards come in from the right, landscape ones from above.
    l.slideFrom = screen.landscape ? Point { 0, 825 } : Point { 1200, 0 };
    return l;
}

// The shorter side decides, so the board fits both ways: an area of 616 by 800 gives 1.1.
float BoardLayout::FitScale(float areaWidth, float areaHeight) { return std::min(areaWidth, areaHeight) / 560.0f; }

float BoardLayout::DragScale(float fitScale) const
{
    const float s = currentScale1 * fitScale;
    return !isPortraitMode && isNexus9_Or_iPadMiniResolution ? s * 1.15f : s;
}

} // namespace tessivo
