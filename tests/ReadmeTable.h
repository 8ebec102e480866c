#pragma once

#include "core/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tessivo {

// The generated attribute table between its two marks in a README, which a
// test compares with the table the code makes. With TESSIVO_WRITE_DOCS=1 the
// README gets the code's table first, after a property table has changed.
inline std::string ReadmeTable(const std::string& path, const std::string& fresh)
{
    const std::string begin = "<!-- attribute table: generated -->\n", end = "<!-- end of attribute table -->";
    std::string readme = Files::Read(path).value_or("");
    const auto from = readme.find(begin), to = readme.find(end);
    if (from == std::string::npos || to == std::string::npos) {
        ADD_FAILURE() << path << " does not mark its attribute table";
        return {};
    }
    if (std::getenv("TESSIVO_WRITE_DOCS")) {
        readme.replace(from + begin.size(), to - from - begin.size(), fresh);
        EXPECT_TRUE(Files::WriteAtomically(path, readme));
    }
    return readme.substr(from + begin.size(), to - from - begin.size());
}

} // namespace tessivo
