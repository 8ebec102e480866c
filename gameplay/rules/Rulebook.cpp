/*
 * Builds the rule data for one board kind: a library is loaded, checked against the board's
 * geometry and only then compiled, and a failed load or check makes the factory return null.
 */
#include "gameplay/rules/Rulebook.h"

#include "gameplay/rules/TemplateValidator.h"

namespace tessivo {

// The shape table keeps the address of the template vector it is given, so m_library has to be
// initialised before m_shapes and stay in place.
Rulebook::Rulebook(BoardKind kind, BlockLibrary library)
    : m_kind(kind)
    , m_library(std::move(library))
    , m_shapes(BoardGeometry::For(kind), m_library.Templates())
{
    // Without palettes in the data, one with the entries 0 to 8 stands in.
    if (m_library.Palettes().empty())
        m_library.MutablePalettes().push_back({{0, 1, 2, 3, 4, 5, 6, 7, 8}});
}

std::unique_ptr<Rulebook> Rulebook::LoadDefault(BoardKind kind, std::string* error)
{
    auto lib = BlockLibrary::Load(BlockLibrary::DefaultPath(kind == BoardKind::Hexa), error);
    if (!lib)
        return nullptr;
    return FromLibrary(kind, std::move(*lib), error);
}

std::unique_ptr<Rulebook> Rulebook::FromLibrary(BoardKind kind, BlockLibrary library, std::string* error)
{
    const std::vector<std::string> problems = TemplateValidator::Check(library.Templates(), BoardGeometry::For(kind));
    if (!problems.empty()) {
        if (error)
            *error = problems.front();
        return nullptr;
    }
    return std::make_unique<Rulebook>(kind, std::move(library));
}

} // namespace tessivo
