#pragma once

#include "gameplay/rules/BoardGeometry.h"

namespace tessivo {

// Where the board goes and how big it is drawn, per orientation and screen
// shape, in canvas units. The board area is a rectangle inset from the screen
// between the top bar and the tray; the board is scaled to fit it, and a
// dragged block is drawn at the size of the board's cells.
struct BoardLayout {
    struct Point {
        float x = 0;
        float y = 0;
    };

    struct Screen {
        bool landscape = false;
        float width = 720;   // screen pixels, for its shape
        float height = 1280;
        bool adsRemoved = false; // no banner to leave room for
        bool extraTall = false;
    };

    // Offsets of the board area from the screen's edges: left/bottom, right/top.
    Point offsetMin;
    Point offsetMax;
    bool isPortraitMode = true;
    bool isNexus9_Or_iPadMiniResolution = false; // landscape on a squarish screen (width / height <= 1.7)

    // Chosen for the board's size, before fitting to the area.
    float currentScale1 = 1;
    float borderScaleX = 1;
    float borderScaleY = 1;
    float offsetyPos = 0.8f;          // raise of a dragged block above the finger, world units
    float particleScaleFactor = 1;

    // Where the board enters from when a game is set up (it slides to 0, 0).
    Point slideFrom;

    static BoardLayout For(BoardKind kind, int rows, int columns, const Screen& screen);

    // The container's scale for an area of that size (a 560 unit square fits at 1).
    static float FitScale(float areaWidth, float areaHeight);
    // A dragged block's scale: the board's, fitted, and larger on squarish landscape screens.
    float DragScale(float fitScale) const;

    // One world unit in canvas units: a tenth of the canvas height.
    static float WorldUnit(float canvasHeight) { return canvasHeight / 10; }
};

} // namespace tessivo
