#include "gameplay/rules/Rulebook.h"

namespace tessivo {

Rulebook::Rulebook(BoardKind kind, BlockLibrary library)
    : m_kind(kind)
    , m_library(std::move(library))
    , m_shapes(BoardGeometry::For(kind), m_library.Templates())
{
    if (m_library.Palettes().empty())
        m_library.MutablePalettes().push_back({{0, 1, 2, 3, 4, 5, 6, 7, 8}});
}

std::unique_ptr<Rulebook> Rulebook::LoadDefault(BoardKind kind, std::string* error)
{
    auto lib = BlockLibrary::Load(BlockLibrary::DefaultPath(kind == BoardKind::Hexa), error);
    if (!lib)
        return nullptr;
    return std::make_unique<Rulebook>(kind, std::move(*lib));
}

} // namespace tessivo
