#pragma once

#include "gameplay/rules/BlockTemplate.h"
#include "gameplay/rules/BoardGeometry.h"

#include <string>
#include <vector>

namespace tessivo {

// Checks a board's templates against what the game relies on; returns one line
// per problem, empty when all is well.
class TemplateValidator {
public:
    static std::vector<std::string> Check(const std::vector<BlockTemplate>& templates, const BoardGeometry& geometry);

    // Template indices that the tutorials and the gift help deal by number.
    static int GiftTemplateIndex(BoardKind kind) { return kind == BoardKind::Square ? 5 : 4; }
};

} // namespace tessivo
