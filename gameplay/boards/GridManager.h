#pragma once

#include "core/Math.h"
#include "economy/BlockLooks.h"
#include "engine/Component.h"
#include "engine/Tween.h"
#include "gameplay/rules/BoardGeometry.h"
#include "gameplay/screen/BlastTimeline.h"

#include <span>
#include <string>
#include <vector>

namespace tessivo {

class BoardState;
class BoxCollider2D;
class Gameplay;
class GameObject;
class Image;

// One board cell as the screen draws it.
struct Piece {
    int pieceId = 0;             // 1, 2, 3 ...; also the cell object's name
    Ref<GameObject> pieceObject; // box collider, on while the cell is free
    Ref<Image> DefaultObject;    // the empty cell
    Ref<Image> PlacedObject;     // the colour placed on it
    Ref<Image> highlighterImage; // where a dragged block would land
    Ref<Image> bombHover;        // "img_HoveringEffect": in the area a dragged bomb would blast
    Ref<BoxCollider2D> collider;
    int placedBlockId = -1;      // -1 empty, 0..8 a colour, 9 a gift
};

// A board on the game screen: builds its cells under the board root, shows
// what the rules put on them, marks where a dragged block would land and
// plays the blasts. The rules decide; this only draws.
class GridManager : public Component {
public:
    // Builds every cell of the board, free and visible, replacing any before.
    void CreateGrid(GameObject& boardRoot);
    void ResetGrid();

    const BoardGeometry& Geometry() const { return BoardGeometry::For(Kind()); }
    virtual BoardKind Kind() const = 0;
    const std::vector<Piece>& listOfPieces() const { return m_pieces; }

    // What one cell shows: -1 empty, 0..8 a colour, 9 a gift.
    void ShowCell(int cell, int colour);
    // Every cell as the rules have it.
    void ShowBoard(const BoardState& board);

    // The board cell a collider belongs to, -1 when it is none of ours.
    int CellOf(const BoxCollider2D& collider) const;
    Vec2 CellWorldPosition(int cell) const;

    void ShowHover(std::span<const int> cells);
    void ResetHighlightingInBlocks();
    // Bomb mode: filled cells take contacts too, so the bomb finds them.
    void SetBombMode(bool on);
    // The area a bomb dropped on the cell would blast, marked; -1 clears it.
    void OnBombPowerHovereing(int cell);
    void DisableBombHovering();
    const std::vector<int>& BombArea() const { return m_bombArea; }
    // A tutorial step: only these cells take a dragged block (none at all for
    // an empty list) until the limit is lifted.
    void LimitContacts(std::span<const int> cells);
    void LiftContactLimit();
    bool TakesContacts(int cell) const;
    // The target cells a tutorial step marks; an empty list clears them.
    void ShowMarks(std::span<const int> cells);
    const std::vector<int>& Marks() const { return m_marks; }
    // The out-of-moves grey, 0 off to 1 full.
    void SetGrey(float amount);

    // The cells of one move's blasts empty at the end of this frame, burst and
    // send their tokens to the goal marker.
    void BlastSimilarBlocks(const BlastTimeline& plan, bool bomb);
    // Tokens still flying, for the benchmark and the dump.
    int TokensInFlight() const { return m_tokensInFlight; }

    // Sprites of the current block skin, by colour; the gift's is the same in every skin.
    virtual std::string CellSprite(int colour) const = 0;
    virtual Vec2 CellSize() const = 0;
    virtual Vec2 ColliderSize() const = 0;

    static constexpr int kCollectSounds = 7;

    // The applier of the current look on a cell picture the board builds: the
    // empty cell's theme picture, or the placed cell's skin.
    static void WearTheme(GameObject& object, const char* id);
    static void WearSkin(GameObject& object);

protected:
    virtual void BuildBackdrop(GameObject& boardRoot) = 0;
    // The flight of one token from where it is to the goal marker.
    virtual std::vector<Vec2> FlightPath(Vec2 from, Vec2 bird, bool mirrored) const = 0;
    virtual Ease FlightEase() const = 0;
    // Extra moves of a token as it starts to fly (the square board's turns).
    virtual void OnFlightStart(GameObject& token, bool mirrored, Vec2 bird) {}
    // The square board's first flight stops every drift on it.
    virtual bool FirstFlightStopsAllDrifts() const = 0;

    Gameplay& Controller() const;

private:
    struct Flying {
        Ref<GameObject> token;
        Tween drift;
    };
    Routine Blast(BlastTimeline plan, bool bomb);
    void Fly(std::size_t index, const TokenFlight& flight);

    std::vector<Piece> m_pieces;
    Ref<GameObject> m_root;
    std::vector<Flying> m_flying;
    void UpdateCollider(int cell);

    std::vector<int> m_bombArea;
    std::vector<int> m_marks;
    std::vector<char> m_takes; // per cell, while contacts are limited
    bool m_limited = false;
    bool m_bombMode = false;
    int m_tokensInFlight = 0;
    int m_collectSound = 0;
    int m_generation = 0;
};

class SquareGridManager final : public GridManager {
public:
    // The current skin's cell pictures by colour (see BlockLooks).
    static inline std::vector<std::string>& squareBlocksSprite = BlockLooks::square;

    BoardKind Kind() const override { return BoardKind::Square; }
    std::string CellSprite(int colour) const override;
    Vec2 CellSize() const override { return { 96, 96 }; }
    Vec2 ColliderSize() const override { return { 40, 40 }; }

protected:
    void BuildBackdrop(GameObject& boardRoot) override;
    std::vector<Vec2> FlightPath(Vec2 from, Vec2 bird, bool mirrored) const override;
    Ease FlightEase() const override;
    void OnFlightStart(GameObject& token, bool mirrored, Vec2 bird) override;
    bool FirstFlightStopsAllDrifts() const override { return true; }
};

class HexaGridManager final : public GridManager {
public:
    static inline std::vector<std::string>& hexBlocksSprite = BlockLooks::hexa;

    BoardKind Kind() const override { return BoardKind::Hexa; }
    std::string CellSprite(int colour) const override;
    Vec2 CellSize() const override { return { 92, 80 }; }
    Vec2 ColliderSize() const override { return { 30, 30 }; }

protected:
    void BuildBackdrop(GameObject& boardRoot) override;
    std::vector<Vec2> FlightPath(Vec2 from, Vec2 bird, bool mirrored) const override;
    Ease FlightEase() const override;
    bool FirstFlightStopsAllDrifts() const override { return false; }
};

} // namespace tessivo
