#pragma once

namespace tessivo {

// Makes the shell's components known to screen templates by class name.
void RegisterShellComponents();

} // namespace tessivo
