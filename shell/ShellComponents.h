#pragma once

#include <string>
#include <vector>

namespace tessivo {

// Makes the shell's components known to screen templates by class name.
void RegisterShellComponents();
// Their names, in the order the shell's README lists them.
const std::vector<std::string>& ShellComponentNames();

} // namespace tessivo
