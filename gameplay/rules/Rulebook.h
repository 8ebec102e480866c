#pragma once

#include "gameplay/rules/BlockLibrary.h"
#include "gameplay/rules/ShapeTable.h"

#include <memory>
#include <string>

namespace tessivo {

// A board's geometry, templates, palettes and compiled shapes, built once and
// shared by every game on that board.
class Rulebook {
public:
    Rulebook(BoardKind kind, BlockLibrary library);
    Rulebook(const Rulebook&) = delete;
    Rulebook& operator=(const Rulebook&) = delete;

    // Reads data/blocks; none when the file is missing or malformed.
    static std::unique_ptr<Rulebook> LoadDefault(BoardKind kind, std::string* error = nullptr);
    // None when a template breaks what the rules rely on (TemplateValidator): a
    // block of more than six cells or without a turn would overrun the tray's arrays.
    static std::unique_ptr<Rulebook> FromLibrary(BoardKind kind, BlockLibrary library, std::string* error = nullptr);

    const BoardGeometry& Geometry() const { return BoardGeometry::For(m_kind); }
    BoardKind Kind() const { return m_kind; }
    const BlockLibrary& Library() const { return m_library; }
    const ShapeTable& Shapes() const { return m_shapes; }

private:
    BoardKind m_kind;
    BlockLibrary m_library;
    ShapeTable m_shapes;
};

} // namespace tessivo
